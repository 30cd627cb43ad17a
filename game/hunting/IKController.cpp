/*
 * Copies a target object's position and rotation to the animator's right-hand goal on each IK
 * callback, at full weight, and leaves the hand alone when either reference is empty.
 */
#include "game/hunting/IKController.h"

namespace wh {

void IKController::onStart() {
    animator = getComponent<Animator>();
}

void IKController::onAnimatorIK(int /*layer*/) {
    Animator* anim = animator.get();
    GameObject* target = rightHandTarget.get();
    if (!anim || !target) return;
    anim->setIKPositionWeight(AvatarIKGoal::RightHand, 1);
    anim->setIKRotationWeight(AvatarIKGoal::RightHand, 1);
    anim->setIKPosition(AvatarIKGoal::RightHand, target->transform().position());
    anim->setIKRotation(AvatarIKGoal::RightHand, target->transform().rotation());
}

}  // namespace wh
