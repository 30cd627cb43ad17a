/*
 * Checks a component that removes its own object after a set time. The countdown begins at the
 * object's first frame and follows scaled time, and unusable times are reported with a warning.
 */
#include "game/presentation/DestroyObjectAfterTime.h"

#include <limits>

#include "support/TestWorld.h"

namespace wh::test {
namespace {

// Frames of 1/64 s: two seconds are 128 frames.
class TimedRemoval : public TestWorld {
protected:
    void SetUp() override {
        config_.frameDelta = 1.0f / 64;
        boot();
        frames(1);
    }
    Ref<GameObject> make(float seconds) {
        GameObject& o = CreateObject("Spark");
        o.addComponent<DestroyObjectAfterTime>().timeToDestory = seconds;
        return Ref<GameObject>(o);
    }
};

TEST_F(TimedRemoval, RemovedTheSetTimeAfterItsFirstFrame) {
    Ref<GameObject> spark = make(2);
    frames(1);  // the first frame
    // One frame short of the 128 that two seconds take, so the object must still exist.
    frames(127);
    EXPECT_TRUE(spark);
    frames(1);
    EXPECT_FALSE(spark);
}

TEST_F(TimedRemoval, FrozenTimeKeepsIt) {
    Ref<GameObject> spark = make(0.5f);
    frames(1);
    Time::setTimeScale(0);
    frames(200);
    EXPECT_TRUE(spark);
    Time::setTimeScale(1);
    // 0.5 s is 32 frames. The 200 frozen frames before must not have counted towards it.
    frames(32);
    EXPECT_FALSE(spark);
}

TEST_F(TimedRemoval, BrokenTimesAreCaught) {
    Ref<GameObject> negative = make(-1);
    Ref<GameObject> endless = make(std::numeric_limits<float>::infinity());
    frames(2);
    EXPECT_FALSE(negative) << "removed at once";
    EXPECT_TRUE(endless) << "kept";
    // Two warnings in all for the two bad values, although one object was removed and the other
    // kept.
    EXPECT_EQ(log.count(LogLevel::Warning, "timeToDestory"), 2);
}

}  // namespace
}  // namespace wh::test
