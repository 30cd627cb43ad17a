/*
 * Start fills in the two references and adds one listener to each of the animal's four events, so
 * every raise leads straight to a parameter on the animator. The ids returned by subscribing are
 * kept so that destruction can take the same listeners off again.
 */
#include "game/animals/AnimalAnimationController.h"

namespace wh {

// The ids stay 0: they name the source's listeners, and a copy holding them could remove those
// subscriptions when destroyed.
AnimalAnimationController::AnimalAnimationController(const AnimalAnimationController& other)
    : Component(other), animator(other.animator), animalController(other.animalController) {}

void AnimalAnimationController::onStart() {
    // A reference that is already set is kept; only an empty one is looked up.
    if (!animator) animator = getComponent<Animator>();
    if (!animalController) animalController = getComponent<AnimalController>();
    if (!animator || !animalController) {
        Log::error("AnimalAnimationController: Animator or AnimalController not found on " +
                   gameObject().path());
        return;
    }
    AnimalController& animal = *animalController;
    // Owned by this component, so a listener left behind by a destroyed one is skipped.
    const RefBase owner(handle());
    moveId_ = animal.OnMove.AddListener(
        [this](float speed) {
            if (Animator* a = animator.get()) a->setFloat("MoveSpeed", speed);
        },
        owner);
    jumpId_ = animal.OnJump.AddListener(
        [this] {
            if (Animator* a = animator.get()) a->setTrigger("Jump");
        },
        owner);
    dieId_ = animal.OnDie.AddListener(
        [this] {
            if (Animator* a = animator.get()) a->setTrigger("Die");
        },
        owner);
    attackId_ = animal.OnAttack.AddListener(
        [this] {
            if (Animator* a = animator.get()) a->setTrigger("Attack");
        },
        owner);
}

void AnimalAnimationController::onDestroy() {
    unsubscribe();
}

void AnimalAnimationController::unsubscribe() {
    AnimalController* animal = animalController.get();
    if (!animal) return;
    animal->OnMove.RemoveListener(moveId_);
    animal->OnJump.RemoveListener(jumpId_);
    animal->OnDie.RemoveListener(dieId_);
    animal->OnAttack.RemoveListener(attackId_);
    // Event ids start at 1, so 0 matches no listener and a repeated call removes nothing.
    moveId_ = jumpId_ = dieId_ = attackId_ = 0;
}

}  // namespace wh
