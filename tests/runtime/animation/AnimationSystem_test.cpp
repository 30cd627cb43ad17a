/*
 * Runs an animator's IK pass through real frames and checks who receives the hook and what becomes
 * of the goals it sets. The fixture puts a throwing hook, a pinning hook and an Animator on one
 * object, and a second pinning hook on an object without an Animator. Tests switch ikPass or the
 * components on and off, step frames, then read call counts from HandPin and weights from the
 * Animator.
 */
#include <stdexcept>

#include "platform/animation.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// Pins the right hand to a target object, the way a gun-holding rig does.
class HandPin : public Component {
    WH_COMPONENT(HandPin)
public:
    Ref<GameObject> target;
    int passes = 0;
    int lastLayer = -1;
    // Counts the call before looking for an Animator or a target, so a hook that reaches the wrong
    // object, or has nothing to pin, still shows up in passes.
    void onAnimatorIK(int layer) override {
        ++passes;
        lastLayer = layer;
        Animator* a = getComponent<Animator>();
        if (!a || !target) return;
        a->setIKPositionWeight(AvatarIKGoal::RightHand, 1);
        a->setIKRotationWeight(AvatarIKGoal::RightHand, 1);
        a->setIKPosition(AvatarIKGoal::RightHand, target->transform().position());
        a->setIKRotation(AvatarIKGoal::RightHand, target->transform().rotation());
        a->setLookAtPosition(target->transform().position());
        a->setLookAtWeight(0.8f);
    }
};

class Thrower : public Component {
    WH_COMPONENT(Thrower)
public:
    void onAnimatorIK(int) override { throw std::runtime_error("bad pose"); }
};

class IKPass : public TestWorld {
protected:
    void SetUp() override {
        boot();
        GameObject& gun = CreateObject("Gun");
        gun.transform().setPosition({0.3f, 1.4f, 0.5f});
        gun.transform().setRotation(math::Euler({0, 30, 0}));
        GameObject& rig = CreateObject("Hunter");
        // The throwing hook shares the rig with HandPin, so every test with the pass on also runs
        // beside a failing hook.
        thrower = &rig.addComponent<Thrower>();
        pin = &rig.addComponent<HandPin>();
        pin->target = gun;
        AnimatorController ctl;
        ctl.addState("Aim");
        animator = &rig.addComponent<Animator>(ctl);
        GameObject& bystander = CreateObject("Bystander");
        other = &bystander.addComponent<HandPin>();
        other->target = gun;
    }
    HandPin* pin = nullptr;
    HandPin* other = nullptr;
    Thrower* thrower = nullptr;
    Animator* animator = nullptr;
};

TEST_F(IKPass, HookRunsOnlyWhilePassIsOn) {
    frames(3);
    EXPECT_EQ(pin->passes, 0);
    EXPECT_FLOAT_EQ(animator->ikGoal(AvatarIKGoal::RightHand).positionWeight, 0);

    animator->ikPass = true;
    frames(3);
    EXPECT_EQ(pin->passes, 3);
    // lastLayer starts at -1, so 0 proves the layer was passed in; the controller sets up no extra
    // layer.
    EXPECT_EQ(pin->lastLayer, 0);
    const IKGoalState& hand = animator->ikGoal(AvatarIKGoal::RightHand);
    EXPECT_FLOAT_EQ(hand.positionWeight, 1);
    EXPECT_FLOAT_EQ(hand.rotationWeight, 1);
    EXPECT_NEAR(glm::length(hand.position - Vec3(0.3f, 1.4f, 0.5f)), 0, 1e-5f);
    EXPECT_NEAR(math::Angle(hand.rotation, math::Euler({0, 30, 0})), 0, 0.01f);
    EXPECT_FLOAT_EQ(animator->lookAt().weight, 0.8f);
    EXPECT_FLOAT_EQ(animator->ikGoal(AvatarIKGoal::LeftFoot).positionWeight, 0);
    EXPECT_EQ(other->passes, 0) << "only the animator's own object gets the pass";

    animator->ikPass = false;
    frames(3);
    EXPECT_EQ(pin->passes, 3);
}

TEST_F(IKPass, ThrowingHookIsLoggedAndOthersStillRun) {
    animator->ikPass = true;
    frames(2);
    EXPECT_EQ(pin->passes, 2);
    // Two frames give two errors: a hook that throws is called again on the next frame, and each
    // failure is logged.
    EXPECT_EQ(log.count(LogLevel::Error, "Thrower.onAnimatorIK failed: bad pose"), 2);
}

TEST_F(IKPass, DisabledComponentAndDisabledAnimatorGetNoPass) {
    animator->ikPass = true;
    pin->setEnabled(false);
    frames(2);
    EXPECT_EQ(pin->passes, 0);
    pin->setEnabled(true);
    animator->setEnabled(false);
    frames(2);
    EXPECT_EQ(pin->passes, 0);
    animator->setEnabled(true);
    frames(1);
    EXPECT_EQ(pin->passes, 1);
}

TEST_F(IKPass, GoalsReleaseWhenNobodySetsThem) {
    animator->ikPass = true;
    frames(1);
    EXPECT_FLOAT_EQ(animator->ikGoal(AvatarIKGoal::RightHand).positionWeight, 1);
    // Without a target the hook returns before setting anything, so the weight of 1 from the
    // previous frame must not carry over.
    pin->target.reset();
    frames(1);
    EXPECT_FLOAT_EQ(animator->ikGoal(AvatarIKGoal::RightHand).positionWeight, 0);
}

}  // namespace
}  // namespace wh::test
