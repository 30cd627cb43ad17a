// A component may sit out its next physics-step hooks or updates: the pass walks past
// it, the step (frame) after the rest calls it again, and leaving the list ends the rest.
#include "support/TestWorld.h"

namespace wh::test {
namespace {

using Pass = Application::HookPass;

// Journals the step number of every physics-step hook it gets; may ask for a rest (its
// own or another's) at a chosen step.
class StepJournal : public Component {
    WH_COMPONENT(StepJournal)
public:
    std::vector<std::uint64_t> calls;
    // At step restAt, rests restTarget (itself when empty) for restSteps.
    std::uint64_t restAt = 0;
    int restSteps = 0;
    Ref<StepJournal> restTarget;
    // At step enableAt, enables enableTarget and rests it for restSteps.
    std::uint64_t enableAt = 0;
    Ref<StepJournal> enableTarget;

    void onPhysicsStep() override {
        const std::uint64_t step = Time::physicsStepCount();
        calls.push_back(step);
        if (step == restAt) {
            StepJournal* target = restTarget ? restTarget.get() : this;
            target->skipPhysicsSteps(restSteps);
        }
        if (step == enableAt && enableTarget) {
            enableTarget->setEnabled(true);
            enableTarget->skipPhysicsSteps(restSteps);
        }
    }
};

class PhysicsRest : public TestWorld {
protected:
    // Runs frames until step has begun (a 1/60 s frame holds at most one 0.02 s step).
    void runToStep(std::uint64_t step) {
        for (int guard = 0; Time::physicsStepCount() < step && guard < 1000; ++guard)
            frames(1);
        ASSERT_EQ(Time::physicsStepCount(), step);
    }
    StepJournal& journal(const char* name) {
        return CreateObject(name).addComponent<StepJournal>();
    }
};

TEST_F(PhysicsRest, StepCountCountsEveryStepBegun) {
    boot();
    EXPECT_EQ(Time::physicsStepCount(), 0u);
    frames(1);  // 0.0167 s: no step yet
    EXPECT_EQ(Time::physicsStepCount(), 0u);
    frames(2);  // 0.05 s: two steps
    EXPECT_EQ(Time::physicsStepCount(), 2u);
    frames(57);  // one second in all
    EXPECT_EQ(Time::physicsStepCount(), 50u);
}

TEST_F(PhysicsRest, OwnRestSkipsExactlyTheAskedSteps) {
    struct Case {
        int steps;
        std::uint64_t lastSkipped, firstCalled;
    };
    // Asked at step 5: steps 6 .. 5+n are skipped, 6+n calls again.
    for (const Case k : {Case{1, 6, 7}, Case{3, 8, 9}, Case{64, 69, 70}}) {
        SCOPED_TRACE(k.steps);
        boot();
        auto& c = journal("Deer");
        c.restAt = 5;
        c.restSteps = k.steps;
        runToStep(k.lastSkipped);
        EXPECT_EQ(c.calls, (std::vector<std::uint64_t>{1, 2, 3, 4, 5}));
        runToStep(k.firstCalled + 1);
        EXPECT_EQ(c.calls,
                  (std::vector<std::uint64_t>{1, 2, 3, 4, 5, k.firstCalled, k.firstCalled + 1}));
        TearDown();
    }
}

TEST_F(PhysicsRest, RestAskedByAnotherCountsFromItsNextTurn) {
    boot();
    auto& early = journal("Early");  // runs before the asker in every step
    auto& asker = journal("Asker");
    auto& late = journal("Late");  // its turn in the asking step is still to come
    auto& asker2 = journal("Asker2");
    asker.restAt = 4;
    asker.restTarget = &early;
    asker.restSteps = 2;
    asker2.restAt = 4;
    asker2.restTarget = &late;
    asker2.restSteps = 2;
    // Asked in step 4 after Early ran: Early skips 5 and 6. Asker2 runs after Late, so
    // Late too has had its turn: 5 and 6.
    runToStep(7);
    EXPECT_EQ(early.calls, (std::vector<std::uint64_t>{1, 2, 3, 4, 7}));
    EXPECT_EQ(late.calls, (std::vector<std::uint64_t>{1, 2, 3, 4, 7}));
}

TEST_F(PhysicsRest, RestAskedBeforeItsTurnInTheStepCoversThatTurn) {
    boot();
    auto& asker = journal("Asker");
    auto& later = journal("Later");
    asker.restAt = 4;
    asker.restTarget = &later;
    asker.restSteps = 2;
    runToStep(6);
    // Later's turn in step 4 was still to come: 4 and 5 are its next two hooks.
    EXPECT_EQ(later.calls, (std::vector<std::uint64_t>{1, 2, 3, 6}));
}

TEST_F(PhysicsRest, RestAskedBetweenStepsAndEndedWithZero) {
    boot();
    auto& c = journal("Boar");
    runToStep(3);
    c.skipPhysicsSteps(3);
    EXPECT_EQ(app().restingSteps(c), 3);
    runToStep(5);
    EXPECT_EQ(app().restingSteps(c), 1);
    runToStep(7);
    EXPECT_EQ(c.calls, (std::vector<std::uint64_t>{1, 2, 3, 7}));
    c.skipPhysicsSteps(10);
    runToStep(8);
    c.skipPhysicsSteps(0);
    EXPECT_EQ(app().restingSteps(c), 0);
    runToStep(9);
    EXPECT_EQ(c.calls, (std::vector<std::uint64_t>{1, 2, 3, 7, 9}));
}

TEST_F(PhysicsRest, RestAskedBeforeTheFirstStepStartsWithIt) {
    boot();
    frames(4);  // step 3 has begun
    ASSERT_EQ(Time::physicsStepCount(), 3u);
    GameObject& o = CreateObject("Hare");
    auto& c = o.addComponent<StepJournal>();
    c.skipPhysicsSteps(2);  // live, not started: kept until it joins the list
    EXPECT_EQ(app().restingSteps(c), 2);
    runToStep(6);
    EXPECT_EQ(c.calls, (std::vector<std::uint64_t>{6}));
}

TEST_F(PhysicsRest, DisablingEndsARestEvenWithinTheFrame) {
    boot();
    auto& a = journal("A");
    auto& b = journal("B");
    runToStep(3);
    a.skipPhysicsSteps(20);
    b.skipPhysicsSteps(20);
    // A comes back in the same frame (its emptied entry is reused); B misses step 4.
    a.setEnabled(false);
    a.setEnabled(true);
    b.setEnabled(false);
    runToStep(4);
    b.setEnabled(true);
    EXPECT_EQ(app().restingSteps(a), 0);
    EXPECT_EQ(app().restingSteps(b), 0);
    runToStep(6);
    EXPECT_EQ(a.calls, (std::vector<std::uint64_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(b.calls, (std::vector<std::uint64_t>{1, 2, 3, 5, 6}));
}

TEST_F(PhysicsRest, DisabledComponentCannotRest) {
    boot();
    auto& c = journal("Off");
    runToStep(2);
    c.setEnabled(false);
    c.skipPhysicsSteps(5);
    c.setEnabled(true);
    runToStep(4);
    EXPECT_EQ(c.calls, (std::vector<std::uint64_t>{1, 2, 3, 4}));
}

TEST_F(PhysicsRest, RestOnAComponentEnabledDuringThePassStartsNextStep) {
    boot();
    auto& sleeper = journal("Sleeper");
    auto& waker = journal("Waker");
    runToStep(2);
    sleeper.setEnabled(false);
    frames(1);  // its emptied entry is compacted away
    waker.enableAt = 4;
    waker.enableTarget = &sleeper;
    waker.restSteps = 2;
    runToStep(7);
    // Re-joined during step 4 after its place went by: its next hook is in step 5; 5 and
    // 6 are skipped.
    EXPECT_EQ(sleeper.calls, (std::vector<std::uint64_t>{1, 2, 7}));
}

TEST_F(PhysicsRest, DestroyedRestingComponentLeavesNoRestBehind) {
    boot();
    std::vector<StepJournal*> resting;
    for (int i = 0; i < 50; ++i)
        resting.push_back(&journal("Resting"));
    runToStep(2);
    for (StepJournal* c : resting)
        c->skipPhysicsSteps(30);
    for (StepJournal* c : resting)
        Destroy(c->gameObject());
    frames(1);
    EXPECT_EQ(app().hookListSize(Pass::PhysicsStep), 0u);
    // New components (likely in the freed memory) run from their first step on.
    std::vector<StepJournal*> fresh;
    for (int i = 0; i < 50; ++i)
        fresh.push_back(&journal("Fresh"));
    const std::uint64_t first = Time::physicsStepCount() + 1;
    runToStep(first + 2);
    for (StepJournal* c : fresh)
        EXPECT_EQ(c->calls, (std::vector<std::uint64_t>{first, first + 1, first + 2}));
}

TEST_F(PhysicsRest, ManyRestingAmongFewRunningKeepOrderAndCalls) {
    boot();
    std::vector<std::string> order;
    std::vector<StepJournal*> all;
    for (int i = 0; i < 300; ++i)
        all.push_back(&journal("Herd"));
    runToStep(2);
    // Every 7th keeps running; the rest sleep 40 steps.
    for (int i = 0; i < 300; ++i)
        if (i % 7 != 0) all[std::size_t(i)]->skipPhysicsSteps(40);
    runToStep(12);
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[std::size_t(i)]->calls.size(), i % 7 == 0 ? 12u : 2u);
    }
    runToStep(43);
    EXPECT_EQ(all[1]->calls, (std::vector<std::uint64_t>{1, 2, 43}));
}

TEST_F(PhysicsRest, OutOfRangeRestIsHeldToItsLimits) {
    boot();
    auto& c = journal("Stag");
    runToStep(2);
    c.skipPhysicsSteps(1000);
    EXPECT_EQ(app().restingSteps(c), 64);
    c.skipPhysicsSteps(-3);
    EXPECT_EQ(app().restingSteps(c), 0);
    EXPECT_EQ(log.count(LogLevel::Warning, "Stag: StepJournal asked to skip 1000 physics steps"),
              1);
    EXPECT_EQ(log.count(LogLevel::Warning, "asked to skip -3 physics steps"), 1);
}

TEST_F(PhysicsRest, RestWithoutAnApplicationIsHarmless) {
    StepJournal loose;
    loose.skipPhysicsSteps(3);
    EXPECT_EQ(Time::physicsStepCount(), 0u);
}

// Journals the frame of every update and late update; may rest its updates at a chosen
// frame, from its update or from its physics step (which runs earlier in the frame).
class FrameJournal : public Component {
    WH_COMPONENT(FrameJournal)
public:
    std::vector<std::uint64_t> updates, lateUpdates;
    std::uint64_t restAt = 0;
    int restFrames = 0;
    bool restFromStep = false;
    std::uint64_t stepFrame = 0;

