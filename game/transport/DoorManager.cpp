/*
 * Caches its own object's animator at start, then mirrors trigger entry and exit into that
 * animator's bool; without an animator both events do nothing.
 */
#include "game/transport/DoorManager.h"

#include "platform/physics.h"

namespace wh {

void DoorManager::onStart() {
    animator_ = getComponent<Animator>();
}

void DoorManager::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != targetTag) return;
    if (Animator* a = animator_.get()) a->setBool("openDoor", true);
}

void DoorManager::onTriggerExit(Collider& other) {
    if (other.gameObject().tag() != targetTag) return;
    if (Animator* a = animator_.get()) a->setBool("openDoor", false);
}

}  // namespace wh
