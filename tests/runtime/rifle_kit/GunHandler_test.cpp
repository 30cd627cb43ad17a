/*
 * Runs a GunHandler through whole frames and checks which shots, switches and zoom steps it
 * accepts and what it reports. The tests build the hunter with buildHunter, set what they need and
 * run a frame, so that the handler has started before its state is read. Waits are frame counts at
 * 60 a second, chosen just under or over a limit. Bullets are observed through RecordingReceiver,
 * HUD calls through RecordingHud.
 */
#include "platform/rifle_kit.h"

#include "platform/save_store.h"
#include "tests/runtime/rifle_kit/RifleRig.h"

namespace wh::test {
namespace {

Gun tuning(float interval, int magazine, float reload) {
    Gun g;
    g.fireInterval = interval;
    g.magazineSize = magazine;
    // The magazine starts full, so a test has to fire it empty. A size of 0 means 0 rounds too,
    // and the fire interval test relies on such a gun still firing.
    g.ammo = magazine;
    g.reloadSeconds = reload;
    return g;
}

using GunHandlerTest = RifleRig;

// 33 frames are 0.55 s, short of the 0.6 s interval, and 39 frames are 0.65 s, past it. The
// refused shot must neither restart the interval, or the last shot would fail, nor count in
// shotsFired.
TEST_F(GunHandlerTest, FireIntervalHoldsTheNextShotBack) {
    buildHunter({tuning(0.6f, 0, 1)});
    frames(1);
    EXPECT_TRUE(handler->Shoot());
    frames(33);  // 0.55 s
    EXPECT_FALSE(handler->Shoot());
    frames(6);  // 0.65 s
    EXPECT_TRUE(handler->Shoot());
    EXPECT_EQ(handler->shotsFired(), 2);
}

TEST_F(GunHandlerTest, EmptyMagazineFiresAgainOnlyAfterTheReload) {
    buildHunter({tuning(0, 2, 1.0f)});
    frames(1);
    EXPECT_TRUE(handler->Shoot());
    frames(1);
    EXPECT_TRUE(handler->Shoot());
    frames(1);
    EXPECT_FALSE(handler->Shoot());
    EXPECT_EQ(handler->currentGun()->ammo, 0);
    handler->Reload();
    EXPECT_TRUE(handler->isReloading());
    frames(54);  // 0.9 s
    EXPECT_FALSE(handler->Shoot());
    // 54 and 12 frames make 1.1 s since Reload, past its 1.0 s. The magazine is back at 2, so the
    // next shot leaves 1, and three of the five Shoot calls have counted.
    frames(12);  // 1.1 s
    EXPECT_FALSE(handler->isReloading());
    EXPECT_TRUE(handler->Shoot());
    EXPECT_EQ(handler->currentGun()->ammo, 1);
    EXPECT_EQ(handler->shotsFired(), 3);
}

TEST_F(GunHandlerTest, ReloadOfAFullMagazineDoesNothing) {
    buildHunter({tuning(0, 3, 1.0f)});
    frames(1);
    handler->Reload();
    EXPECT_FALSE(handler->isReloading());
    EXPECT_TRUE(handler->Shoot());
}

TEST_F(GunHandlerTest, ZoomStepsSetTheLensAndStopAtTheEnds) {
    buildHunter();  // zoom list 40, 25, 15, 8, 4, 2; unzoomed 60
    frames(1);
    EXPECT_FLOAT_EQ(vcam->lens.fieldOfView, 60);
    struct Step {
        const char* what;
        int adjust;  // 0 toggles the zoom
        float fov;
        int zoomStep;
    };
    // The rows run in order on one handler, each from the step the row before left. Steps are
    // clamped to 0 to 5: from step 2 an adjust of 9 asks for 11 and gets 5. Switching the zoom off
    // shows 60 but keeps step 1, so switching it on gives 25.
    const Step steps[] = {
        {"zoom on", 0, 40, 0},
        {"closer", 1, 25, 1},
        {"closer", 1, 15, 2},
        {"far past the end", 9, 2, 5},
        {"one more", 1, 2, 5},
        {"wider", -1, 4, 4},
        {"far past the start", -20, 40, 0},
        {"closer", 1, 25, 1},
        {"zoom off", 0, 60, 1},
        {"zoom on keeps step", 0, 25, 1},
    };
    for (const Step& s : steps) {
        if (s.adjust == 0) {
            handler->Zoom();
        } else {
            handler->ZoomAdjust(s.adjust);
        }
        frames(1);
        EXPECT_FLOAT_EQ(vcam->lens.fieldOfView, s.fov) << s.what;
        EXPECT_EQ(handler->zoomStep(), s.zoomStep) << s.what;
    }
}

struct MenuCase {
    const char* name;
    int menuIndex;
    const char* ownedKey;  // key written 1 before start, or nullptr
    int expectIndex;
    bool warns;
};

class MenuGun : public RifleRig, public ::testing::WithParamInterface<MenuCase> {};

// The key and the menu index are both set before the first frame, in which the handler picks its
// starting gun. Three guns make 0 to 2 the valid indices.
TEST_P(MenuGun, TakesTheMenuGunOnlyWhenOwnedAndListed) {
    const MenuCase& c = GetParam();
    if (c.ownedKey) SaveStore::WriteInt(c.ownedKey, 1);
    buildHunter({Gun{}, Gun{}, Gun{}});
    handler->menuGunIndex = c.menuIndex;
    frames(1);
    EXPECT_EQ(handler->currentIndex, c.expectIndex);
    EXPECT_TRUE(handler->guns[std::size_t(c.expectIndex)]->gameObject().activeSelf());
    for (int i = 0; i < 3; ++i) {
        if (i != c.expectIndex) {
            EXPECT_FALSE(handler->guns[std::size_t(i)]->gameObject().activeSelf());
        }
    }
    EXPECT_EQ(log.count(LogLevel::Warning, "GunHandler: the menu's gun"), c.warns ? 1 : 0);
}

// Index 3 is owned and 51 is not, yet both warn, so the range decides the warning, not the
// ownership. A listed gun that is not owned falls back to gun 0 silently, and so does -1.
INSTANTIATE_TEST_SUITE_P(
    GunHandler, MenuGun,
    ::testing::Values(MenuCase{"Owned", 2, "CurrentGun_Purchased_2", 2, false},
                      MenuCase{"NotOwned", 2, "CurrentGun_Purchased_1", 0, false},
                      MenuCase{"OutOfRange", 3, "CurrentGun_Purchased_3", 0, true},
                      MenuCase{"FarOutOfRange", 51, nullptr, 0, true},
                      MenuCase{"None", -1, "CurrentGun_Purchased_1", 0, false}),
    [](const auto& p) { return std::string(p.param.name); });

class SwitchCounter : public Component {
    WH_COMPONENT(SwitchCounter)
public:
    int count = 0;
    void bump() { ++count; }
};

TEST_F(GunHandlerTest, SwitchWrapsAndTellsTheAnimator) {
    buildHunter({Gun{}, Gun{}});
    auto& counter = CreateObject("ThirdPerson").addComponent<SwitchCounter>();
    // Connected before the first frame so that the starting gun is counted; the switches to 1 and
    // back to 0 make it 3.
    handler->onGunChanged.add<&SwitchCounter::bump>(counter);
    frames(1);
    EXPECT_EQ(counter.count, 1);  // the starting gun taken in hand
    handler->SwitchGun();
    EXPECT_EQ(handler->currentIndex, 1);
    handler->SwitchGun();
    EXPECT_EQ(handler->currentIndex, 0);
    EXPECT_TRUE(handler->guns[0]->gameObject().activeSelf());
    EXPECT_FALSE(handler->guns[1]->gameObject().activeSelf());
    EXPECT_EQ(counter.count, 3);
}

TEST_F(GunHandlerTest, BulletHandsItsRecordToTheStruckReceiver) {
    Gun g;
    g.Damage = 55;
    g.HitForce = 30;
    buildHunter({g});
    GameObject& animal = target("Animal", 20);
    auto& zone = animal.addComponent<RecordingReceiver>();
    frames(1);
    ASSERT_TRUE(handler->Shoot());
    // An ASSERT, because got[0] is read next. The bullet starts at 1.0 m of body plus 0.6 m of
    // view, and the hit lies on the near face at 20 m, not at the box's centre.
    ASSERT_EQ(zone.got.size(), 1u);
    const auto& got = zone.got[0];
    EXPECT_EQ(got.bullet.Damage, 55);
    EXPECT_EQ(got.bullet.HitForce, 30);
    EXPECT_NEAR(got.bullet.pointShoot.x, 0, 1e-4);
    EXPECT_NEAR(got.bullet.pointShoot.y, 1.6f, 1e-4);
    EXPECT_NEAR(got.bullet.pointShoot.z, 0, 1e-4);
    EXPECT_NEAR(got.bullet.forward().z, 1, 1e-4);
    EXPECT_NEAR(got.point.z, 20, 1e-3);
    EXPECT_EQ(zone.hitsReceived(), 1);
}

TEST_F(GunHandlerTest, ReceiverOnAParentOfTheStruckColliderIsCalled) {
    buildHunter();
    GameObject& animal = CreateObject("Animal");
    auto& receiver = animal.addComponent<RecordingReceiver>();
    GameObject& leg = CreateObject("Leg", &animal.transform());
    // The leg has the collider and its parent the receiver, so the hit has to find its way up the
    // hierarchy.
    leg.transform().setPosition({0, 1.6f, 10.5f});
    leg.addComponent<BoxCollider>();
    frames(1);
    ASSERT_TRUE(handler->Shoot());
    EXPECT_EQ(receiver.got.size(), 1u);
}

TEST_F(GunHandlerTest, AimOffsetTurnsTheShot) {
    buildHunter();
    GameObject& left = target("Left", 10);
    // At half size the box spans x from -1.15 to -0.65, clear of the straight first shot at x 0.
    // Five steps of 1 degree bring the second shot to about x -0.87, inside it.
    left.transform().setPosition({-0.9f, 1.6f, 10.5f});
    left.transform().setLocalScale({0.5f, 0.5f, 1});
    auto& zone = left.addComponent<RecordingReceiver>();
    frames(1);
    handler->offsetStepDegrees = 1.0f;
    ASSERT_TRUE(handler->Shoot());
    EXPECT_TRUE(zone.got.empty());
    for (int i = 0; i < 5; ++i)
        handler->OffsetAdjust(-1, 0);  // 5 degrees left: 0.87 m at 10 m
    frames(40);
    ASSERT_TRUE(handler->Shoot());
    EXPECT_EQ(zone.got.size(), 1u);
    EXPECT_NEAR(handler->aimOffset().x, -5, 1e-5);
}

// Records what the gun handler tells the HUD in one frame.
class RecordingHud : public ScopeHud {
    WH_COMPONENT(RecordingHud)
public:
    std::vector<std::string> calls;
    // At -1 the handler keeps its own zoom step; a value of 3 makes it go to step 3.
    int slider = -1;
    void onCreate() override { registerHud(); }
    void showAim() override { calls.push_back("showAim"); }
    void showScopeAndBackground() override { calls.push_back("showScopeAndBackground"); }
    void ActionCamera() override { calls.push_back("ActionCamera"); }
    void showAim_AlertMethod(bool on) override {
        calls.push_back(on ? "aimAlert on" : "aimAlert off");
    }
    void showScope_AlertMethod(bool on) override {
        calls.push_back(on ? "scopeAlert on" : "scopeAlert off");
    }
    void scopZoomLimitMethod(float v) override {
        calls.push_back("zoomLimit " + std::to_string(int(v)));
    }
    int sliderStep() const override { return slider; }
};

TEST_F(GunHandlerTest, ScopeHudHearsTheViewTheSightAndTheZoom) {
    buildHunter();
    target("Buffalo", 100, kSightTargetLayer);
    auto& hud = CreateObject("Hud").addComponent<RecordingHud>();
    frames(1);
    hud.calls.clear();
    frames(1);
    using V = std::vector<std::string>;
    EXPECT_EQ(hud.calls, (V{"showAim", "aimAlert on", "scopeAlert on"}));
    handler->Zoom();
    // The zoom starts at step 0, and two steps closer give the 15 degree lens: 60 / 15 is the 4
    // expected below.
    handler->ZoomAdjust(2);
    hud.calls.clear();
    frames(1);
    EXPECT_EQ(hud.calls,
              (V{"showScopeAndBackground", "aimAlert on", "scopeAlert on", "zoomLimit 4"}));
    hud.slider = 3;
    hud.calls.clear();
    frames(1);
    // 60 degrees unzoomed over 8 at step 3: 7.5 times closer.
    EXPECT_EQ(hud.calls.back(), "zoomLimit 7");
    EXPECT_FLOAT_EQ(vcam->lens.fieldOfView, 8);
    // Turning toward +x takes the Buffalo at z 100 out of the sight, while the slider still holds
    // step 3.
    body->lookAt({50, 1.6f, 0});
    hud.calls.clear();
    frames(1);
    EXPECT_EQ(hud.calls,
              (V{"showScopeAndBackground", "aimAlert off", "scopeAlert off", "zoomLimit 7"}));
    EXPECT_FALSE(RifleKit::enemyInSight());
}

TEST_F(GunHandlerTest, NoGunNoShot) {
    // The zoom and switch calls return nothing to check: the test is that they come back with no
    // gun to act on.
    buildHunter({});
    frames(1);
    EXPECT_FALSE(handler->Shoot());
    handler->Zoom();
    handler->ZoomAdjust(1);
    handler->SwitchGun();
    frames(1);
    EXPECT_EQ(handler->currentGun(), nullptr);
}

}  // namespace
}  // namespace wh::test
