/*
 * Tests delayed calls, routines and physics steps against simulated time. Each test boots the
 * application, schedules work on a component or adds a probe to an object, and moves the clock
 * with advance() or frames(). It then reads the counters to see what ran and how often. The
 * time-scale cases put a Probe beside the Counter on one object, so delays, routines and physics
 * are measured over the same stretch of time.
 */
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class Counter : public Component {
    WH_COMPONENT(Counter)
public:
    int fired = 0;
    int steps = 0;
    void Fire() { ++fired; }
    Routine Ticker(float every) {
        // The wait comes before the increment, so steps counts completed waits. The loop has no
        // exit, so the routine can only be ended from outside.
        while (true) {
            co_await waitSeconds(every);
            ++steps;
        }
    }
    Routine FrameByFrame() {
        ++steps;
        co_await nextFrame();
        ++steps;
        co_await nextFrame();
        ++steps;
    }
};

class Scheduler : public TestWorld {
protected:
    Counter& make() { return CreateObject("C").addComponent<Counter>(); }
};

TEST_F(Scheduler, DelayedCallFiresOnceOnHiddenObject) {
    boot();
    Counter& c = make();
    c.CallAfter("Fire", 1.0f, [&c] { c.Fire(); });
    c.gameObject().setActive(false);
    advance(0.95);
    EXPECT_EQ(c.fired, 0);
    advance(0.1);
    EXPECT_EQ(c.fired, 1);
    advance(2);
    EXPECT_EQ(c.fired, 1);
}

TEST_F(Scheduler, DelayedCallNeverFiresAfterDestroy) {
    boot();
    Counter& c = make();
    int fired = 0;
    // Counts in a local because c must not be read once it has been destroyed.
    c.CallAfter("Fire", 0.5f, [&fired] { ++fired; });
    Destroy(c);
    advance(1);
    EXPECT_EQ(fired, 0);
}

TEST_F(Scheduler, CancelStopsOnlyThatName) {
    boot();
    Counter& c = make();
    int a = 0, b = 0;
    c.CallAfter("A", 0.5f, [&a] { ++a; });
    // Two calls share the name "A", so a cancel that removed just one of them would leave a at 1.
    // "B" falls due together with the first "A", which shows that the name decides and not the
    // time.
    c.CallAfter("A", 0.7f, [&a] { ++a; });
    c.CallAfter("B", 0.5f, [&b] { ++b; });
    EXPECT_TRUE(c.IsCallPending("A"));
    c.CancelCallAfter("A");
    EXPECT_FALSE(c.IsCallPending("A"));
    advance(1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST_F(Scheduler, RoutineStopsOnDeactivation) {
    boot();
    Counter& c = make();
    c.StartRoutine(c.Ticker(0.5f));
    advance(1.05);
    EXPECT_EQ(c.steps, 2);
    c.gameObject().setActive(false);
    // No frame runs between the two switches, so the routine has to be stopped by the deactivation
    // itself.
    c.gameObject().setActive(true);
    advance(2);
    EXPECT_EQ(c.steps, 2) << "reactivation does not resume a stopped routine";
}

TEST_F(Scheduler, RoutineStopsWhenStoppedOrDestroyed) {
    boot();
    Counter& c = make();
    RoutineId id = c.StartRoutine(c.Ticker(0.1f));
    advance(0.25);
    // Two waits of 0.1 s fit in 0.25 s. The count reached here is kept and must not change after
    // the stop.
    int seen = c.steps;
    EXPECT_GE(seen, 2);
    c.StopRoutine(id);
    advance(1);
    EXPECT_EQ(c.steps, seen);

    Counter& d = make();
    d.StartRoutine(d.Ticker(0.1f));
    DestroyImmediate(d.gameObject());
    advance(1);  // a destroyed owner's routine never resumes (ASan would flag the frame)
}

TEST_F(Scheduler, NextFrameResumesOncePerFrame) {
    boot();
    Counter& c = make();
    c.StartRoutine(c.FrameByFrame());
    EXPECT_EQ(c.steps, 1) << "a routine runs at once up to its first wait";
    frames(1);
    EXPECT_EQ(c.steps, 2);
    frames(1);
    EXPECT_EQ(c.steps, 3);
}

TEST_F(Scheduler, InactiveObjectCannotStartRoutine) {
    boot();
    Counter& c = make();
    c.gameObject().setActive(false);
    // A refused start returns id 0. The body is not entered either, or its first increment would
    // have made steps 1.
    EXPECT_EQ(c.StartRoutine(c.FrameByFrame()), 0u);
    EXPECT_EQ(c.steps, 0);
    EXPECT_EQ(log.count(LogLevel::Warning, "cannot start"), 1);
}

struct ScaleCase {
    float scale;
    double realSeconds;
    bool delayFired;
    bool routineStepped;
    int minPhysicsSteps;
};

class TimeScale : public Scheduler, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeScale, FreezesOrSlowsDelaysRoutinesAndPhysics) {
    const ScaleCase& k = GetParam();
    boot();
    Counter& c = make();
    auto& probe = c.gameObject().addComponent<Probe>();
    frames(1);
    Time::setTimeScale(k.scale);
    int stepsBefore = probe.physicsSteps;
    c.CallAfter("Fire", 0.5f, [&c] { c.Fire(); });
    c.StartRoutine(c.Ticker(0.5f));
    advance(k.realSeconds);
    EXPECT_EQ(c.fired == 1, k.delayFired);
    EXPECT_EQ(c.steps > 0, k.routineStepped);
    int physics = probe.physicsSteps - stepsBefore;
    EXPECT_GE(physics, k.minPhysicsSteps);
    if (k.scale == 0) {
        EXPECT_EQ(physics, 0);
    }
    EXPECT_EQ(probe.updates > 0, true) << "frames keep running whatever the scale";
}

// At scale 0.0001, 100 real seconds are 0.01 s of game time, far short of the 0.5 s waits. 5100
// real seconds give 0.51 s, just past them, with room for 25 physics steps of 0.02 s.
INSTANTIATE_TEST_SUITE_P(Scales, TimeScale,
                         ::testing::Values(ScaleCase{1.0f, 0.6, true, true, 25},
                                           ScaleCase{0.0f, 100.0, false, false, 0},
                                           ScaleCase{0.0001f, 100.0, false, false, 0},
                                           ScaleCase{0.0001f, 5100.0, true, true, 20}));

TEST_F(Scheduler, PhysicsStepsAreFixedTwentyMilliseconds) {
    boot();
    auto& probe = CreateObject("P").addComponent<Probe>();
    frames(1);
    int before = probe.physicsSteps;
    advance(1.0);  // 60 frames of 1/60 s
    EXPECT_EQ(probe.physicsSteps - before, 50);
}

}  // namespace
}  // namespace wh::test
