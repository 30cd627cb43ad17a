/*
 * Feeds an animal through its controller and checks what reaches its Animator: OnMove sets the
 * MoveSpeed float, while OnJump, OnDie and OnAttack each set one trigger. The fixture's helper can
 * leave out the Animator or the AnimalController, which gives the failure cases. At least one step
 * must run before an event is raised or listeners are counted, because the component subscribes
 * once frames run.
 */
#include "game/animals/AnimalAnimationController.h"

#include "game/animals/AnimalsFixture.h"

namespace wh::test {
namespace {

class AnimalAnimation : public AnimalsFixture {
protected:
    GameObject& animal(bool withAnimator, bool withController) {
        GameObject& o = walker("Animal", {0, 0, 0});
        if (withController) o.addComponent<AnimalController>();
        if (withAnimator)
            o.addComponent<Animator>(parameters({"MoveSpeed"}, {"Jump", "Die", "Attack"}));
        o.addComponent<AnimalAnimationController>();
        return o;
    }
};

TEST_F(AnimalAnimation, MoveSpeedFollowsTheWalkAndStaysWhenInactive) {
    ground();
    GameObject& o = animal(true, true);
    Animator& animator = *o.getComponent<Animator>();
    input().setAxis("Vertical", 0.5f);
    step(3);
    EXPECT_FLOAT_EQ(animator.getFloat("MoveSpeed"), 3);
    input().feedKey(KeyCode::LeftShift, true);
    step(2);
    // Shift lifts the reported speed from 3 to 5, which gives the inactive phase below a value
    // that differs from both 0 and the plain walk.
    EXPECT_FLOAT_EQ(animator.getFloat("MoveSpeed"), 5);
    // An inactive animal raises nothing, so the last value stays.
    o.getComponent<AnimalController>()->isActiveMehtod(false);
    input().setAxis("Vertical", 0);
    step(3);
    EXPECT_FLOAT_EQ(animator.getFloat("MoveSpeed"), 5);
}

TEST_F(AnimalAnimation, EventsSetTheirTriggers) {
    GameObject& o = animal(true, true);
    step();
    AnimalController& a = *o.getComponent<AnimalController>();
    Animator& animator = *o.getComponent<Animator>();
    struct Case {
        AnimalEvent<>* event;
        const char* trigger;
    };
    for (const Case c :
         {Case{&a.OnJump, "Jump"}, Case{&a.OnDie, "Die"}, Case{&a.OnAttack, "Attack"}}) {
        SCOPED_TRACE(c.trigger);
        // A trigger stays set until something clears it, so Jump from the first case would still
        // read true in the Die case without this reset.
        for (const char* t : {"Jump", "Die", "Attack"})
            animator.resetTrigger(t);
        c.event->Invoke();
        for (const char* t : {"Jump", "Die", "Attack"})
            EXPECT_EQ(animator.getTrigger(t), std::string(t) == c.trigger) << t;
    }
}

TEST_F(AnimalAnimation, MissingPieceLogsOneErrorAndSubscribesNothing) {
    struct Case {
        bool animator;
        bool controller;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << c.animator << c.controller);
        reboot();
        GameObject& o = animal(c.animator, c.controller);
        // Two steps, so that an error logged on every frame would count 2 and fail.
        step(2);
        EXPECT_EQ(log.count(LogLevel::Error, "Animator or AnimalController not found on Animal"),
                  1);
        // Only the first case has a controller to inspect; in the second the pointer is null.
        if (AnimalController* a = o.getComponent<AnimalController>()) {
            EXPECT_EQ(a->OnMove.listenerCount(), 0);
            EXPECT_EQ(a->OnJump.listenerCount(), 0);
        }
    }
}

TEST_F(AnimalAnimation, DestroyedListenerUnsubscribesAll) {
    GameObject& o = animal(true, true);
    step();
    AnimalController& a = *o.getComponent<AnimalController>();
    EXPECT_EQ(a.OnMove.listenerCount(), 1);
    EXPECT_EQ(a.OnJump.listenerCount(), 1);
    // The step after this call lets the removal run before the listener counts are read.
    Destroy(*o.getComponent<AnimalAnimationController>());
    step();
    EXPECT_EQ(a.OnMove.listenerCount(), 0);
    EXPECT_EQ(a.OnJump.listenerCount(), 0);
    EXPECT_EQ(a.OnDie.listenerCount(), 0);
    EXPECT_EQ(a.OnAttack.listenerCount(), 0);
    // The Animator is still there, so an unset trigger shows that nothing carries the event to it
    // any more.
    a.OnJump.Invoke();
    EXPECT_FALSE(o.getComponent<Animator>()->getTrigger("Jump"));
}

}  // namespace
}  // namespace wh::test