    void onPhysicsStep() override {
        if (restFromStep && Time::frameCount() == restAt && stepFrame != restAt) {
            stepFrame = restAt;
            skipUpdates(restFrames);
        }
    }
    void onUpdate() override {
        updates.push_back(Time::frameCount());
        if (!restFromStep && Time::frameCount() == restAt) skipUpdates(restFrames);
    }
    void onLateUpdate() override { lateUpdates.push_back(Time::frameCount()); }
};

class UpdateRest : public TestWorld {
protected:
    FrameJournal& journal(const char* name) {
        return CreateObject(name).addComponent<FrameJournal>();
    }
    static std::vector<std::uint64_t> span(std::uint64_t from, std::uint64_t to) {
        std::vector<std::uint64_t> out;
        for (std::uint64_t f = from; f <= to; ++f)
            out.push_back(f);
        return out;
    }
};

TEST_F(UpdateRest, OwnRestSkipsExactlyTheAskedFrames) {
    struct Case {
        int frames;
        std::uint64_t lastSkipped, firstCalled;
    };
    // Asked in its update of frame 5: frames 6 .. 5+n are skipped, 6+n calls again.
    for (const Case k : {Case{1, 6, 7}, Case{4, 9, 10}, Case{64, 69, 70}}) {
        SCOPED_TRACE(k.frames);
        boot();
        auto& c = journal("Deer");
        c.restAt = 5;
        c.restFrames = k.frames;
        frames(int(k.lastSkipped));
        EXPECT_EQ(c.updates, (std::vector<std::uint64_t>{1, 2, 3, 4, 5}));
        frames(2);
        EXPECT_EQ(c.updates,
                  (std::vector<std::uint64_t>{1, 2, 3, 4, 5, k.firstCalled, k.firstCalled + 1}));
        // Late updates go on through the rest.
        EXPECT_EQ(c.lateUpdates, span(1, k.firstCalled + 1));
        TearDown();
    }
}

TEST_F(UpdateRest, RestAskedEarlierInTheFrameCoversThatFramesUpdate) {
    boot();
    auto& c = journal("Boar");
    c.restFromStep = true;
    c.restAt = 5;  // frame 5 holds a physics step (steps at frames 2, 3, 4, 5, 6, 8, ...)
    c.restFrames = 2;
    frames(8);
    EXPECT_EQ(c.stepFrame, 5u);
    EXPECT_EQ(c.updates, (std::vector<std::uint64_t>{1, 2, 3, 4, 7, 8}));
}

TEST_F(UpdateRest, RestAskedBetweenFramesCountsFromTheNext) {
    boot();
    auto& c = journal("Hare");
    frames(3);
    c.skipUpdates(2);
    EXPECT_EQ(app().restingUpdates(c), 2);
    EXPECT_EQ(app().restingSteps(c), 0) << "the physics steps go on";
    frames(1);
    EXPECT_EQ(app().restingUpdates(c), 1);
    frames(2);
    EXPECT_EQ(c.updates, (std::vector<std::uint64_t>{1, 2, 3, 6}));
    c.skipUpdates(30);
    frames(1);
    c.skipUpdates(0);
    frames(1);
    EXPECT_EQ(c.updates, (std::vector<std::uint64_t>{1, 2, 3, 6, 8}));
}

TEST_F(UpdateRest, RestBeforeStartAndDisableDuringRest) {
    boot();
    frames(2);
    auto& fresh = journal("Fresh");
    fresh.skipUpdates(3);  // starts in frame 3: frames 3, 4, 5 are skipped
    auto& off = journal("Off");
    frames(3);
    off.skipUpdates(10);
    off.setEnabled(false);
    off.setEnabled(true);  // back on: the rest is over
    frames(3);
    EXPECT_EQ(fresh.updates, (std::vector<std::uint64_t>{6, 7, 8}));
    EXPECT_EQ(off.updates, span(3, 8));
}

}  // namespace
}  // namespace wh::test
