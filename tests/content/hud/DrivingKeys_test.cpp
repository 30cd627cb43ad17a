/*
 * Feeds key presses through the input service into a booted level and checks how DrivingKeys
 * answers: Escape opens the pause panel only during play, and F swaps truck and animal in free
 * mode. A test boots a level first, since the component is added to the level's own object, and
 * then reads the result from which panels, controls and player objects are active.
 */
#include "content/hud/DrivingKeys.h"

#include "game/transport/GameManager_DinoTransportFixture.h"
#include "runtime/input/InputService.h"

namespace wh::test {
namespace {

using content::hud::DrivingKeys;

// Keys arrive through the input service as the desktop front end feeds them; a press
// fed before a frame reads as down during that frame.
class Keys : public TransportWorld {
protected:
    // Runs one frame with the key down and one with it up, so two calls in a row count as two
    // separate presses and the effect is in place on return.
    void press(int code) {
        InputService::get().feedKey(code, true);
        frames(1);
        InputService::get().feedKey(code, false);
        frames(1);
    }
    DrivingKeys& keys() {
        DrivingKeys& k = level().gameObject().addComponent<DrivingKeys>();
        k.freeMode = refs.freeMode;
        return k;
    }
    // Counts on letter codes running in alphabetical order from A, which makes this A + 5.
    static constexpr int kF = KeyCode::A + ('f' - 'a');
};

TEST_F(Keys, EscapePausesWhilePlaying) {
    bootLevel();
    keys();
    level().StartGame();
    frames(1);
    press(KeyCode::Escape);
    EXPECT_TRUE(shown(level().LevelPause_Panel));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(Keys, EscapeDoesNothingBeforePlayOrBehindAPanel) {
    bootLevel();
    keys();
    press(KeyCode::Escape);
    EXPECT_FALSE(shown(level().LevelPause_Panel)) << "the briefing is still up";
    level().StartGame();
    level().CallLevelFailed_Method();
    press(KeyCode::Escape);
    EXPECT_FALSE(shown(level().LevelPause_Panel)) << "the result panel owns the screen";
}

TEST_F(Keys, OtherKeysDoNotPause) {
    bootLevel();
    keys();
    level().StartGame();
    press(KeyCode::Space);
    press(kF);
    EXPECT_FALSE(shown(level().LevelPause_Panel));
}

TEST_F(Keys, SwitchKeySwapsAnimalAndTruckInFreeMode) {
    bootFreeMode();
    keys();
    level().StartGame();
    frames(1);
    ASSERT_TRUE(shown(level().vehicleControls));
    press(kF);
    EXPECT_TRUE(shown(level().AnimalControls));
    EXPECT_TRUE(level().CurrentAnimal_Player->activeSelf());
    EXPECT_FALSE(level().CurrentTruck_Player->activeSelf());
    press(kF);
    EXPECT_TRUE(shown(level().vehicleControls));
    EXPECT_TRUE(level().CurrentTruck_Player->activeSelf());
}

TEST_F(Keys, SwitchKeyDoesNothingInATransportLevel) {
    bootLevel();
    DrivingKeys& k = keys();
    // Clears the manager that keys() has just filled in, so the switch key is tried with no free
    // mode behind it.
    k.freeMode = Ref<FreeModeManager>();
    level().StartGame();
    press(kF);
    EXPECT_TRUE(shown(level().vehicleControls));
    EXPECT_FALSE(shown(level().AnimalControls));
}

}  // namespace
}  // namespace wh::test
