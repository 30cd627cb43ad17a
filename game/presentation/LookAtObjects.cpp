/*
 * Runs one delayed lookup that links a flock's first child to the head look on this object.
 */
#include "game/presentation/LookAtObjects.h"

namespace wh {

void LookAtObjects::onStart() {
    CallAfter("getBird", 0.5f, [this] { getBird(); });
}

void LookAtObjects::getBird() {
    Flock* flock = BirdFlock.get();
    // Child 0 exists only in a non-empty flock; otherwise bird and the head's target stay
    // unchanged.
    if (!flock || flock->transform().childCount() == 0) return;
    bird = Ref<GameObject>(flock->transform().child(0).gameObject());
    if (HeadLookTarget* head = getComponent<HeadLookTarget>()) head->setTarget(bird);
}

}  // namespace wh
