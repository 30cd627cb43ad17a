/*
 * Checks the timed removal of an object, counted from the moment its component is enabled. The
 * delay is read at that moment, two seconds by default, and each enabling schedules a further
 * removal that disabling does not cancel, so the earliest one decides.
 */
#include "game/presentation/GarbagScript.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

// Frames of 1/64 s: two seconds are 128 frames.
class Garbage : public TestWorld {
protected:
    void SetUp() override {
        config_.frameDelta = 1.0f / 64;
        boot();
        frames(1);
    }
};

TEST_F(Garbage, RemovedTheSetTimeAfterEnabling) {
    GameObject& o = CreateObject("Shell");
    o.addComponent<GarbagScript>();
    Ref<GameObject> shell(o);
    frames(127);
    EXPECT_TRUE(shell);
    frames(1);
    EXPECT_FALSE(shell);
}

TEST_F(Garbage, EnablingAgainAddsARemovalAndTheFirstDueWins) {
    GameObject& o = CreateObject("Shell");
    o.addComponent<GarbagScript>();
    Ref<GameObject> shell(o);
    frames(64);
    o.setActive(false);
    o.setActive(true);  // due 2 s from now as well
    // Frame 127 in total; the removal from the second enabling would not come due until frame 192.
    frames(63);
    EXPECT_TRUE(shell);
    frames(1);
    EXPECT_FALSE(shell) << "the first removal still comes due";
}

TEST_F(Garbage, AShorterSecondTimeComesDueFirst) {
    GameObject& o = CreateObject("Shell");
    GarbagScript& garbage = o.addComponent<GarbagScript>();
    Ref<GameObject> shell(o);
    frames(16);
    // Takes effect only through the re-enable below: 0.5 s is 32 frames, due at frame 48, well
    // before the first removal at 128.
    garbage.timeToDestory = 0.5f;
    garbage.setEnabled(false);
    garbage.setEnabled(true);
    frames(31);
    EXPECT_TRUE(shell);
    frames(1);
    EXPECT_FALSE(shell);
}

TEST_F(Garbage, AHiddenObjectIsStillRemoved) {
    GameObject& o = CreateObject("Shell");
    o.setActive(false);
    // Set while the object is inactive, so the first enabling already reads one second, or 64
    // frames.
    o.addComponent<GarbagScript>().timeToDestory = 1;
    Ref<GameObject> shell(o);
    o.setActive(true);
    o.setActive(false);
    frames(63);
    EXPECT_TRUE(shell);
    frames(1);
    EXPECT_FALSE(shell) << "timed removals run on hidden objects";
}

}  // namespace
}  // namespace wh::test
