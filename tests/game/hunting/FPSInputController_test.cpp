/*
 * Feeds keys, buttons and axes to a running level and reads the effect from the gun handler, the
 * body and the level's panels. Input is only seen when a frame runs, so each test feeds, runs
 * frames and then checks. Tests that need a level already in play go through bootPlaying(). Those
 * that care about the menu's choice or the start delay call bootApp() and openLevel() themselves,
 * so they can set values in between.
 */
#include "game/hunting/FPSInputController.h"

#include "game/hunting/AimAndScopeManager.h"
#include "game/menu/MainMenuControllerScript.h"
#include "tests/game/hunting/MasterControllerFixture.h"

namespace wh::test {
namespace {

class ShootingInput : public HuntWorld {
protected:
    GunHandler& guns() { return *refs.guns; }
    FirstPersonBody& body() { return *refs.body; }
    /// Presses and releases a key across one frame.
    void tapKey(int code) {
        input().feedKey(code, true);
        frames(1);
        input().feedKey(code, false);
        frames(1);
    }
    /// Plays on: the start delay passed, nothing in the way of the input.
    void bootPlaying() {
        // The delay has to be in the layout before the level boots. The 0.2 s run afterwards
        // outlasts the 0.1 s delay, so play has begun when this returns.
        layout.timeToStart = 0.1f;
        bootLevel();
        advance(0.2);
    }
};

TEST_F(ShootingInput, TakesTheMenusGunAndLocksThePointer) {
    bootApp();
    // The menu's choice is a static that the level picks up as it opens, so it is set before
    // openLevel(). Unlocking the pointer first means the last check can only pass if opening the
    // level locks it.
    MainMenuControllerScript::CurrentGun_Index = 0;
    PointerLock::setLocked(false);
    openLevel();
    EXPECT_EQ(refs.input->FPSmotor.get(), refs.body.get());
    EXPECT_EQ(refs.input->gunHanddle.get(), refs.guns.get());
    EXPECT_EQ(guns().menuGunIndex, 0);
    EXPECT_TRUE(PointerLock::locked());
}

TEST_F(ShootingInput, AMenuGunOutsideTheListIsLoggedAndIgnored) {
    bootApp();
    // The index stays at -1, the value for no menu gun, and the warning names the rejected number.
    MainMenuControllerScript::CurrentGun_Index = 51;
    openLevel();
    EXPECT_EQ(guns().menuGunIndex, -1);
    EXPECT_EQ(log.count(LogLevel::Warning, "menu gun 51"), 1);
}

TEST_F(ShootingInput, KeyTable) {
    bootPlaying();
    // Q needs a second gun to switch to. With two in the list the index goes from 0 to 1 and then
    // wraps back to 0.
    GameObject& second = CreateObject("Pistol", &refs.gun->gameObject().transform());
    guns().guns.push_back(Ref<Gun>(second.addComponent<Gun>()));
    ASSERT_EQ(guns().currentIndex, 0);

    tapKey(113);  // Q
    EXPECT_EQ(guns().currentIndex, 1);
    tapKey(113);
    EXPECT_EQ(guns().currentIndex, 0);

    const float step = guns().offsetStepDegrees;
    tapKey(122);  // Z: down
    EXPECT_NEAR(guns().aimOffset().y, -step, 1e-6f);
    // Offsets add up: after one Z at -step, two X presses give -step + 2 * step = +step. C and V
    // do the same on the x axis.
    tapKey(120);  // X: up
    tapKey(120);
    EXPECT_NEAR(guns().aimOffset().y, step, 1e-6f);
    tapKey(99);  // C: left
    EXPECT_NEAR(guns().aimOffset().x, -step, 1e-6f);
    tapKey(118);  // V: right
    tapKey(118);
    EXPECT_NEAR(guns().aimOffset().x, step, 1e-6f);

    ASSERT_FALSE(refs.input->AutoFire);
    // An aim-only level: A has nothing else to do.
    body().canWalk = false;
    tapKey(97);  // A
    EXPECT_TRUE(refs.input->AutoFire);
    tapKey(97);
    EXPECT_FALSE(refs.input->AutoFire);

    // Two rounds of five leave room in the magazine, so R has something to reload.
    refs.gun->magazineSize = 5;
    refs.gun->ammo = 2;
    EXPECT_FALSE(guns().isReloading());
    tapKey(114);  // R
    EXPECT_TRUE(guns().isReloading());
}

TEST_F(ShootingInput, WhereTheHunterWalksAStepsLeftWithoutTogglingAutoFire) {
    bootPlaying();
    // The counterpart of the A key case in KeyTable: the same key code leaves AutoFire alone once
    // the body can walk.
    body().canWalk = true;
    tapKey(97);
    EXPECT_FALSE(refs.input->AutoFire);
}

TEST_F(ShootingInput, EscapePausesAPlayingLevelOnce) {
    bootApp();
    // A full second of delay leaves time for the first Escape, which takes two frames, to land
    // before play starts. The 1.1 s that follow carry the level past it.
    layout.timeToStart = 1.0f;
    openLevel();
    GameObject& pause = *level().LevelPause_Panel;
    // Before play starts there is nothing to pause.
    tapKey(KeyCode::Escape);
    EXPECT_FALSE(pause.activeSelf());
    advance(1.1);
    tapKey(KeyCode::Escape);
    EXPECT_TRUE(pause.activeSelf());
    // Paused time runs at a tiny scale, not at zero.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.00001f);
    EXPECT_FALSE(PointerLock::locked());
}

TEST_F(ShootingInput, SecondButtonTogglesZoomAndTheWheelStepsIt) {
    bootPlaying();
    ASSERT_FALSE(guns().isZoomed());
    input().feedButton("Fire2", true);
    frames(1);
    EXPECT_TRUE(guns().isZoomed());
    frames(2);
    EXPECT_TRUE(guns().isZoomed()) << "holding the button toggles once";
    input().feedButton("Fire2", false);
    frames(1);
    input().feedButton("Fire2", true);
    frames(1);
    EXPECT_FALSE(guns().isZoomed());
    input().feedButton("Fire2", false);

    // The axis is held for one frame only, so the wheel counts as a single notch: 0.1 moves the
    // zoom from step 0 to 1 and -0.1 brings it back.
    input().setAxis("Mouse ScrollWheel", 0.1f);
    frames(1);
    input().releaseAxis("Mouse ScrollWheel");
    frames(1);
    EXPECT_EQ(guns().zoomStep(), 1);
    input().setAxis("Mouse ScrollWheel", -0.1f);
    frames(1);
    input().releaseAxis("Mouse ScrollWheel");
    frames(1);
    EXPECT_EQ(guns().zoomStep(), 0);
}

TEST_F(ShootingInput, FireButtonShoots) {
    bootPlaying();
    const int before = guns().shotsFired();
    input().feedButton("Fire1", true);
    frames(1);
    EXPECT_EQ(guns().shotsFired(), before + 1);
    input().feedButton("Fire1", false);
    advance(0.5);
    EXPECT_LE(guns().shotsFired(), before + 2) << "released: at most the one scheduled extra";
}

TEST_F(ShootingInput, LookFollowsTheMouseUnlessTheZoomControlIsHeld) {
    bootPlaying();
    const float yaw0 = body().yaw();
    input().setAxis("Mouse X", 1.0f);
    frames(1);
    const float turned = body().yaw() - yaw0;
    // An axis value of 1 held for one frame turns the body by exactly sensitivityX, with no
    // scaling by frame time.
    EXPECT_NEAR(turned, body().sensitivityX, 1e-4f);
    AimAndScopeManager::scopePwAjustemntclick = 1;
    const float yaw1 = body().yaw();
    // The mouse axis is still at 1 during these frames, so only the zoom control can be holding
    // the yaw still.
    frames(3);
    EXPECT_EQ(body().yaw(), yaw1) << "the view is frozen while the zoom control is held";
    AimAndScopeManager::scopePwAjustemntclick = 0;
    frames(1);
    EXPECT_NE(body().yaw(), yaw1);
    input().releaseAxis("Mouse X");
}

TEST_F(ShootingInput, LeftShiftHoldsTheBreath) {
    bootPlaying();
    input().feedKey(KeyCode::LeftShift, true);
    advance(1.0);
    EXPECT_LT(body().breath(), 0.05f);
    input().feedKey(KeyCode::LeftShift, false);
    advance(1.0);
    EXPECT_GT(body().breath(), 0.95f);
}

TEST_F(ShootingInput, AutoFireShootsWhileTheSightIsOnATarget) {
    bootPlaying();
    GameObject& target = makeTarget(Vec3{0, 1.6f, 30});
    // The body looks at the very point where the target stands, and two frames let the sight
    // register it before shots are counted.
    body().lookAt(Vec3{0, 1.6f, 30});
    refs.input->AutoFire = true;
    frames(2);
    ASSERT_TRUE(RifleKit::enemyInSight());
    const int start = guns().shotsFired();
    advance(1.0);
    const int inOneSecond = guns().shotsFired() - start;
    // Four to six shots in a second means roughly one every 0.2 s, with a shot of slack either
    // way.
    EXPECT_GE(inOneSecond, 4);
    EXPECT_LE(inOneSecond, 6);

    target.transform().setPosition(Vec3{500, 0, -500});
    frames(2);
    ASSERT_FALSE(RifleKit::enemyInSight());
    advance(0.3);  // shots already scheduled may still leave
    const int after = guns().shotsFired();
    advance(1.0);
    EXPECT_EQ(guns().shotsFired(), after) << "no new shot is scheduled once the sight leaves";
}

TEST_F(ShootingInput, AutoFireOffDoesNotShootAtATarget) {
    bootPlaying();
    makeTarget(Vec3{0, 1.6f, 30});
    body().lookAt(Vec3{0, 1.6f, 30});
    const int start = guns().shotsFired();
    advance(1.0);
    EXPECT_EQ(guns().shotsFired(), start);
}

TEST_F(ShootingInput, NothingFiresBehindAPanel) {
    bootPlaying();
    level().CallLevelFailed_Method();
    input().feedButton("Fire1", true);
    input().setAxis("Mouse X", 1.0f);
    // Both baselines are read before a frame has run with the held button and moving mouse, so any
    // reaction to them would show.
    const int start = guns().shotsFired();
    const float yaw = body().yaw();
    advance(0.5);
    EXPECT_EQ(guns().shotsFired(), start) << "a click on a panel button is no shot";
    EXPECT_EQ(body().yaw(), yaw);
}

}  // namespace
}  // namespace wh::test
