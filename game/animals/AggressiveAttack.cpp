/*
 * Deals 10 damage to a "food" object on layer 8 entering the trigger, if it has a DamageManager.
 */
#include "game/animals/AggressiveAttack.h"

#include "game/hunting/DamageManager.h"

namespace wh {

void AggressiveAttack::onTriggerEnter(Collider& other) {
    GameObject& prey = other.gameObject();
    if (prey.layer() != 8 || prey.tag() != "food") return;
    if (DamageManager* health = prey.getComponent<DamageManager>()) health->ApplyDamage(10);
}

}  // namespace wh
