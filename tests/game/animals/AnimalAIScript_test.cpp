/*
 * Drives an animal's brain in fixed steps of 0.02 s and checks the outcome through its public
 * fields, animator parameters, nav agent, pending calls and the log. A test usually places tagged
 * objects, creates the animal, sets its fields, calls ready() to get past the opening wait, then
 * steps and compares. Order matters: tuning that start has to read is set before the first step,
 * while a target, goal or timer set after ready() replaces what the brain has chosen so far. Table
 * tests call reboot() before each case, so references to objects are taken anew inside the loop.
 */
#include "game/animals/AnimalAIScript.h"

#include <cmath>
#include <limits>
#include <set>

#include "game/animals/AnimalAIFixture.h"
#include "game/hunting/DamageManager.h"
#include "game/hunting/Hit_Body.h"
#include "game/hunting/Hit_Head.h"
#include "platform/visual_extras.h"

namespace wh::test {
namespace {

// ---- start ----

class AnimalBrainStart : public AnimalAIFixture {};

// The end of the wait is bracketed, not pinned to one step: the animal is still waiting at about
// 1.9 s and has started acting by about 2.1 s. Rounding in the summed clock therefore cannot flip
// the result.
TEST_F(AnimalBrainStart, WaitsTwoSecondsBeforeActing) {
    AnimalAIScript& ai = animal();
    step();    // starts
    step(95);  // 1.9 s
    EXPECT_FALSE(ai.InitAnimal);
    // No decision has been taken yet: the think timer is untouched.
    EXPECT_EQ(ai.timethink, 0.0f);
    step(10);  // 2.1 s
    EXPECT_TRUE(ai.InitAnimal);
    // A fresh pause is at least 1 s by default, but a few steps may pass between the decision and
    // this check. Seven steps of 0.02 s take off 0.14 s, which still leaves 0.86, just above the
    // bound.
    EXPECT_GE(ai.timethink, 0.85f);
    EXPECT_LE(ai.timethink, 10.0f);
}

TEST_F(AnimalBrainStart, StartSetsEatingAlertAndWalkingSpeed) {
    AnimalAIScript& ai = animal();
    ai.EatingFood = true;
    ai.WalkSpeed = 2.5f;
    // Speed differs from WalkSpeed so that the check on movingSpeed can tell which of the two
    // start has copied.
    ai.Speed = 7;
    EXPECT_FALSE(animatorOf(ai).getBool("EatFood"));
    step();
    EXPECT_TRUE(animatorOf(ai).getBool("EatFood"));
    EXPECT_TRUE(ai.ShowAlertOnce);
    EXPECT_TRUE(ai.CallEventOneTime);
    EXPECT_FLOAT_EQ(ai.movingSpeed, 2.5f);
}

// Standing still outranks every other mode. LeaveEveryThingAndAttack is cleared in the same step,
// yet the player it asks for is still stored as Target, so a stored target alone does not mean
// that the animal may attack.
TEST_F(AnimalBrainStart, StandingStillClearsEveryMovingModeButKeepsTheTarget) {
    GameObject& player = tagged("Player", "Player", {0, 0, 30});
    level(&player);
    AnimalAIScript& ai = animal();
    ai.StandStillAndIdle = true;
    ai.useWaypointSystem = ai.FollowWaypointSystem = ai.RunAwayWithWaypoints = true;
    ai.LeaveEveryThingAndAttack = true;
    step();
    EXPECT_FALSE(ai.useWaypointSystem);
    EXPECT_FALSE(ai.FollowWaypointSystem);
    EXPECT_FALSE(ai.RunAwayWithWaypoints);
    EXPECT_FALSE(ai.LeaveEveryThingAndAttack);
    EXPECT_EQ(ai.Target.get(), &player);
}

// A tagged player stands 5 m away, but this kind of target comes from the level controller and not
// from a search by tag. With no controller both routes, the flag read at start and a direct call
// to Attack(), must leave Target empty.
TEST_F(AnimalBrainStart, WithoutLevelControllerNobodyBecomesTheTarget) {
    tagged("Player", "Player", {0, 0, 5});
    AnimalAIScript& ai = animal();
    ai.LeaveEveryThingAndAttack = true;
    step();
    EXPECT_FALSE(ai.Target);
    ai.Attack();
    EXPECT_FALSE(ai.Target);
}

// ---- held ----

class AnimalBrainHeld : public AnimalAIFixture {};

// The player is 3 m away, well inside the default attack distance of 10 m, so an animal that was
// not held would bite on its first step.
TEST_F(AnimalBrainHeld, StandingStillNeverMovesNorBitesItsTarget) {
    bakedGround();
    GameObject& player = tagged("Player", "Player", {3, 0, 0});
    level(&player);
    AnimalAIScript& ai = animal("Animal", {0, 0, 0}, {.controller = true, .agent = true});
    ai.StandStillAndIdle = true;
    ai.LeaveEveryThingAndAttack = true;
    ready(ai);
    const Vec3 start = ai.transform().position();
    step(100);
    EXPECT_EQ(ai.Target.get(), &player);
    // Attacktemp takes the clock time of the latest bite, so zero after 100 steps means that no
    // bite has happened.
    EXPECT_EQ(ai.Attacktemp, 0.0f);
    EXPECT_FALSE(animatorOf(ai).getTrigger("Attack"));
    EXPECT_EQ(animatorOf(ai).getFloat("MoveVelocity"), 0.0f);
    EXPECT_TRUE(ai.getComponent<NavMeshAgent>()->isStopped());
    EXPECT_LT(flat(ai.transform().position(), start), 0.01f);
    EXPECT_EQ(ai.state, 0);
}

// The distances keep bites out of the picture. The chase starts 15 m away and one second at 4 m/s
// covers at most 4 m, so the player is still at least 11 m off, outside the 10 m attack distance,
// when the death flag is set.
TEST_F(AnimalBrainHeld, PlayerDeathStopsTheChase) {
    bakedGround();
    GameObject& player = tagged("Player", "Player", {15, 0, 0});
    MasterController& mc = level(&player);
    AnimalAIScript& ai = animal("Animal", {0, 0, 0}, {.controller = true, .agent = true});
    ai.LeaveEveryThingAndAttack = true;
    ai.Speed = 4;
    ready(ai);
    step(50);
    NavMeshAgent& agent = *ai.getComponent<NavMeshAgent>();
    ASSERT_GT(glm::length(agent.velocity()), 1.0f);
    ASSERT_GT(animatorOf(ai).getFloat("MoveVelocity"), 1.0f);

    mc.PlayerIsDead = true;
    // A single step has to be enough: the flag is read in the step itself, and both the animator
    // speed and the agent's stop follow at once, although the agent's body still needs time to
    // slow down.
    step();
    EXPECT_EQ(animatorOf(ai).getFloat("MoveVelocity"), 0.0f);
    EXPECT_TRUE(agent.isStopped());
    // The agent slows to a stand within a second and never bites.
    step(50);
    const Vec3 stopped = ai.transform().position();
    step(100);
    EXPECT_LT(flat(ai.transform().position(), stopped), 0.05f);
    // The chase second and the braking second cover less than 8 m together, so of the 15 m at
    // least 7 remain.
    EXPECT_GT(flat(ai.transform().position(), player.transform().position()), 5.0f);
    EXPECT_EQ(ai.Attacktemp, 0.0f);
    // Held is tested every step, and the agent stays stopped while it holds.
    EXPECT_TRUE(agent.isStopped());
    EXPECT_EQ(animatorOf(ai).getFloat("MoveVelocity"), 0.0f);
}

// The prey is 4 m away and already set as Target, so a living animal would set Rush, switch State
// to 1 and bite on the first step. With isDead set, none of these may change, nor may the think
// timer run down.
TEST_F(AnimalBrainHeld, DeadAnimalDoesNothingAtAll) {
    GameObject& prey = tagged("Prey", "Nonaggressive", {4, 0, 0});
    AnimalAIScript& ai = animal();
    ready(ai);
    ai.Target = Ref<GameObject>(prey);
    ai.isDead = true;
    // Saved after ready() so that the comparison below shows a frozen timer whatever value it had.
    const float think = ai.timethink;
    step(60);
    EXPECT_EQ(ai.Attacktemp, 0.0f);
    EXPECT_FALSE(ai.Rush);
    EXPECT_EQ(ai.timethink, think);
    EXPECT_FALSE(animatorOf(ai).getTrigger("Attack"));
    EXPECT_EQ(animatorOf(ai).getInteger("State"), 0);
}

// ---- engaged ----

class AnimalBrainEngaged : public AnimalAIFixture {
protected:
    // A rooted animal (no controller, no agent) facing a target at distance along +x.
    AnimalAIScript& facing(GameObject& target) {
        // ready() comes before the target is set, so the caller's next step is the first engaged
        // one. The rooted animal stays at the origin, which keeps the distance exactly as the test
        // placed it.
        AnimalAIScript& ai = animal();
        ready(ai);
        ai.Target = Ref<GameObject>(target);
        return ai;
    }
};

// The attack distance is inclusive: at 10.0 m the animal bites, at 10.01 m it chases. Rush and
// State 1 are set in both cases, since they mark being engaged and not the bite.
TEST_F(AnimalBrainEngaged, BitesAtAttackDistanceAndChasesBeyondIt) {
    struct Case {
        float distance;
        bool bites;
    };
    for (const Case c : {Case{10.0f, true}, Case{10.01f, false}, Case{3.0f, true}}) {
        SCOPED_TRACE(c.distance);
        reboot();
        GameObject& prey = tagged("Prey", "Nonaggressive", {c.distance, 0, 0});
        AnimalAIScript& ai = facing(prey);
        step();
        EXPECT_TRUE(ai.Rush);
        EXPECT_EQ(animatorOf(ai).getInteger("State"), 1);
        EXPECT_EQ(animatorOf(ai).getTrigger("Attack"), c.bites);
        if (c.bites) {
            // The stored time is the clock, not a countdown. The animal has waited two seconds
            // before acting, so a first bite has to carry a time above 2.
            EXPECT_GT(ai.Attacktemp, 2.0f);
            // While biting, the animal's goal is its own place, which gives no direction to steer
            // in and keeps it from pushing into the target.
            EXPECT_EQ(ai.movePosition, Vec3(0, 0, 0));
            EXPECT_EQ(ai.moveDirection.x, 0.0f);
            EXPECT_TRUE(ai.IsCallPending("getDamage"));
        } else {
            EXPECT_EQ(ai.Attacktemp, 0.0f);
            // Beyond the attack distance the goal is the target's position, and no damage call may
            // be scheduled.
            EXPECT_EQ(ai.movePosition, Vec3(c.distance, 0, 0));
            // One step of steering at Slip 10: a fifth of the way to the target direction.
            EXPECT_NEAR(ai.moveDirection.x, 0.2f, 1e-5f);
            EXPECT_FALSE(ai.IsCallPending("getDamage"));
        }
    }
}

TEST_F(AnimalBrainEngaged, BitesComeOnlyAfterMoreThanAttackDelay) {
    GameObject& prey = tagged("Prey", "Nonaggressive", {5, 0, 0});
    AnimalAIScript& ai = animal();
    // The delay lies halfway between two steps, 25 × 0.02 = 0.50 s and 26 × 0.02 = 0.52 s, so
    // rounding in the clock cannot decide whether the second bite comes.
    ai.AttackDelay = 0.51f;
    ready(ai);
    ai.Target = Ref<GameObject>(prey);
    step();
    const float first = ai.Attacktemp;
    ASSERT_GT(first, 2.0f);
    step(25);  // 0.50 s: not more than 0.51
    EXPECT_EQ(ai.Attacktemp, first);
    step();  // 0.52 s
    // The second bite comes on the 26th step after the first, so the stored time moves on by 26 ×
    // 0.02 = 0.52 s and not by the delay of 0.51 s.
    EXPECT_NEAR(ai.Attacktemp, first + 0.52f, 1e-3f);
}

// A bite has two parts: the animation trigger now and the delayed getDamage call about half a
// second later. The call takes whatever Target holds by then and does not measure the distance
// again.
TEST_F(AnimalBrainEngaged, BiteDamagesHalfASecondLaterEvenOutOfRange) {
    GameObject& prey = tagged("Prey", "Nonaggressive", {5, 0, 0});
    DamageManager& health = prey.addComponent<DamageManager>();
    health.hp = 100;
    AnimalAIScript& ai = animal();
    ai.AttackDelay = 100;  // a single bite
    ready(ai);
    ai.Target = Ref<GameObject>(prey);
    // The bite needs more than AttackDelay since the last one. The clock is only a little over 2
    // s, so with Attacktemp at 0 a delay of 100 would block the first bite. At -200 about 202 s
    // seem to have passed, and the next bite is then 100 s away.
    ai.Attacktemp = -200;
    step();
    ASSERT_TRUE(animatorOf(ai).getTrigger("Attack"));
    // Moved far out of reach after the trigger but before the damage call, so the loss of health
    // below shows that the distance is not tested twice.
    prey.transform().setPosition({60, 0, 0});
    step(24);  // 0.48 s
    EXPECT_EQ(health.hp, 100);
    step(3);  // 0.54 s
    // One bite takes 40 points here. A second bite would leave 20, which the long delay rules out.
    EXPECT_EQ(health.hp, 60);
    EXPECT_EQ(ai.Target.get(), &prey);
}

TEST_F(AnimalBrainEngaged, BiteOnTargetWithoutHealthOrGoneDealsNothing) {
    GameObject& plain = tagged("Rock", "Nonaggressive", {5, 0, 0});
    AnimalAIScript& ai = animal();
    ready(ai);
    ai.Target = Ref<GameObject>(plain);
    step();
    ASSERT_TRUE(ai.IsCallPending("getDamage"));
    // The rock disappears while getDamage is still pending. The call then runs with an empty
    // Target and has to return without logging an error; 30 steps, or 0.6 s, carry the test past
    // the half second.
    Destroy(plain);
    step(30);
    EXPECT_FALSE(ai.IsCallPending("getDamage"));
    EXPECT_FALSE(ai.Target);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

// DetectDistance limits the search for a target, not the chase. Once engaged, the animal keeps its
// target at 900 m and lets go only when the object is gone.
TEST_F(AnimalBrainEngaged, ChasesAtAnyDistanceUntilTheTargetIsDestroyed) {
    GameObject& prey = tagged("Prey", "Nonaggressive", {20, 0, 0});
    AnimalAIScript& ai = animal();
    MinimapIcon& icon = ai.gameObject().addComponent<MinimapIcon>();
    // Switched off before start, and checked again after ready(), so that only the first engaged
    // step can be what turns it on.
    icon.setEnabled(false);
    ready(ai);
    ai.Target = Ref<GameObject>(prey);
    EXPECT_FALSE(icon.enabled());
    step();
    // An engaged animal shows on the minimap.
    EXPECT_TRUE(icon.enabled());
    prey.transform().setPosition({900, 0, 0});
    step(100);
    EXPECT_EQ(ai.Target.get(), &prey);
    // The goal has followed the jump from 20 m to 900 m, which shows that the target's position is
    // read again during the chase and not kept from the first step.
    EXPECT_EQ(ai.movePosition, Vec3(900, 0, 0));
    EXPECT_EQ(ai.timethink, 0.0f);  // no roaming decisions while engaged
    Destroy(prey);
    // Three steps leave room for the destruction to take effect, for the reference to read as
    // empty and for the first roaming decision to set the timer.
    step(3);
    EXPECT_FALSE(ai.Target);
    // Roaming again: the first free step decides.
    EXPECT_GT(ai.timethink, 0.0f);
}

// The goal is 30 m off and one second at 5 m/s covers at most 5 m, so the animal stays outside the
// attack distance and runs the whole time.
TEST_F(AnimalBrainEngaged, ChaseOnTheControllerClosesIn) {
    ground();
    GameObject& prey = tagged("Prey", "Nonaggressive", {30, 0, 0});
    AnimalAIScript& ai = animal("Animal", {0, 0, 0}, {.controller = true});
    ai.Speed = 5;
    ready(ai);
    ai.Target = Ref<GameObject>(prey);
    const Vec3 start = ai.transform().position();
    step(50);  // 1 s at 5 m/s, less the steering blend of the first steps
    const float moved = ai.transform().position().x - start.x;
    // Steering closes a fifth of the gap each step. Starting from rest, the shortfall adds up to
    // about four steps of 0.1 m, so some 4.6 m of the full 5 m are expected, between the two
    // bounds.
    EXPECT_GT(moved, 4.0f);
    EXPECT_LT(moved, 5.01f);
    EXPECT_NEAR(ai.transform().position().z, start.z, 0.05f);
    EXPECT_GT(animatorOf(ai).getFloat("MoveVelocity"), 0.9f);
}

// Both one-shot flags are spent on the first chase step, but with different timing: the scene
// callback runs at once, while the banner appears about 0.4 s later, after 0.36 s and no later
// than 0.44 s.
TEST_F(AnimalBrainEngaged, AlertAndSceneCallbacksFireOnceAtTheFirstChaseStep) {
    GameObject& player = tagged("Player", "Player", {40, 0, 0});
    MasterController& mc = level(&player);
    GameObject& banner = CreateObject("Alert");
    // The banner is made inactive before the probe is attached, so the first onEnable in the
    // journal belongs to the alert.
    banner.setActive(false);
    banner.addComponent<Probe>("alert", &journal);
    mc.AttackedByAnimalUI = Ref<GameObject>(banner);
    GameObject& hooks = CreateObject("Hooks");
    CallCounter& counter = hooks.addComponent<CallCounter>();

    AnimalAIScript& ai = animal();
    ai.LeaveEveryThingAndAttack = true;
    ai.CallOrvaneEvent.add<&CallCounter::ping>(counter);
    ready(ai);
    // ready() has already run the start code, which took the player from the level controller, but
    // no chase step yet. The two flags are therefore still unspent here.
    ASSERT_EQ(ai.Target.get(), &player);
    step();  // first chase step
    EXPECT_FALSE(ai.ShowAlertOnce);
    EXPECT_FALSE(ai.CallEventOneTime);
    EXPECT_EQ(counter.calls, 1);
    step(18);  // 0.36 s
    EXPECT_FALSE(banner.activeSelf());
    step(4);  // 0.44 s
    EXPECT_TRUE(banner.activeSelf());
    // 400 steps are 8 s, well past the hiding. A chase that raised the alert again would show up
    // in the count below.
    step(400);  // the banner hides after 5 s and the chase goes on
    EXPECT_FALSE(banner.activeSelf());
    EXPECT_EQ(ai.Target.get(), &player);
    EXPECT_EQ(counter.calls, 1);
    // Counting the enable events catches a banner that was shown, hidden and shown again between
    // two checks, which activeSelf() alone would miss.
    int shown = 0;
    for (const std::string& j : journal)
        shown += j == "alert.onEnable";
    EXPECT_EQ(shown, 1);
}

// The flag is spent on the first chase step even with no level controller to show the banner, and
// no delayed call is left behind that would have to cope with its absence.
TEST_F(AnimalBrainEngaged, NoAlertWithoutLevelController) {
    GameObject& prey = tagged("Prey", "Nonaggressive", {40, 0, 0});
    AnimalAIScript& ai = facing(prey);
    step();
    EXPECT_FALSE(ai.ShowAlertOnce);
    // The call is looked up by name, so this spelling has to match the one that the animal
    // schedules. With any other string the expectation would hold without testing anything.
    EXPECT_FALSE(ai.IsCallPending("CallAlertPlayerMehtod"));
}

// ---- hit, flags and hit zones ----

class AnimalBrainHit : public AnimalAIFixture {};

// A hit is purely visual for the brain: it sets the animator trigger, and neither finds a target
// nor cuts the current pause short. No step runs between saving the values and comparing them, so
// they must be exactly equal.
TEST_F(AnimalBrainHit, OnHitMessageSetsTheHitTriggerAndChangesNoMode) {
    AnimalAIScript& ai = animal();
    ready(ai);
    step();
    const int state = ai.state;
    const float think = ai.timethink;
    SendNamedMessage(ai.gameObject(), "OnHit");
    EXPECT_TRUE(animatorOf(ai).getTrigger("Hit"));
    EXPECT_EQ(ai.state, state);
    EXPECT_EQ(ai.timethink, think);
    EXPECT_FALSE(ai.Target);
    EXPECT_FALSE(ai.Rush);
}

// The message arrives before any step has run, so the handler cannot rely on the start code having
// looked up the animator.
TEST_F(AnimalBrainHit, OnHitBeforeTheFirstFrameStillAnimates) {
    AnimalAIScript& ai = animal();
    SendNamedMessage(ai.gameObject(), "OnHit");
    EXPECT_TRUE(animatorOf(ai).getTrigger("Hit"));
}

TEST_F(AnimalBrainHit, OnHitWithoutAnimatorIsHarmless) {
    AnimalAIScript& ai = animal("Animal", {0, 0, 0}, {.animator = false});
    step();
    SendNamedMessage(ai.gameObject(), "OnHit");
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

// The zones are gathered through the whole hierarchy: the leg is a child of the body and not of
// the animal, yet it counts. The head has a different component, so the array holds two entries
// and the head's flag stays untouched.
TEST_F(AnimalBrainHit, ActionOnTargetAnimalReachesEveryBodyZone) {
    AnimalAIScript& ai = animal();
    GameObject& body = CreateObject("Body", &ai.transform());
    Hit_Body& bodyZone = body.addComponent<Hit_Body>();
    GameObject& leg = CreateObject("Leg", &body.transform());
    Hit_Body& legZone = leg.addComponent<Hit_Body>();
    GameObject& head = CreateObject("Head", &ai.transform());
    Hit_Head& headZone = head.addComponent<Hit_Head>();
    // All zones have to exist before this step, since the array is checked right after it and the
    // calls below work on its entries.
    step();
    ASSERT_EQ(ai.hitBodyScriptArray.size(), 2u);

    ai.IsTarget = true;
    ai.EnableActionOnTargetAnimal();
    EXPECT_TRUE(bodyZone.HasAction);
    EXPECT_TRUE(legZone.HasAction);
    EXPECT_FALSE(headZone.HasAction);

    // Calling the same method with IsTarget off takes the action away again; the method writes the
    // current state in both directions.
    ai.IsTarget = false;
    ai.EnableActionOnTargetAnimal();
    EXPECT_FALSE(bodyZone.HasAction);

    // Death outranks being the target: with both flags set, the zones still offer no action.
    ai.IsTarget = true;
    ai.isDead = true;
    ai.EnableActionOnTargetAnimal();
    EXPECT_FALSE(bodyZone.HasAction);
    EXPECT_FALSE(legZone.HasAction);
}

// These calls only set flags and need no step. FollowThePathAndRunAway() sets the same two flags
// as FollowPath() plus the one for fleeing, and a second animal is used so that flags left by the
// first call cannot hide a missing one.
TEST_F(AnimalBrainHit, PathOperationsSetTheirFlags) {
    AnimalAIScript& ai = animal();
    ai.FollowPath();
    EXPECT_TRUE(ai.useWaypointSystem);
    EXPECT_TRUE(ai.FollowWaypointSystem);
    EXPECT_FALSE(ai.RunAwayWithWaypoints);
    AnimalAIScript& other = animal("Other");
    other.FollowThePathAndRunAway();
    EXPECT_TRUE(other.useWaypointSystem);
    EXPECT_TRUE(other.FollowWaypointSystem);
    EXPECT_TRUE(other.RunAwayWithWaypoints);
}

// ---- roaming ----

class AnimalBrainRoaming : public AnimalAIFixture {};

TEST_F(AnimalBrainRoaming, FreePatrolGoalsStayInTheSquareAndPausesInRange) {
    // The animal stands at (50, 50), outside the square of ±20 m around the world origin. Goals
    // centred on the animal would break the limits below almost at once.
    AnimalAIScript& ai = animal("Animal", {50, 0, 50});
    ai.PatolDistance = -20;  // the square's half-width is taken as a size
    ai.AiDelayMin = 2;
    ai.AiDelayMax = 4;
    ready(ai);
    int walks = 0;
    float lowX = 0, highX = 0;
    for (int i = 0; i < 200; ++i) {
        // Zeroing the timer forces a fresh decision in each step, so the loop collects 200
        // independent draws without waiting out pauses of 2 to 4 s.
        ai.timethink = 0;
        step();
        ASSERT_LE(std::abs(ai.targetPosition.x), 20.0f);
        ASSERT_LE(std::abs(ai.targetPosition.z), 20.0f);
        ASSERT_EQ(ai.targetPosition.y, 0.0f);
        ASSERT_GE(ai.timethink, 2.0f);
        ASSERT_LE(ai.timethink, 4.0f);
        ASSERT_TRUE(ai.state == 0 || ai.state == 1);
        walks += ai.state == 0;
        lowX = std::min(lowX, ai.targetPosition.x);
        highX = std::max(highX, ai.targetPosition.x);
    }
    // An even choice between walking and thinking gives about 100 walks in 200 decisions, with a
    // spread of about 7. The limits lie 40 away on each side, so chance alone practically never
    // breaks them.
    EXPECT_GT(walks, 60);
    EXPECT_LT(walks, 140);
    // Centred on the world origin, not on the animal.
    EXPECT_LT(lowX, -10.0f);
    EXPECT_GT(highX, 10.0f);
    // Between decisions the timer runs down by the step.
    const float left = ai.timethink;
    step();
    EXPECT_NEAR(ai.timethink, left - 0.02f, 1e-5f);
}

// With the flee flag set there is no draw between walking and thinking. The brain's own state 2
// goes with the animator's State 1, so the two numbers must not be mixed up. The speed used is
// Speed and not WalkSpeed.
TEST_F(AnimalBrainRoaming, RunningAwayDecidesToFleeEveryTime) {
    AnimalAIScript& ai = animal();
    ai.RunAwayWithWaypoints = true;
    ai.Speed = 6;
    ready(ai);
    for (int i = 0; i < 20; ++i) {
        ai.timethink = 0;
        step();
        ASSERT_EQ(ai.state, 2);
        ASSERT_EQ(animatorOf(ai).getInteger("State"), 1);
    }
    EXPECT_FLOAT_EQ(ai.movingSpeed, 6.0f);
}

TEST_F(AnimalBrainRoaming, WalkSteersAtWalkingSpeedAndThinkStands) {
    struct Case {
        int state;
        float steer;
    };
    // Walk blends by step × movingSpeed (3): 0.06 of the way in one step.
    for (const Case c : {Case{0, 0.06f}, Case{1, 0.0f}}) {
        SCOPED_TRACE(c.state);
        reboot();
        AnimalAIScript& ai = animal();
        ready(ai);
        ai.state = c.state;
        // Set after ready() and far above one step, so no decision replaces the state and goal
        // chosen here.
        ai.timethink = 50;
        ai.targetPosition = {0, 0, 30};
        ai.moveDirection = Vec3(0);
        step();
        EXPECT_NEAR(ai.moveDirection.z, c.steer, 1e-5f);
        EXPECT_EQ(ai.moveDirection.x, 0.0f);
        EXPECT_EQ(animatorOf(ai).getInteger("State"), 0);
        // A walking animal heads for its goal; a thinking one takes its own place as the goal, so
        // it has nothing to steer towards.
        EXPECT_EQ(ai.movePosition, c.state == 0 ? Vec3(0, 0, 30) : Vec3(0, 0, 0));
    }
}

TEST_F(AnimalBrainRoaming, WalkingOnTheControllerReachesTheGoal) {
    ground();
    AnimalAIScript& ai = animal("Animal", {0, 0, 0}, {.controller = true});
    ai.WalkSpeed = 2;
    ready(ai);
    ai.state = 0;
    ai.timethink = 100;
    ai.targetPosition = {0, 0, 10};
    const Vec3 start = ai.transform().position();
    step(100);  // 2 s at 2 m/s
    const float moved = ai.transform().position().z - start.z;
    // Steering blends in by 0.02 × 2 = 0.04 per step, much more slowly than in a chase. From a
    // zero direction that costs about 24 of the 100 steps of 0.04 m each, so near 3.1 m of the
    // full 4 m are covered.
    EXPECT_GT(moved, 2.8f);
    EXPECT_LT(moved, 4.01f);
    EXPECT_NEAR(ai.transform().position().x, start.x, 0.05f);
}

// ---- waypoint paths ----

class AnimalBrainWaypoints : public AnimalAIFixture {
protected:
    // Three waypoints 10 m apart on the x axis (no mesh: they keep their heights).
    AnimalAIScript& onPath(bool pingPong) {
        WaypointsManager& path = waypoints({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
        AnimalAIScript& ai = animal();
        // The path and its flags are in place before ready(), so the first step that a test takes
        // already decides along this path. The animal has no controller and moves only when the
        // test sets its position.
        ai.WaypointSystem = Ref<WaypointsManager>(path);
        ai.FollowPath();
        ai.RunAwayWithWaypoints = true;  // a decision every step
        ai.ReverseFromLastIndex = pingPong;
        ready(ai);
        return ai;
    }
    // Puts the animal on its active waypoint, steps once and returns the new index.
    int arriveAndDecide(AnimalAIScript& ai) {
        // Placing the animal exactly on the waypoint makes the distance zero, so the decision in
        // the next step treats it as reached and moves the index on.
        const Vec3 p =
            ai.WaypointSystem->waypointAt(ai.activeWaypointIndex)->transform().position();
        ai.transform().setPosition(p);
        step();
        return ai.activeWaypointIndex;
    }
};

TEST_F(AnimalBrainWaypoints, PingPongAndLoopIndices) {
    struct Case {
        bool pingPong;
        std::vector<int> indices;
    };
    // Traced from index 0 with three waypoints: ping-pong goes 0→1→2, spends one decision at 2
    // turning round, then 1, 0, one decision turning again, then 1 and 2. The loop goes from 2
    // straight back to 0.
    const Case cases[] = {
        // The ends are held once while the direction turns.
        {true, {1, 2, 2, 1, 0, 0, 1, 2}},
        {false, {1, 2, 0, 1, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pingPong ? "ping-pong" : "loop");
        reboot();
        AnimalAIScript& ai = onPath(c.pingPong);
        std::vector<int> seen;
        for (std::size_t i = 0; i < c.indices.size(); ++i)
            seen.push_back(arriveAndDecide(ai));
        EXPECT_EQ(seen, c.indices);
    }
}

TEST_F(AnimalBrainWaypoints, WaypointCountsAsReachedWithinTwoMetres) {
    struct Case {
        float offset;
        int index;
    };
    for (const Case c : {Case{2.0f, 1}, Case{2.01f, 0}}) {
        SCOPED_TRACE(c.offset);
        reboot();
        AnimalAIScript& ai = onPath(false);
        // The offset is along z, across the path, so the distance to waypoint 0 is the offset
        // itself: 2.0 m counts as reached and the index moves to 1, while 2.01 m keeps it at 0.
        ai.transform().setPosition({0, 0, c.offset});
        step();
        EXPECT_EQ(ai.activeWaypointIndex, c.index);
        // The goal is the active waypoint at the animal's own height.
        EXPECT_EQ(ai.targetPosition, Vec3(c.index * 10.0f, 0, 0));
        EXPECT_EQ(ai.state, 2);
        // Fleeing along a path leaves no pause, which is why the path tests get a new decision on
        // each step.
        EXPECT_EQ(ai.timethink, 0.0f);
    }
}

// Without the flee flag, reaching a waypoint has no effect by itself. The distance is looked at
// when the pause has run out, so the animal may stand on its waypoint for a while before the index
// moves.
TEST_F(AnimalBrainWaypoints, FollowingWithoutFleeingAdvancesOnlyAtDecisions) {
    WaypointsManager& path = waypoints({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    AnimalAIScript& ai = animal();
    ai.WaypointSystem = Ref<WaypointsManager>(path);
    ai.FollowPath();
    ready(ai);
    step();  // first decision, on waypoint 0
    EXPECT_EQ(ai.activeWaypointIndex, 1);
    EXPECT_EQ(ai.state, 0);
    EXPECT_GE(ai.timethink, 1.0f);
    ai.transform().setPosition({10, 0, 0});
    // A pause of 0.5 s outlasts the next 20 steps (0.4 s) and is over within the 10 after them
    // (0.6 s in all).
    ai.timethink = 0.5f;
    step(20);  // 0.4 s: still pausing
    EXPECT_EQ(ai.activeWaypointIndex, 1);
    step(10);
    EXPECT_EQ(ai.activeWaypointIndex, 2);
}

// useWaypointSystem alone, without FollowWaypointSystem, picks a waypoint at random for each
// decision and leaves activeWaypointIndex alone. The heights 1, 2 and 3 identify which waypoint
// was drawn.
TEST_F(AnimalBrainWaypoints, RandomWaypointGoalsComeFromTheWholeList) {
    WaypointsManager& path = waypoints({{0, 1, 0}, {10, 2, 0}, {20, 3, 0}});
    AnimalAIScript& ai = animal();
    ai.WaypointSystem = Ref<WaypointsManager>(path);
    ai.useWaypointSystem = true;
    ready(ai);
    std::set<float> heights;
    int walks = 0;
    for (int i = 0; i < 200; ++i) {
        ai.timethink = 0;
        step();
        const Vec3 goal = ai.targetPosition;
        // The full position of a waypoint: its own height, not the animal's.
        ASSERT_TRUE(goal == Vec3(0, 1, 0) || goal == Vec3(10, 2, 0) || goal == Vec3(20, 3, 0));
        heights.insert(goal.y);
        ASSERT_EQ(ai.activeWaypointIndex, 0);
        walks += ai.state == 0;
    }
    // With 200 draws from three waypoints, missing one by chance is practically impossible, so a
    // smaller set means that part of the list is never chosen.
    EXPECT_EQ(heights.size(), 3u);
    EXPECT_GT(walks, 60);
    EXPECT_LT(walks, 140);
}

// ---- target search ----

class AnimalBrainSearch : public AnimalAIFixture {};

// The search does not look for the nearest object. It goes through the tags in order and the
// objects of each tag in order, and each one that qualifies replaces the one before.
TEST_F(AnimalBrainSearch, LastQualifyingObjectOfTheLastTagWins) {
    struct Case {
        const char* label;
        std::vector<std::string> tags;
        bool rush;
        float detect;
        const char* expected;  // nullptr: no target
    };
    // Player is 12 m away, A 20 m, B 25 m and C 400 m. At 30 m the choice passes from Player to A
    // to B; at 15 m only Player qualifies; with Rush the distance is ignored and C, the last,
    // remains. An unknown tag stops the search before later tags are looked at.
    const Case cases[] = {
        {"both tags qualify", {"Player", "Nonaggressive"}, false, 30, "B"},
        {"only the player is near enough", {"Player", "Nonaggressive"}, false, 15, "Player"},
        {"rush takes the last at any distance", {"Player", "Nonaggressive"}, true, 30, "C"},
        {"tags searched the other way round", {"Nonaggressive", "Player"}, false, 30, "Player"},
        {"an unknown tag ends the search", {"Ghost", "Player"}, false, 30, nullptr},
        {"nothing near enough", {"Player", "Nonaggressive"}, false, 10, nullptr},
        // Exactly at the detection distance is not closer than it.
        {"strictly closer", {"Player"}, false, 12, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        reboot();
        TargetRegistry::enable();
        tagged("Player", "Player", {12, 0, 0});
        tagged("A", "Nonaggressive", {0, 0, 20});
        tagged("B", "Nonaggressive", {0, 0, -25});
        tagged("C", "Nonaggressive", {400, 0, 0});
        AnimalAIScript& ai = animal();
        ai.DoNotAttackAnyOne = false;
        ai.TargetTag = c.tags;
        ai.Rush = c.rush;
        ai.DetectDistance = c.detect;
        ready(ai);
        step();
        if (c.expected) {
            ASSERT_TRUE(ai.Target);
            EXPECT_EQ(ai.Target->name(), c.expected);
        } else {
            EXPECT_FALSE(ai.Target);
        }
    }
}

// With many objects the answer must still follow list order. At 25.01 m both Mid and Edge are in
// reach and Edge wins because it is listed later, although Mid is nearer. At 24.99 m Edge drops
// out and Mid remains.
TEST_F(AnimalBrainSearch, AWholeHerdIsSearchedByPlaceWithTheSameAnswer) {
    struct Case {
        float detect;
        const char* expected;  // nullptr: no target
    };
    // Sixty prey far off, two of them near: "Mid" 10 m away earlier in the list, "Edge"
    // 25 m away later. The searcher is tagged like its prey and listed last.
    const Case cases[] = {{25.01f, "Edge"}, {24.99f, "Mid"}, {10.01f, "Mid"}, {9.99f, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detect);
        reboot();
        TargetRegistry::enable();
        for (int i = 0; i < 60; ++i) {
            const bool mid = i == 20, edge = i == 40;
            const Vec3 at = mid ? Vec3(0, 0, 10) : edge ? Vec3(0, 0, -25) : Vec3(500 + i, 0, 0);
            tagged(mid ? "Mid" : edge ? "Edge" : "Far", "Nonaggressive", at);
        }
        AnimalAIScript& ai = animal();
        // Tagged after the herd and at distance zero from itself, the searcher would win each case
        // if it were not left out.
        ai.gameObject().setTag("Nonaggressive");
        ai.DoNotAttackAnyOne = false;
        ai.TargetTag = {"Nonaggressive"};
        ai.DetectDistance = c.detect;
        ready(ai);
        step();
        if (c.expected) {
            ASSERT_TRUE(ai.Target);
            EXPECT_EQ(ai.Target->name(), c.expected);
        } else {
            EXPECT_FALSE(ai.Target);
        }
    }
}

// The positions used by the search must not go stale: after five steps without a target, one
// animal is moved from 307 m to 29 m, inside the 30 m limit, and the very next step has to find
// it.
TEST_F(AnimalBrainSearch, AHerdSearchSeesPreyThatWalkedIntoReach) {
    TargetRegistry::enable();
    std::vector<GameObject*> herd;
    for (int i = 0; i < 60; ++i)
        herd.push_back(&tagged("Prey", "Nonaggressive", {300.0f + float(i), 0, 0}));
    AnimalAIScript& ai = animal();
    ai.DoNotAttackAnyOne = false;
    ai.TargetTag = {"Nonaggressive"};
    ai.DetectDistance = 30;
    ready(ai);
    step(5);
    EXPECT_FALSE(ai.Target);
    herd[7]->transform().setPosition({0, 0, 29});
    step();
    EXPECT_EQ(ai.Target.get(), herd[7]);
}

// Both objects are 2 m away and Rush lifts the distance limit, but DoNotAttackAnyOne keeps its
// default here and the search is not run at all.
TEST_F(AnimalBrainSearch, NoSearchWhileDoNotAttackAnyOne) {
    TargetRegistry::enable();
    tagged("Player", "Player", {2, 0, 0});
    tagged("Prey", "Nonaggressive", {0, 0, 2});
    AnimalAIScript& ai = animal();
    ai.Rush = true;  // has no effect without the search
    ready(ai);
    step(100);
    EXPECT_FALSE(ai.Target);
}

// The registry is deliberately not enabled. The search then has nothing to go through and ends
// without a target, even with a player 2 m away.
TEST_F(AnimalBrainSearch, NoRegistryNoTarget) {
    tagged("Player", "Player", {2, 0, 0});
    AnimalAIScript& ai = animal();
    ai.DoNotAttackAnyOne = false;
    ready(ai);
    step(10);
    EXPECT_FALSE(ai.Target);
}

// Finding and engaging take two steps. The step that finds the prey only stores it, so Rush is
// still off; the following step sets Rush and, at 5 m, bites.
TEST_F(AnimalBrainSearch, FoundTargetIsEngagedAtOnce) {
    TargetRegistry::enable();
    GameObject& near = tagged("Near", "Nonaggressive", {0, 0, 5});
    AnimalAIScript& ai = animal();
    ai.DoNotAttackAnyOne = false;
    ai.TargetTag = {"Nonaggressive"};
    ready(ai);
    step();
    EXPECT_EQ(ai.Target.get(), &near);
    EXPECT_FALSE(ai.Rush);
    step();
    EXPECT_TRUE(ai.Rush);
    EXPECT_TRUE(animatorOf(ai).getTrigger("Attack"));
}

// ---- navigation ----

class AnimalBrainNavigation : public AnimalAIFixture {
protected:
    // An animal at the origin walking path, its next thought far off: only the walk to
    // the active waypoint moves it.
    AnimalAIScript& roamer(WaypointsManager& path) {
        AnimalAIScript& ai = animal("Animal", {0, 0, 0}, {.controller = true, .agent = true});
        ai.WaypointSystem = Ref<WaypointsManager>(path);
        ready(ai);
        // State and timer are set after ready(), otherwise the first decision could choose
        // thinking or another goal. A pause of 100 s outlasts the tests that use this helper.
        ai.state = 0;
        ai.timethink = 100;
        return ai;
    }
};

TEST_F(AnimalBrainNavigation, RoamingAgentHeadsForTheActiveWaypoint) {
    bakedGround();
    WaypointsManager& path = waypoints({{8, 3, 4}, {-8, 0, -8}});
    AnimalAIScript& ai = animal("Animal", {0, 0, 0}, {.controller = true, .agent = true});
    ai.WaypointSystem = Ref<WaypointsManager>(path);
    ai.WalkSpeed = 2;
    // Differs from WalkSpeed so that the agent's speed shows which of the two a roaming animal
    // uses.
    ai.Speed = 5;
    ready(ai);
    ai.state = 0;
    ai.timethink = 100;
    step();
    NavMeshAgent& agent = *ai.getComponent<NavMeshAgent>();
    ASSERT_TRUE(agent.isOnNavMesh());
    EXPECT_LT(flat(agent.destination(), {8, 0, 4}), 0.2f);
    EXPECT_FLOAT_EQ(agent.speed, 2.0f);
    step(400);  // 8 s at 2 m/s covers the 9 m
    EXPECT_LT(flat(ai.transform().position(), {8, 0, 4}), 0.5f);
    EXPECT_NEAR(animatorOf(ai).getFloat("MoveVelocity"), glm::length(agent.velocity()), 0.3f);
}

// A roaming agent keeps the settled active waypoint's place for 8 steps, so a waypoint
// moved afterwards is followed on the 8th step after the last read, not before; a new
// index, or a container that still settles, is read at once.
struct WaypointMoveCase {
    const char* name;
    // True makes the test set the container's once flag before its first step, which stands for a
    // list whose waypoints may still move.
    bool settling;
    int stepsAfterMove;
    bool followsMove;
};

class AnimalBrainWaypointGoal : public AnimalBrainNavigation,
                                public ::testing::WithParamInterface<WaypointMoveCase> {};

// The first step reads the place (8, 4). After the move to (-4, 6), seven further steps still head
// for the old place and the eighth reads the new one. With a settling container the new place is
// read in the very next step.
TEST_P(AnimalBrainWaypointGoal, MovedWaypointIsFollowedWithinEightSteps) {
    const WaypointMoveCase& c = GetParam();
    bakedGround();
    WaypointsManager& path = waypoints({{8, 0, 4}, {-8, 0, -8}});
    AnimalAIScript& ai = roamer(path);
    if (c.settling) path.once = true;
    step();
    NavMeshAgent& agent = *ai.getComponent<NavMeshAgent>();
    ASSERT_TRUE(agent.isOnNavMesh());
    ASSERT_LT(flat(agent.destination(), {8, 0, 4}), 0.2f);
    path.waypointAt(0)->transform().setPosition({-4, 0, 6});
    step(c.stepsAfterMove);
    const Vec3 expected = c.followsMove ? Vec3(-4, 0, 6) : Vec3(8, 0, 4);
    EXPECT_LT(flat(agent.destination(), expected), 0.2f);
}

// The lambda turns the name field into part of the test name, so each name has to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(AnimalBrainNavigation, AnimalBrainWaypointGoal,
                         ::testing::Values(WaypointMoveCase{"SettledSevenSteps", false, 7, false},
                                           WaypointMoveCase{"SettledEightSteps", false, 8, true},
                                           WaypointMoveCase{"SettlingOneStep", true, 1, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// The kept place belongs to one index. Changing the index only one step after the last read must
// not leave the agent heading for the old waypoint until the eight steps are over.
TEST_F(AnimalBrainNavigation, NewActiveWaypointIsHeadedForAtOnce) {
    bakedGround();
    WaypointsManager& path = waypoints({{8, 0, 4}, {-8, 0, -8}});
    AnimalAIScript& ai = roamer(path);
    step();
    NavMeshAgent& agent = *ai.getComponent<NavMeshAgent>();
    ASSERT_LT(flat(agent.destination(), {8, 0, 4}), 0.2f);
    ai.activeWaypointIndex = 1;
    step();
    EXPECT_LT(flat(agent.destination(), {-8, 0, -8}), 0.2f);
    // The container gone: no goal, and the walk to the last one goes on.
    DestroyImmediate(path.gameObject());
    // Ten steps are more than the eight for which a place is kept, so the animal has had to look
    // for the missing container at least once and has left the agent's destination as it was.
    step(10);
    EXPECT_LT(flat(agent.destination(), {-8, 0, -8}), 0.2f);
    EXPECT_FALSE(ai.WaypointSystem);
}

TEST_F(AnimalBrainNavigation, ChasingAgentRunsAtSpeedToTheTarget) {
    bakedGround();
    GameObject& prey = tagged("Prey", "Nonaggressive", {12, 0, 6});
    AnimalAIScript& ai = animal("Animal", {0, 0, 0}, {.controller = true, .agent = true});
    ai.Speed = 5;
    // At the default of 10 m the animal would stop to bite after about 3.4 m of the 13.4 m to the
    // prey. With 1.5 m it has to run about 11.9 m, which the 151 steps at 5 m/s (15 m) allow.
    ai.AttackDistance = 1.5f;
    ready(ai);
    ai.Target = Ref<GameObject>(prey);
    step();
    NavMeshAgent& agent = *ai.getComponent<NavMeshAgent>();
    EXPECT_LT(flat(agent.destination(), {12, 0, 6}), 0.2f);
    EXPECT_FLOAT_EQ(agent.speed, 5.0f);
    step(50);
    EXPECT_GT(animatorOf(ai).getFloat("MoveVelocity"), 3.0f);
    step(100);
    EXPECT_LT(flat(ai.transform().position(), {12, 0, 6}), 1.6f);
    EXPECT_GT(ai.Attacktemp, 0.0f);
}

// An agent that is not on the mesh cannot move the animal, so the character controller takes over
// with the same speed: one second at 4 m/s, less the first steps of steering.
TEST_F(AnimalBrainNavigation, OffTheMeshTheControllerCarriesTheAnimal) {
    bakedGround();  // 40 m square; the animal stands far outside it on the infinite plane
    GameObject& prey = tagged("Prey", "Nonaggressive", {130, 0, 100});
    AnimalAIScript& ai = animal("Animal", {100, 0, 100}, {.controller = true, .agent = true});
    ai.Speed = 4;
    ready(ai);
    ai.Target = Ref<GameObject>(prey);
    const Vec3 start = ai.transform().position();
    step(50);
    EXPECT_FALSE(ai.getComponent<NavMeshAgent>()->isOnNavMesh());
    const float moved = ai.transform().position().x - start.x;
    EXPECT_GT(moved, 3.0f);
    EXPECT_LT(moved, 4.01f);
}

TEST_F(AnimalBrainNavigation, FleeingOnTheControllerMovesTwiceAStep) {
    ground();
    AnimalAIScript& ai = animal("Animal", {0, 0, 0}, {.controller = true});
    ai.Speed = 2;
    ai.RunAwayWithWaypoints = true;
    ready(ai);
    // This step takes the first flee decision. The goal, timer and direction are set only
    // afterwards, so the decision cannot overwrite them.
    step();
    ai.targetPosition = {0, 0, 50};
    ai.timethink = 100;  // keep this goal
    // Already pointing at the goal, so no distance is lost to steering: 2 m/s for 1 s, applied
    // twice a step, gives 4 m.
    ai.moveDirection = {0, 0, 1};
    const Vec3 start = ai.transform().position();
    step(50);  // 1 s: once in the flee step and once in the movement output
    const float moved = ai.transform().position().z - start.z;
    EXPECT_GT(moved, 3.8f);
    EXPECT_LT(moved, 4.01f);
}

// ---- bad data ----

class AnimalBrainBadData : public AnimalAIFixture {};

// Each value is set before the first step, which checks the tuning. A value that cannot be used is
// replaced by the field's default and reported once; a usable one is kept without a warning.
TEST_F(AnimalBrainBadData, UnusableTuningFallsBackWithOneWarningEach) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* field;
        float AnimalAIScript::*member;
        float given;
        float used;
        int warnings;
    };
    // Not all bad values end at the default: a detection distance of -30 becomes 30, but 1e9 is
    // cut to the upper limit of 100000. A Slip of 0 and a negative PatolDistance are valid and
    // stay as given.
    const Case cases[] = {
        {"WalkSpeed", &AnimalAIScript::WalkSpeed, nan, 3.0f, 1},
        {"Speed", &AnimalAIScript::Speed, -4.0f, 3.0f, 1},
        {"AttackDistance", &AnimalAIScript::AttackDistance, inf, 10.0f, 1},
        // A spawn record's whole-metre detection distance, damaged.
        {"DetectDistance", &AnimalAIScript::DetectDistance, -30.0f, 30.0f, 1},
        {"DetectDistance", &AnimalAIScript::DetectDistance, 1e9f, 100000.0f, 1},
        {"AttackDelay", &AnimalAIScript::AttackDelay, -0.5f, 0.5f, 1},
        // The patrol square's half-width is a size whatever its sign: kept as given.
        {"PatolDistance", &AnimalAIScript::PatolDistance, -50.0f, -50.0f, 0},
        {"PatolDistance", &AnimalAIScript::PatolDistance, nan, 200.0f, 1},
        {"Slip", &AnimalAIScript::Slip, 0.0f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.given));
        reboot();
        AnimalAIScript& ai = animal();
        ai.*c.member = c.given;
        step();
        EXPECT_FLOAT_EQ(ai.*c.member, c.used);
        // The total and the count for this field must agree, so a warning about some other field
        // would fail the case as well.
        EXPECT_EQ(log.count(LogLevel::Warning), c.warnings);
        EXPECT_EQ(log.count(LogLevel::Warning, std::string("AnimalAIScript: ") + c.field + " of"),
                  c.warnings);
    }
}

TEST_F(AnimalBrainBadData, DamagedWalkingSpeedIsWhatRoamingUses) {
    AnimalAIScript& ai = animal();
    ai.WalkSpeed = std::numeric_limits<float>::quiet_NaN();
    step();
    // Shows the order inside start: WalkSpeed has to be repaired before it is copied. A copy taken
    // earlier would still be NaN, which compares equal to nothing.
    EXPECT_FLOAT_EQ(ai.movingSpeed, 3.0f);
}

// Bounds given as 8 and 2 are used as 2 and 8, with one warning, so that pauses are still drawn
// from a proper range.
TEST_F(AnimalBrainBadData, SwappedPauseBoundsAreSwappedBack) {
    AnimalAIScript& ai = animal();
    ai.AiDelayMin = 8;
    ai.AiDelayMax = 2;
    ready(ai);
    EXPECT_EQ(log.count(LogLevel::Warning, "AiDelayMin"), 1);
    for (int i = 0; i < 50; ++i) {
        ai.timethink = 0;
        step();
        ASSERT_GE(ai.timethink, 2.0f);
        ASSERT_LE(ai.timethink, 8.0f);
    }
}

TEST_F(AnimalBrainBadData, EmptyWaypointListKeepsTheGoalWithOneWarning) {
    WaypointsManager& path = waypoints({});
    AnimalAIScript& ai = animal();
    ai.WaypointSystem = Ref<WaypointsManager>(path);
    ai.FollowThePathAndRunAway();
    ready(ai);
    // Set after ready() so that the check can tell a kept goal from one reset to zero.
    ai.targetPosition = {5, 0, 5};
    // Fleeing on a path decides on each step, so the empty list is met about 30 times, yet only
    // one warning may be logged.
    step(30);
    EXPECT_EQ(ai.targetPosition, Vec3(5, 0, 5));
    EXPECT_EQ(ai.state, 2);
    EXPECT_EQ(ai.activeWaypointIndex, 0);
    EXPECT_EQ(log.count(LogLevel::Warning, "lists no waypoints"), 1);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(AnimalBrainBadData, IndexPastAShrunkenListStartsThePathAgain) {
    WaypointsManager& path = waypoints({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    AnimalAIScript& ai = animal();
    ai.WaypointSystem = Ref<WaypointsManager>(path);
    ai.FollowThePathAndRunAway();
    ai.ReverseFromLastIndex = true;
    ready(ai);
    // Index 2 is valid for the three waypoints listed now and falls outside once the list has
    // shrunk to one. The reverse flag is set too, because starting again must also restore the
    // forward direction.
    ai.activeWaypointIndex = 2;
    ai.GoingInReverse = true;
    // Two waypoints switched off and the list rebuilt: one left.
    path.transform().child(1).gameObject().setActive(false);
    path.transform().child(2).gameObject().setActive(false);
    path.rebuild();
    ASSERT_EQ(path.waypoints.size(), 1u);
    // 30 m from the remaining waypoint, far beyond the 2 m that count as reached, so the index 0
    // below comes from the restart and not from an ordinary move along the path.
    ai.transform().setPosition({30, 0, 0});
    step();
    EXPECT_EQ(ai.activeWaypointIndex, 0);
    EXPECT_FALSE(ai.GoingInReverse);
    EXPECT_EQ(ai.targetPosition, Vec3(0, 0, 0));
    EXPECT_EQ(log.count(LogLevel::Warning, "outside its container"), 1);
    step(10);
    EXPECT_EQ(log.count(LogLevel::Warning, "outside its container"), 1);
}

// The hunter is at distance zero from itself and listed after the prey, so by the rule that the
// last one wins it would choose itself unless the search skips it.
TEST_F(AnimalBrainBadData, NeverTakesItselfAsTarget) {
    TargetRegistry::enable();
    tagged("Prey", "Nonaggressive", {0, 0, 8});
    AnimalAIScript& ai = animal("Hunter", {0, 0, 0});
    ai.gameObject().setTag("Nonaggressive");  // listed after the prey
    ai.DoNotAttackAnyOne = false;
    ai.TargetTag = {"Nonaggressive"};
    ready(ai);
    step();
    ASSERT_TRUE(ai.Target);
    EXPECT_EQ(ai.Target->name(), "Prey");
}

}  // namespace
}  // namespace wh::test
