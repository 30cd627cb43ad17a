// Parameters set and read by index: the same values the names reach, a bad index or a
// mismatched type warns once and changes nothing, and transitions resolved once still
// follow the controller's names.
#include "platform/animation.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class AnimatorIndex : public TestWorld {
protected:
    void SetUp() override { boot(); }
    // The order of the add calls fixes the indices the tests rely on: Speed 0, Mode 1, Happy 2,
    // Hop 3. The zero durations let a state change finish within a single advance, with no blend
    // to wait for.
    static AnimatorController walker() {
        AnimatorController c;
        c.addState("Idle");
        c.addState("Walk");
        c.addState("Jump");
        c.addFloat("Speed");
        c.addInt("Mode");
        c.addBool("Happy");
        c.addTrigger("Hop");
        c.addTransition("Idle", "Walk", {AnimatorCondition::greater("Speed", 0.5f)}, 0);
        c.addTransition("Walk", "Idle", {AnimatorCondition::less("Speed", 0.5f)}, 0);
        c.addAnyStateTransition("Jump", {AnimatorCondition::trigger("Hop")}, 0);
        return c;
    }
    Animator& make() { return CreateObject("Rig").addComponent<Animator>(walker()); }
};

TEST_F(AnimatorIndex, IndexReachesTheSameParameterAsTheName) {
    Animator& a = make();
    EXPECT_EQ(a.parameterIndex("Speed"), 0);
    EXPECT_EQ(a.parameterIndex("Hop"), 3);
    EXPECT_EQ(a.parameterIndex("Nope"), -1);
    a.setFloat(a.parameterIndex("Speed"), 2.5f);
    a.setInteger(a.parameterIndex("Mode"), 7);
    a.setBool(a.parameterIndex("Happy"), true);
    EXPECT_EQ(a.getFloat("Speed"), 2.5f);
    EXPECT_EQ(a.getFloat(0), 2.5f);
    EXPECT_EQ(a.getInteger("Mode"), 7);
    EXPECT_TRUE(a.getBool("Happy"));
    // No time is advanced in this test, so no transition can consume the trigger before it is read
    // back.
    a.setTrigger(a.parameterIndex("Hop"));
    EXPECT_TRUE(a.getTrigger("Hop"));
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST_F(AnimatorIndex, BadIndexOrTypeWarnsOnceAndChangesNothing) {
    Animator& a = make();
    a.setFloat(9, 1.0f);
    a.setFloat(9, 2.0f);
    a.setFloat(-1, 1.0f);
    a.setFloat(1, 3.0f);  // "Mode" is an int
    EXPECT_EQ(a.getInteger("Mode"), 0);
    // Reading a bad index gives zero, and it adds no second warning to the one the two writes to
    // index 9 already caused.
    EXPECT_EQ(a.getFloat(9), 0.0f);
    EXPECT_EQ(log.count(LogLevel::Warning, "parameter index 9"), 1);
    EXPECT_EQ(log.count(LogLevel::Warning, "parameter index -1"), 1);
    // Index 1 is valid but names an int, so the float write is refused with its own warning. The
    // search text does not match the warning for -1, because the minus sign stands between.
    EXPECT_EQ(log.count(LogLevel::Warning, "parameter index 1"), 1);
}

TEST_F(AnimatorIndex, ResolvedTransitionsFollowTheirNames) {
    Animator& a = make();
    const int speed = a.parameterIndex("Speed");
    // Calls the animator's own advance, so the step is exactly 0.1 s and no world frame is
    // involved. With Speed still 0 the first step stays in Idle.
    a.advance(0.1f);
    EXPECT_EQ(a.currentStateName(), "Idle");
    a.setFloat(speed, 1.0f);
    a.advance(0.1f);
    EXPECT_EQ(a.currentStateName(), "Walk");
    a.setFloat(speed, 0.0f);
    a.advance(0.1f);
    EXPECT_EQ(a.currentStateName(), "Idle");
    // The any-state transition needs no link from Idle to Jump, so the trigger works from
    // whichever state the earlier steps ended in.
    a.setTrigger(a.parameterIndex("Hop"));
    a.advance(0.1f);
    EXPECT_EQ(a.currentStateName(), "Jump");
    EXPECT_FALSE(a.getTrigger("Hop")) << "the transition consumed it";
}

TEST_F(AnimatorIndex, ANewControllerIsResolvedAfresh) {
    Animator& a = make();
    AnimatorController other;
    other.addState("Rest");
    other.addState("Run");
    other.addFloat("Pace");
    other.addTransition("Rest", "Run", {AnimatorCondition::greater("Pace", 1.0f)}, 0);
    a.setController(other);
    // Indices belong to one controller: Pace now takes the first slot, which Speed held before. An
    // index kept across setController could therefore reach a different parameter, so look it up
    // again.
    EXPECT_EQ(a.parameterIndex("Speed"), -1);
    a.setFloat(a.parameterIndex("Pace"), 2.0f);
    // Rest was added first and is the starting state; Pace at 2 exceeds 1, so one step reaches
    // Run.
    a.advance(0.1f);
    EXPECT_EQ(a.currentStateName(), "Run");
}

}  // namespace
}  // namespace wh::test
