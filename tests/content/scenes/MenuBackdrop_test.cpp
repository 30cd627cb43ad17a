// The menu backdrop's small behaviours where the player sees them: the heavy props a
// small device goes without, the stag's random place on its round, the wheeling hawk.
#include <cmath>

#include "content/BuildList.h"
#include "game/presentation/Example.h"
#include "game/presentation/GameplayLobbyPlayerRandomPos.h"
#include "game/presentation/LookAtObjects.h"
#include "game/presentation/OptimizationScript.h"
#include "game/progress/SaveKeys.h"
#include "platform/save_store.h"
#include "platform/visual_extras/head_look_target.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// Shared start-up for the backdrop tests: each one boots a fresh world, opens the menu with a
// chosen memory size and preset, and then looks props up by their scene path.
class MenuBackdropTouches : public TestWorld {
protected:
    // The memory size goes into the config before boot, while the saves are written after boot and
    // before the scene starts, so the menu already finds them when it opens. The two frames let
    // the objects' start-up code run before a test looks at them.
    void startMenu(int memoryMB, int graphics) {
        config_.device.memoryMB = memoryMB;
        boot(content::buildList());
        // The player has chosen the preset, so the menu's memory rule leaves it alone.
        SaveStore::WriteInt(keys::FirstTime, 1);
        SaveStore::WriteInt(keys::PlayerChangeQualitySettings, 1);
        SaveStore::WriteInt(keys::Graphics, graphics);
        app().start("MainMenu");
        frames(2);
    }
    // Hidden props are found too, so a missing prop and a switched-off one are told apart: both
    // return false, but the missing one also fails the test here.
    bool shown(const char* path) {
        GameObject* o = FindIncludingInactive(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeSelf();
    }
};

TEST_F(MenuBackdropTouches, HeavyPropsGoOnlyOnASmallDeviceAtAHighPreset) {
    struct Case {
        int memoryMB, graphics;
        bool kept;
    };
    // The cases pin both limits: at preset 3 the props go at 2048 MB but stay at 2049, and at 2048
    // MB they stay if the preset is only 2. Both conditions must hold before anything is hidden.
    for (Case c :
         {Case{2048, 3, false}, Case{2049, 3, true}, Case{2048, 2, true}, Case{1024, 4, false}}) {
        SCOPED_TRACE(std::to_string(c.memoryMB) + " MB, preset " + std::to_string(c.graphics));
        startMenu(c.memoryMB, c.graphics);
        for (const char* prop :
             {"Backdrop/Tree5", "Backdrop/Tree6", "Backdrop/Tree7", "Backdrop/Rock1"})
            EXPECT_EQ(shown(prop), c.kept) << prop;
        EXPECT_TRUE(shown("Backdrop/Tree0")) << "the near trees always stay";
        EXPECT_TRUE(shown("Backdrop/Rock0"));
        // Ends this case's world so the next startMenu boots a new one. The framework calls
        // TearDown again after the last case, so it has to bear running twice.
        TearDown();
    }
}

TEST_F(MenuBackdropTouches, TheStagStartsOnOneOfThreeSpotsOfItsRound) {
    startMenu(4096, 2);
    GameObject* stag = Find("Backdrop/Stag");
    ASSERT_NE(stag, nullptr);
    auto* lobby = stag->getComponent<GameplayLobbyPlayerRandomPos>();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->Player.get(), stag);
    ASSERT_EQ(lobby->PlayerPos.size(), 3u);
    EXPECT_EQ(lobby->PlayerPos[0]->name(), "Waypoint0");
    EXPECT_EQ(lobby->PlayerPos[1]->name(), "Waypoint2");
    EXPECT_EQ(lobby->PlayerPos[2]->name(), "Waypoint4");
    EXPECT_EQ(log.count(LogLevel::Warning, "player spots"), 0) << "wired before it drew";
    // The stag walks from its spot; right after the draw it is still within a step of one.
    float nearest = 1e9f;
    for (const Ref<GameObject>& spot : lobby->PlayerPos)
        nearest = std::min(
            nearest, glm::distance(stag->transform().position(), spot->transform().position()));
    // The stag has already walked during startMenu's two frames, so the test allows a small
    // distance instead of asking for the exact spot.
    EXPECT_LT(nearest, 0.2f);
}

TEST_F(MenuBackdropTouches, TheHawkWheelsAboutTheClearingsCentre) {
    startMenu(4096, 2);
    GameObject* hawk = Find("Backdrop/Hawk");
    ASSERT_NE(hawk, nullptr);
    auto* orbit = hawk->getComponent<Example>();
    ASSERT_NE(orbit, nullptr);
    ASSERT_EQ(orbit->target.get(), Find("Backdrop/OrbitTarget"));
    // Positions are taken relative to the orbit's centre, so the angle, height and radius below
    // don't depend on where the clearing lies.
    const Vec3 centre = orbit->target->transform().position();
    const Vec3 before = hawk->transform().position() - centre;
    advance(4.5);
    const Vec3 after = hawk->transform().position() - centre;
    // 20 degrees a second: 90 degrees in 4.5 s, at the same height and radius.
    const float turned = glm::degrees(std::acos(glm::dot(glm::normalize(Vec2(before.x, before.z)),
                                                         glm::normalize(Vec2(after.x, after.z)))));
    EXPECT_NEAR(turned, 90.0f, 1.0f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    EXPECT_NEAR(glm::length(Vec2(after.x, after.z)), glm::length(Vec2(before.x, before.z)), 1e-2f);
}

TEST_F(MenuBackdropTouches, TheStagsHeadFollowsTheFirstBirdOfTheFlock) {
    startMenu(4096, 2);
    GameObject* stag = Find("Backdrop/Stag");
    ASSERT_NE(stag, nullptr);
    auto* follow = stag->getComponent<LookAtObjects>();
    auto* head = stag->getComponent<HeadLookTarget>();
    ASSERT_NE(follow, nullptr);
    ASSERT_NE(head, nullptr);
    ASSERT_NE(head->headBone.get(), nullptr);
    EXPECT_EQ(head->headBone->name(), "Head");
    bool onStag = false;
    // Climbs from the head bone to the root; meeting the stag's own transform on the way proves
    // the bone belongs to this stag and not to another model with a "Head".
    for (Transform* t = &head->headBone->transform(); t; t = t->parent())
        onStag = onStag || t == &stag->transform();
    EXPECT_TRUE(onStag);
    // With startMenu's two frames this is about 0.43 s in, just short of the half second; the next
    // 0.2 s passes it.
    advance(0.4);
    EXPECT_FALSE(head->hasTarget()) << "the bird is looked for half a second in";
    advance(0.2);
    ASSERT_EQ(follow->bird.get(), Find("Backdrop/Birds/Bird0"));
    EXPECT_EQ(head->target.get(), follow->bird.get());
}

}  // namespace
}  // namespace wh::test
