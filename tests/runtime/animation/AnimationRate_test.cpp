// Far animators run on one frame in a few with all the time since their last run; the
// bands follow the distance as the camera's lens shows it.
#include <cmath>
#include <limits>
#include <set>

#include "platform/animation.h"
#include "platform/render.h"
#include "runtime/animation/AnimationSystem.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// The loop lasts one second, so normalizedTime reads as seconds played. The tests stay below one
// second in total, which keeps the value from wrapping.
AnimatorController oneLoop() {
    AnimatorController c;
    c.addState("Walk", 1.0f, true);
    return c;
}

// Samples lie just beside the edges at 60, 150 and 400 m and leave the exact edge open. Lying
// beyond the far clip plane overrides the distance, so even 10 m gives 16, and a distance that is
// not finite gets the same slowest rate.
TEST(AnimationRate, BandsOnBothSidesOfEachEdge) {
    struct Case {
        float distance;
        bool beyondFarClip;
        int every;
    };
    const Case cases[] = {
        {0.0f, false, 1},
        {59.9f, false, 1},
        {60.1f, false, 2},
        {149.9f, false, 2},
        {150.1f, false, 4},
        {399.9f, false, 4},
        {400.1f, false, 8},
        {5000.0f, false, 8},
        {10.0f, true, 16},
        {std::numeric_limits<float>::quiet_NaN(), false, 16},
        {std::numeric_limits<float>::infinity(), false, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << (c.beyondFarClip ? " beyond" : ""));
        EXPECT_EQ(AnimationSystem::framesPerRun(c.distance, c.beyondFarClip), c.every);
    }
}

