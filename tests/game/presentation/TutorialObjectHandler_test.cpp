/*
 * Checks when the joystick hint appears, when it goes and what is saved. make() builds a hidden
 * hint with its handler and runs the start frame, so the tests count frames from there.
 * J_hand_showed turns 1 when the hint is hidden by time or by tap, and a saved 1 keeps it hidden.
 */
#include "game/presentation/TutorialObjectHandler.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

// Frames of 1/64 s; 0.3 s is due on the 20th frame after start, 6 s on the 384th.
class JoystickHint : public TestWorld {
protected:
    void SetUp() override {
        config_.frameDelta = 1.0f / 64;
        boot();
        frames(1);
    }
    void make() {
        hint = &CreateObject("Hand");
        hint->setActive(false);
        GameObject& o = CreateObject("Tutorial");
        handler = &o.addComponent<TutorialObjectHandler>();
        handler->JoystickHandTutObject = Ref<GameObject>(*hint);
        frames(1);  // the start frame
    }
    GameObject* hint = nullptr;
    TutorialObjectHandler* handler = nullptr;
};

TEST_F(JoystickHint, ShownOnceThenHiddenAfterSixSeconds) {
    make();
    // The checks fall on frames 18, 20, 380 and 385 after start, on both sides of the two due
    // times.
    frames(18);
    EXPECT_FALSE(hint->activeSelf());
    frames(2);
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_EQ(SaveStore::ReadInt("J_hand_showed"), 0);
    frames(360);
    EXPECT_TRUE(hint->activeSelf());
    frames(5);
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_EQ(SaveStore::ReadInt("J_hand_showed"), 1);
}

TEST_F(JoystickHint, NeverShownOnceSeen) {
    // Must come before make(), which already runs the handler's start frame.
    SaveStore::WriteInt("J_hand_showed", 1);
    make();
    // Runs to frame 400, past both the showing and the hiding time.
    for (int i = 0; i < 40; ++i) {
        frames(10);
        ASSERT_FALSE(hint->activeSelf()) << "frame " << (i + 1) * 10;
    }
}

TEST_F(JoystickHint, TappingHidesItAndRemembers) {
    make();
    frames(30);
    ASSERT_TRUE(hint->activeSelf());
    handler->J_Hand_Clicked();
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_EQ(SaveStore::ReadInt("J_hand_showed"), 1);
}

}  // namespace
}  // namespace wh::test
