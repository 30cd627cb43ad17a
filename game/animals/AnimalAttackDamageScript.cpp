#include "game/animals/AnimalAttackDamageScript.h"

#include "game/hunting/DamageManager.h"
#include "platform/physics.h"

namespace wh {

void AnimalAttackDamageScript::onPhysicsStep() {
    RaycastHit hit;
    if (!Physics::raycast(transform().position(), transform().forward(), hit, 10.0f)) return;
    const Collider* target = hit.collider.get();
    if (!target) return;
    if (DamageManager* health = target->gameObject().getComponent<DamageManager>())
        health->ApplyDamage(10);
}

}  // namespace wh