TEST(AnimationRate, ANarrowLensBringsTheDistanceNear) {
    // A field of view of 60 degrees is the reference, with scale 1.
    EXPECT_NEAR(AnimationSystem::lensScale(60.0f), 1.0f, 1e-6f);
    // tan(3 deg) / tan(30 deg)
    EXPECT_NEAR(AnimationSystem::lensScale(6.0f), 0.09077f, 1e-4f);
    // 300 m x 0.09077 = 27.23 m, which falls in the nearest band.
    EXPECT_NEAR(AnimationSystem::viewDistance({0, 0, 0}, {0, 0, 300}, 6.0f), 27.23f, 0.01f);
    // Angles that no lens can have fall back to the reference scale instead of giving a zero,
    // negative or NaN distance.
    for (float odd : {0.0f, -5.0f, 180.0f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_NEAR(AnimationSystem::lensScale(odd), 1.0f, 1e-6f) << odd;
}

TEST(AnimationRate, AdvanceEveryCarriesTheTimeToItsRun) {
    Animator a(oneLoop());
    // Three calls only bank their 0.1 s. The fourth runs and plays all 0.4 s at once, leaving
    // nothing pending.
    EXPECT_FALSE(a.advanceEvery(0.1f, 4));
    EXPECT_FALSE(a.advanceEvery(0.1f, 4));
    EXPECT_FALSE(a.advanceEvery(0.1f, 4));
    EXPECT_NEAR(a.pendingSeconds(), 0.3f, 1e-6f);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.0f);
    EXPECT_TRUE(a.advanceEvery(0.1f, 4));
    EXPECT_NEAR(a.normalizedTime(), 0.4f, 1e-6f);
    EXPECT_FLOAT_EQ(a.pendingSeconds(), 0.0f);
    // Every call runs at 1; out-of-range rates are clamped, never a stall.
    EXPECT_TRUE(a.advanceEvery(0.1f, 1));
    EXPECT_TRUE(a.advanceEvery(0.1f, 0));
    EXPECT_NEAR(a.normalizedTime(), 0.6f, 1e-6f);
    // A poisoned frame time is not carried.
    EXPECT_FALSE(a.advanceEvery(std::numeric_limits<float>::quiet_NaN(), 2));
    EXPECT_TRUE(a.advanceEvery(0.1f, 2));
    EXPECT_NEAR(a.normalizedTime(), 0.7f, 1e-6f);
}

class AnimatorRates : public TestWorld {
protected:
    void SetUp() override { boot(); }
    Camera& camera(float fieldOfView = 60.0f, float farClip = 1000.0f) {
        GameObject& o = CreateObject("Main Camera");
        o.setTag("MainCamera");
        Camera& c = o.addComponent<Camera>();
        c.fieldOfView = fieldOfView;
        c.farClipPlane = farClip;
        return c;
    }
    // The camera is left at the origin, so z is also the distance to it in metres.
    Animator& at(float z) {
        GameObject& o = CreateObject("Walker");
        o.transform().setPosition({0, 0, z});
        Animator& a = o.addComponent<Animator>(oneLoop());
        a.distanceRates = true;
        return a;
    }
    // Frames in which each animator's state machine moved, over n frames.
    std::vector<int> runs(const std::vector<Animator*>& list, int n) {
        std::vector<int> count(list.size(), 0);
        std::vector<float> last(list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
            last[i] = list[i]->normalizedTime();
        for (int f = 0; f < n; ++f) {
            frames(1);
            for (std::size_t i = 0; i < list.size(); ++i) {
                // A changed time marks a run, since a frame that is merely carried leaves
                // normalizedTime alone. The longest carry, 16 frames of 1/60 s, is far from a full
                // loop that would end on the same value.
                if (list[i]->normalizedTime() != last[i]) ++count[i];
                last[i] = list[i]->normalizedTime();
            }
        }
        return count;
    }
};

TEST_F(AnimatorRates, FartherAnimatorsRunLessOftenAndLoseNoTime) {
    camera();
    std::vector<Animator*> list = {&at(30),  &at(59),  &at(61),  &at(149),
                                   &at(151), &at(399), &at(401), &at(1001)};
    frames(1);  // they start
    const std::vector<int> counted = runs(list, 48);
    // 48 frames divided by 1, 2, 4, 8 and 16. As 48 is a multiple of each, the counts do not
    // depend on where in its cycle an animator starts.
    const int expected[] = {48, 48, 24, 24, 12, 12, 6, 3};
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(testing::Message() << list[i]->transform().position().z << " m");
        EXPECT_EQ(counted[i], expected[i]);
        // Whatever the phase, played time and carried time add up to every frame given.
        EXPECT_NEAR(list[i]->normalizedTime() + list[i]->pendingSeconds(), 49.0f / 60.0f, 1e-4f);
    }
}

TEST_F(AnimatorRates, TheScopeBringsAFarAnimalToTheFullRate) {
    Camera& lens = camera(6.0f);
    Animator& far = at(300);
    frames(1);
    EXPECT_EQ(runs({&far}, 12)[0], 12);
    lens.fieldOfView = 60.0f;
    frames(4);  // settles into its band
    // At 60 degrees the 300 m count in full, so it runs on one frame in four: 12 / 4 = 3.
    EXPECT_EQ(runs({&far}, 12)[0], 3);
}

TEST_F(AnimatorRates, AnAnimatorNotAskingForDistanceRatesRunsEachFrame) {
    camera();
    Animator& panel = at(900);
    // At 900 m the distance rate would be one frame in eight.
    panel.distanceRates = false;
    frames(1);
    EXPECT_EQ(runs({&panel}, 10)[0], 10);
}

TEST_F(AnimatorRates, WithoutACameraEveryAnimatorRunsEachFrame) {
    Animator& far = at(2000);
    frames(1);
    EXPECT_EQ(runs({&far}, 10)[0], 10);
    EXPECT_FLOAT_EQ(far.pendingSeconds(), 0.0f);
}

TEST_F(AnimatorRates, ACopyPlacedAfterItWasEnabledRunsAtTheRateOfWhereItStands) {
    camera();
    Animator& near = at(900);
    // The animator was enabled at 900 m and moved before its first frame, so a rate fixed on
    // enabling would be wrong. The second one makes the opposite move and should run 16 / 8 = 2
    // times.
    near.transform().setPosition({0, 0, 30});
    Animator& far = at(30);
    far.transform().setPosition({0, 0, 900});
    frames(1);
    const std::vector<int> counted = runs({&near, &far}, 16);
    EXPECT_EQ(counted[0], 16);
    EXPECT_EQ(counted[1], 2);
}

TEST_F(AnimatorRates, AnAnimalWalkingNearTakesTheNearBandByItsNextRun) {
    camera();
    Animator& walker = at(300);
    frames(3);
    walker.transform().setPosition({0, 0, 30});
    frames(4);  // at most a quarter-rate wait before it runs and notices
    EXPECT_EQ(runs({&walker}, 12)[0], 12);
    walker.transform().setPosition({0, 0, 300});
    // One frame is enough in this direction: a near animator runs on each frame and so notices the
    // new distance at once.
    frames(1);
    EXPECT_EQ(runs({&walker}, 12)[0], 3);
}

TEST_F(AnimatorRates, CarriedTimeWaitsThroughADisable) {
    camera();
    Animator& far = at(1001);
    frames(1);
    int enabledFrames = 1;
    // The phase of the 16-frame cycle is not known here, so frames are stepped until some time is
    // being carried. enabledFrames keeps the total for the sum at the end.
    while (far.pendingSeconds() == 0.0f && enabledFrames < 20) {
        frames(1);
        ++enabledFrames;
    }
    const float carried = far.pendingSeconds();
    const float played = far.normalizedTime();
    ASSERT_GT(carried, 0.0f);
    far.gameObject().setActive(false);
    EXPECT_FLOAT_EQ(far.pendingSeconds(), carried);
    frames(10);
    EXPECT_FLOAT_EQ(far.pendingSeconds(), carried);
    EXPECT_FLOAT_EQ(far.normalizedTime(), played);
    far.gameObject().setActive(true);
    // A full cycle of 16 frames is certain to contain a run, whatever the phase. The ten disabled
    // frames are left out of the total, as they must add no time.
    frames(16);
    enabledFrames += 16;
    EXPECT_NEAR(far.normalizedTime() + far.pendingSeconds(), float(enabledFrames) / 60.0f, 1e-4f);
    EXPECT_GT(far.normalizedTime(), played);
}

TEST_F(AnimatorRates, AFarAnimatorTurnedToFullRateRunsEachFrameFromItsNextRun) {
    camera();
    Animator& far = at(900);
    frames(1);
    far.distanceRates = false;
    // The old rate of one in eight holds until the next run, which comes within these eight
    // frames.
    frames(8);
    EXPECT_EQ(runs({&far}, 10)[0], 10);
}

TEST_F(AnimatorRates, DestroyedAnimatorsLeaveTheList) {
    camera();
    Animator& kept = at(100);
    Animator& gone = at(900);
    Animator& alsoGone = at(30);
    frames(1);
    ASSERT_EQ(AnimationSystem::get().animatorCount(), 3u);
    // One object is destroyed at once and one through the deferred Destroy; both must have left
    // the list two frames later.
    DestroyImmediate(gone.gameObject());
    Destroy(alsoGone.gameObject());
    frames(2);
    EXPECT_EQ(AnimationSystem::get().animatorCount(), 1u);
    // The survivor keeps its own rate after its neighbours have gone: at 100 m, 8 / 2 = 4 runs.
    EXPECT_EQ(runs({&kept}, 8)[0], 4);
}

}  // namespace
}  // namespace wh::test
