/*
 * Checks the delay, waits it out, then frees the chosen object from its parent and schedules its
 * removal.
 */
#include "game/presentation/DetachAfterTime.h"

#include <cmath>

#include "platform/physics.h"

namespace wh {

void DetachAfterTime::onStart() {
    float delay = detachDelay;
    // NaN, infinite and negative delays all become 2 seconds; 0 is kept.
    if (!std::isfinite(delay) || delay < 0.0f) {
        Log::warning(gameObject().path() + ": DetachAfterTime detachDelay " +
                     std::to_string(delay) + " is out of range, using 2");
        delay = 2.0f;
    }
    CallAfter("DetachTransform", delay, [this] { DetachTransform(); });
}

void DetachAfterTime::DetachTransform() {
    GameObject* detached = transformToDetach.get();
    if (!detached) return;
    // An object that is already a root gets no body here but is still removed.
    if (detached->transform().parent()) {
        detached->transform().setParent(nullptr);
        if (!detached->getComponent<Rigidbody>()) detached->addComponent<Rigidbody>();
    }
    Destroy(*detached, 1.0f);
}

}  // namespace wh
