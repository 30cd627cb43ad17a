#include "content/vehicles/RearGate.h"

namespace wh::content::vehicles {

void RearGate::onLateUpdate() {
    const Animator* a = animator.get();
    if (!a) return;
    const bool open = a->getBool("OpenDoor");
    if (GameObject* closed = closedGate.get(); closed && closed->activeSelf() == open)
        closed->setActive(!open);
    if (GameObject* lowered = openGate.get(); lowered && lowered->activeSelf() != open)
        lowered->setActive(open);
}

}  // namespace wh::content::vehicles
