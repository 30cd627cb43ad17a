/*
 * Tests the Animator state machine through whole frames: conditions, triggers, exit times, events,
 * crossfades, time scaling and what instantiated copies share. A test builds an
 * AnimatorController, hands it to an Animator, sets parameters, steps frames of 1/60 s and reads
 * the state name or normalized time. Counter sits beside the Animator and records events, which
 * arrive either as bound calls or as a named message. Frame counts are chosen to land shortly
 * before and after a threshold, so changing a state length or exit time means working them out
 * again.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// Receives events by two routes that are counted apart: hit is bound directly with an amount,
// while step is reached through the "Step" message registered in the constructor.
class Counter : public Component {
    WH_COMPONENT(Counter)
public:
    Counter() { onMessage<&Counter::step>("Step"); }
    int hits = 0;
    int steps = 0;
    void hit(int n) { hits += n; }
    void step() { ++steps; }
};

class AnimatorStates : public TestWorld {
protected:
    // Call boot() first. Each call creates another rig and repoints counter to the newest one, so
    // a test that makes several animators must fetch the older counters from their own objects.
    Animator& make(AnimatorController c) {
        GameObject& o = CreateObject("Rig");
        counter = &o.addComponent<Counter>();
        return o.addComponent<Animator>(std::move(c));
    }
    Counter* counter = nullptr;
};

// One row of the condition table. The default value is a float for every parameter type, with 1
// standing for true on a bool. holdsNot puts the parameter where the condition must fail, and
// holds moves it to where it must pass.
struct ConditionCase {
    const char* label;
    AnimatorParameterType type;
    float defaultValue;
    AnimatorCondition condition;
    std::function<void(Animator&)> holdsNot;
    std::function<void(Animator&)> holds;
};

// The failing values for greater and less sit exactly on the threshold, which pins the comparisons
// as strict: greater than 0.5 refuses 0.5 and accepts 0.51, and int less than 2 refuses 2 and
// accepts 1.
TEST_F(AnimatorStates, TransitionFollowsEachConditionKind) {
    const std::vector<ConditionCase> cases = {
        {"float greater", AnimatorParameterType::Float, 0, AnimatorCondition::greater("p", 0.5f),
         [](Animator& a) { a.setFloat("p", 0.5f); }, [](Animator& a) { a.setFloat("p", 0.51f); }},
        {"float less", AnimatorParameterType::Float, 1, AnimatorCondition::less("p", 0.1f),
         [](Animator& a) { a.setFloat("p", 0.1f); }, [](Animator& a) { a.setFloat("p", 0.09f); }},
        {"int equals", AnimatorParameterType::Int, 0, AnimatorCondition::equals("p", 3),
         [](Animator& a) { a.setInteger("p", 2); }, [](Animator& a) { a.setInteger("p", 3); }},
        {"int not equals", AnimatorParameterType::Int, 0, AnimatorCondition::notEquals("p", 0),
         [](Animator& a) { a.setInteger("p", 0); }, [](Animator& a) { a.setInteger("p", -1); }},
        {"int greater", AnimatorParameterType::Int, 0, AnimatorCondition::greater("p", 2),
         [](Animator& a) { a.setInteger("p", 2); }, [](Animator& a) { a.setInteger("p", 3); }},
        {"int less", AnimatorParameterType::Int, 5, AnimatorCondition::less("p", 2),
         [](Animator& a) { a.setInteger("p", 2); }, [](Animator& a) { a.setInteger("p", 1); }},
        {"bool true", AnimatorParameterType::Bool, 0, AnimatorCondition::isTrue("p"),
         [](Animator& a) { a.setBool("p", false); }, [](Animator& a) { a.setBool("p", true); }},
        {"bool false", AnimatorParameterType::Bool, 1, AnimatorCondition::isFalse("p"),
         [](Animator& a) { a.setBool("p", true); }, [](Animator& a) { a.setBool("p", false); }},
        {"trigger", AnimatorParameterType::Trigger, 0, AnimatorCondition::trigger("p"),
         [](Animator& a) { a.resetTrigger("p"); }, [](Animator& a) { a.setTrigger("p"); }},
    };
    boot();
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(c.label);
        AnimatorController ctl;
        // Pushed straight into the list because the type comes from the table; the typed add
        // methods would need a branch per kind.
        ctl.parameters.push_back({"p", c.type, c.defaultValue});
        ctl.addState("Idle").addState("Next");
        ctl.addTransition("Idle", "Next", {c.condition}, 0);
        Animator& a = make(ctl);
        // Three frames without a change show that the condition is really blocking; after holds,
        // one frame is enough because the transition has no duration.
        c.holdsNot(a);
        frames(3);
        EXPECT_EQ(a.currentStateName(), "Idle");
        c.holds(a);
        frames(1);
        EXPECT_EQ(a.currentStateName(), "Next");
    }
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

// Jump lasts 0.5 s and returns to Idle at its end without any condition, so a trigger that was not
// consumed would show up as a second jump.
TEST_F(AnimatorStates, TriggerIsConsumedByTheTransitionThatTestsIt) {
    boot();
    AnimatorController ctl;
    ctl.addTrigger("jump").addState("Idle").addState("Jump", 0.5f, false);
    ctl.addTransition("Idle", "Jump", {AnimatorCondition::trigger("jump")}, 0);
    AnimatorTransition back;
    back.from = "Jump";
    back.to = "Idle";
    back.hasExitTime = true;
    back.exitTime = 1;
    back.duration = 0;
    ctl.addTransition(back);
    Animator& a = make(ctl);

    a.setTrigger("jump");
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Jump");
    EXPECT_FALSE(a.getTrigger("jump"));
    // 40 frames are 0.667 s, past the 0.5 s jump.
    frames(40);
    EXPECT_EQ(a.currentStateName(), "Idle") << "one trigger, one jump";
    frames(60);
    EXPECT_EQ(a.currentStateName(), "Idle");

    // Set while no transition of the current state tests it: it waits for one that does.
    a.setTrigger("jump");
    frames(1);
    // Set during Jump, where no transition tests it, so it stays pending.
    a.setTrigger("jump");
    EXPECT_TRUE(a.getTrigger("jump"));
    // The first jump ends after about 30 of these frames, Idle takes the pending trigger, and the
    // second jump is then only some 10 frames old, too young to have returned.
    frames(40);
    EXPECT_EQ(a.currentStateName(), "Jump") << "the pending trigger jumps again at once";
    EXPECT_FALSE(a.getTrigger("jump"));
}

TEST_F(AnimatorStates, ExitTimeHoldsTheTransitionUntilReached) {
    boot();
    AnimatorController ctl;
    ctl.addState("Attack", 1, false).addState("Idle");
    AnimatorTransition t;
    t.from = "Attack";
    t.to = "Idle";
    t.hasExitTime = true;
    t.exitTime = 0.75f;
    t.duration = 0;
    ctl.addTransition(t);
    Animator& a = make(ctl);
    // The state is 1 s long, so exit time 0.75 falls on frame 45. Checking at 44 and 46 keeps
    // rounding on that frame from deciding the result.
    frames(44);  // 0.733 s
    EXPECT_EQ(a.currentStateName(), "Attack");
    frames(2);  // 0.767 s
    EXPECT_EQ(a.currentStateName(), "Idle");
}

TEST_F(AnimatorStates, LoopingExitTimeIsTestedOncePerCycle) {
    boot();
    AnimatorController ctl;
    ctl.addBool("go").addState("Walk", 1, true).addState("Stop");
    AnimatorTransition t;
    t.from = "Walk";
    t.to = "Stop";
    t.conditions = {AnimatorCondition::isTrue("go")};
    t.hasExitTime = true;
    t.exitTime = 0.5f;
    t.duration = 0;
    ctl.addTransition(t);
    Animator& a = make(ctl);
    frames(36);  // 0.6: this cycle's exit point has passed
    // The condition holds from here on, yet the change waits for the next crossing of the exit
    // point at 1.5. Testing for "past 0.5" instead of a crossing would leave Walk at once.
    a.setBool("go", true);
    frames(50);  // 1.433
    EXPECT_EQ(a.currentStateName(), "Walk");
    frames(5);  // 1.517
    EXPECT_EQ(a.currentStateName(), "Stop");
}

TEST_F(AnimatorStates, EventFiresOncePerLoop) {
    boot();
    AnimatorController ctl;
    ctl.addState("Walk", 0.5f, true).addState("Land", 0.5f, false);
    // The animator is made before its events exist, because the footstep binds to the Counter that
    // make() creates. A copy of the controller then gets the events and replaces the first.
    Animator& a = make(ctl);
    AnimatorController withEvents = ctl;
    AnimatorEvent footstep;
    footstep.normalizedTime = 0.5f;  // 0.25 s into each 0.5 s cycle
    footstep.actions.add<&Counter::hit>(*counter, 1);
    withEvents.addEvent("Walk", footstep);
    AnimatorEvent landed;
    landed.normalizedTime = 0.5f;
    landed.message = "Step";
    withEvents.addEvent("Land", landed);
    a.setController(withEvents);

    frames(14);  // 0.233 s
    EXPECT_EQ(counter->hits, 0);
    frames(2);  // 0.267 s
    EXPECT_EQ(counter->hits, 1);
    frames(28);  // 0.733 s
    EXPECT_EQ(counter->hits, 1);
    frames(2);  // 0.767 s
    EXPECT_EQ(counter->hits, 2);
    frames(300);  // 5.767 s: ten more cycles began and passed their midpoints
    // Midpoints fall at 0.25 s and every 0.5 s after; the twelfth is at 5.75 s, just inside the
    // 5.767 s played.
    EXPECT_EQ(counter->hits, 12);

    a.play("Land");
    // 600 frames are 10 s, twenty times the length of Land, so a repeating event would be counted
    // many times over.
    frames(600);
    EXPECT_EQ(counter->steps, 1) << "a state that does not loop fires its events once";
    EXPECT_EQ(counter->hits, 12);
}

// The event is bound to the template's Counter, so copying has to redirect it to the Counter of
// the new object. The three hit counts tell the outcomes apart: the copy in Idle, the copy that
// left Idle, and the template.
TEST_F(AnimatorStates, CopiesRunOnTheirOwnWithEventsPointingAtTheCopy) {
    boot();
    GameObject& tmpl = CreateTemplate("Deer");
    Counter& tmplCounter = tmpl.addComponent<Counter>();
    AnimatorController ctl;
    ctl.addBool("Run").addState("Idle", 0.5f).addState("Run", 0.5f);
    ctl.addTransition("Idle", "Run", {AnimatorCondition::isTrue("Run")}, 0);
    AnimatorEvent e;
    e.normalizedTime = 0.5f;
    e.actions.add<&Counter::hit>(tmplCounter, 1);
    ctl.addEvent("Idle", e);
    tmpl.addComponent<Animator>(ctl);

    GameObject& a = Instantiate(tmpl);
    GameObject& b = Instantiate(tmpl);
    // Set before the first frame, so this copy leaves Idle well before the 0.25 s midpoint and its
    // event never fires.
    a.getComponent<Animator>()->setBool("Run", true);
    frames(20);  // 0.333 s: b's Idle passed its midpoint once
    EXPECT_EQ(a.getComponent<Animator>()->currentStateName(), "Run");
    EXPECT_EQ(b.getComponent<Animator>()->currentStateName(), "Idle");
    EXPECT_EQ(b.getComponent<Counter>()->hits, 1);
    EXPECT_EQ(a.getComponent<Counter>()->hits, 0);
    EXPECT_EQ(tmplCounter.hits, 0) << "the copy's event calls the copy, not the template";
    EXPECT_EQ(tmpl.getComponent<Animator>()->normalizedTime(), 0) << "templates never run";
}

// Copies of a template share the controller, while parameters, current state and events stay with
// each animator. Sharing is by identity, not by equal content.
TEST_F(AnimatorStates, CopiesShareOneControllerAndKeepTheirOwnStateAndEvents) {
    boot();
    GameObject& tmpl = CreateTemplate("Deer");
    tmpl.addComponent<Counter>();
    AnimatorController ctl;
    ctl.addFloat("Speed").addState("Idle", 0.5f).addState("Run", 0.5f);
    ctl.addTransition("Idle", "Run", {AnimatorCondition::greater("Speed", 1)}, 0);
    Animator& source = tmpl.addComponent<Animator>(ctl);
    Animator& a = *Instantiate(tmpl).getComponent<Animator>();
    Animator& b = *Instantiate(tmpl).getComponent<Animator>();
    EXPECT_TRUE(a.sharesControllerWith(b));
    EXPECT_TRUE(a.sharesControllerWith(source));
    // This make() also points counter at the new rig, so the checks below read the counters from
    // the copies' own objects.
    EXPECT_FALSE(make(ctl).sharesControllerWith(a)) << "an equal controller given anew is its own";

    // An event added to one copy is that copy's alone, and calls that copy.
    AnimatorEvent e;
    e.normalizedTime = 0.5f;
    e.actions.add<&Counter::hit>(*a.getComponent<Counter>(), 1);
    a.addEvent("Idle", e);
    EXPECT_EQ(a.events("Idle").size(), 1u);
    EXPECT_TRUE(b.events("Idle").empty());
    EXPECT_TRUE(a.controller().states[0].events.empty()) << "events never sit in the shared part";

    b.setFloat("Speed", 2);
    frames(16);  // 0.267 s: a's Idle passed its midpoint
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_EQ(b.currentStateName(), "Run");
    EXPECT_FLOAT_EQ(a.getFloat("Speed"), 0.0f);
    EXPECT_EQ(a.gameObject().getComponent<Counter>()->hits, 1);
    EXPECT_EQ(b.gameObject().getComponent<Counter>()->hits, 0);

    // A new controller on one copy leaves the others on the shared one.
    AnimatorController other;
    other.addState("Sleep");
    // Takes effect without a frame: the animator is at once in the first state of the new
    // controller.
    a.setController(other);
    EXPECT_FALSE(a.sharesControllerWith(b));
    EXPECT_EQ(a.currentStateName(), "Sleep");
    EXPECT_EQ(b.currentStateName(), "Run");
    EXPECT_EQ(b.controller().states.size(), 2u);
}

TEST_F(AnimatorStates, EventsGivenWithTheControllerBecomeTheAnimatorsOwn) {
    boot();
    AnimatorController ctl;
    ctl.addState("Walk", 0.5f, true);
    AnimatorEvent footstep;
    footstep.normalizedTime = 0.5f;
    footstep.message = "Step";
    ctl.addEvent("Walk", footstep);
    Animator& a = make(ctl);
    EXPECT_EQ(a.events("Walk").size(), 1u);
    // Asking for the events of an unknown state gives an empty list, whereas adding one to it logs
    // a warning.
    EXPECT_TRUE(a.events("Nowhere").empty());
    a.addEvent("Nowhere", footstep);
    EXPECT_EQ(log.count(LogLevel::Warning, "Animator.addEvent: state \"Nowhere\" does not exist"),
              1);
    // 16 frames are 0.267 s, just past the event at 0.25 s; the message reaches Counter::step.
    frames(16);
    EXPECT_EQ(counter->steps, 1);
}

TEST_F(AnimatorStates, UnknownNamesWarnOncePerName) {
    boot();
    AnimatorController ctl;
    ctl.addFloat("Forward").addState("Idle");
    Animator& a = make(ctl);
    // Covers three kinds of refusal: a missing parameter, a bool write to a float and a missing
    // state. Ten rounds must still log one warning for each name.
    for (int i = 0; i < 10; ++i) {
        a.setBool("OpenDoor", true);
        a.setTrigger("Dead");
        a.setBool("Forward", true);
        a.play("Fly");
        frames(1);
    }
    EXPECT_EQ(log.count(LogLevel::Warning, "\"OpenDoor\""), 1);
    EXPECT_EQ(log.count(LogLevel::Warning, "\"Dead\""), 1);
    EXPECT_EQ(log.count(LogLevel::Warning, "\"Forward\" is a float"), 1);
    EXPECT_EQ(log.count(LogLevel::Warning, "\"Fly\""), 1);
    EXPECT_TRUE(log.contains("Rig: Animator.setBool"));
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(a.getFloat("Forward"), 0) << "the refused bool left the float alone";

    // Renderers walk the parameters by index; that path never warns.
    a.setFloat("Forward", 2.5f);
    // Clears the earlier warnings so that the final count covers the index reads alone.
    log.clear();
    EXPECT_FLOAT_EQ(a.parameterValue(a.controller().findParameter("Forward")), 2.5f);
    // The controller has one parameter, so 7 is out of range; this path answers 0 silently.
    EXPECT_FLOAT_EQ(a.parameterValue(7), 0);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST_F(AnimatorStates, CrossFadeBlendsThenSettles) {
    boot();
    AnimatorController ctl;
    ctl.addState("Idle").addState("Run", 0.5f);
    Animator& a = make(ctl);
    frames(6);
    // The fade is given in seconds. After 15 frames it is 0.25 / 0.5 = half done, and Run, itself
    // 0.5 s long, is also at 0.5.
    a.crossFade("Run", 0.5f);
    EXPECT_TRUE(a.isInTransition());
    frames(15);  // 0.25 s
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_EQ(a.nextStateName(), "Run");
    EXPECT_NEAR(a.transitionProgress(), 0.5f, 0.02f);
    EXPECT_NEAR(a.nextNormalizedTime(), 0.5f, 0.02f) << "the target plays while it blends in";
    frames(16);
    EXPECT_FALSE(a.isInTransition());
    EXPECT_EQ(a.currentStateName(), "Run");
    // Run keeps the time it gathered while blending in: 31 frames over a 0.5 s length give 1.033.
    // The value counts on past 1 instead of wrapping.
    EXPECT_NEAR(a.normalizedTime(), 31.0f / 60 / 0.5f, 0.02f);

    // The second argument here is the normalized start time, not a fade length as in crossFade.
    a.play("Idle", 0.25f);
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.25f);
}

TEST_F(AnimatorStates, RunsOnScaledTimeTimesSpeed) {
    boot();
    AnimatorController ctl;
    ctl.addState("Idle", 2);
    Animator& a = make(ctl);
    a.speed = 2;
    Time::setTimeScale(0.5f);
    // Steps the whole world by real seconds. One frame moves this state by about 0.008, so the
    // tolerance allows for a frame or two.
    advance(1.0);
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 0.02f);  // 1 s real * 0.5 scale * 2 speed / 2 s
    Time::setTimeScale(0);
    advance(1.0);
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 0.02f);
}

TEST_F(AnimatorStates, AnyStateTransitionInterruptsButNotItself) {
    boot();
    AnimatorController ctl;
    ctl.addTrigger("Dead").addBool("Rifle").addState("Idle").addState("Aim").addState("Die", 1,
                                                                                      false);
    ctl.addTransition("Idle", "Aim", {AnimatorCondition::isTrue("Rifle")}, 0);
    ctl.addAnyStateTransition("Die", {AnimatorCondition::trigger("Dead")}, 0);
    Animator& a = make(ctl);
    a.setBool("Rifle", true);
    a.setTrigger("Dead");
    // Both conditions hold in this frame and Idle's own transition was added first, yet Die wins.
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Die") << "any-state transitions are tested first";
    a.setTrigger("Dead");
    frames(10);
    EXPECT_EQ(a.currentStateName(), "Die");
    EXPECT_GT(a.normalizedTime(), 0.15f) << "no restart of the state it is already in";
    // Still set, because the any-state transition into Die is skipped while Die is current and
    // nothing else tests the trigger. Ten frames of the 1 s state give about 0.167, so it played
    // on undisturbed.
    EXPECT_TRUE(a.getTrigger("Dead"));
}

}  // namespace
}  // namespace wh::test
