/*
 * Checks that the position of a hand target reaches the animator's right-hand IK goal when the IK
 * pass runs, and that the goal stays at the origin without a target.
 */
#include "game/hunting/IKController.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

class HandIK : public TestWorld {};

TEST_F(HandIK, PinsTheRightHandToItsTarget) {
    boot();
    GameObject& hunter = CreateObject("Hunter");
    Animator& animator = hunter.addComponent<Animator>();
    auto& ik = hunter.addComponent<IKController>();
    GameObject& grip = CreateObject("Grip");
    grip.transform().setPosition(Vec3{0.3f, 1.4f, 0.5f});
    ik.rightHandTarget = grip;
    frames(1);
    // The pass is called directly here, after one frame has gone by with the target already
    // assigned.
    ik.onAnimatorIK(0);
    EXPECT_NEAR(
        glm::length(animator.getIKPosition(AvatarIKGoal::RightHand) - Vec3{0.3f, 1.4f, 0.5f}), 0.0f,
        1e-5f);
}

TEST_F(HandIK, WithoutATargetNothingIsSet) {
    boot();
    GameObject& hunter = CreateObject("Hunter");
    Animator& animator = hunter.addComponent<Animator>();
    auto& ik = hunter.addComponent<IKController>();
    frames(1);
    ik.onAnimatorIK(0);
    EXPECT_NEAR(glm::length(animator.getIKPosition(AvatarIKGoal::RightHand)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace wh::test
