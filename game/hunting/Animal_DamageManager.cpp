/*
 * Takes hits, remembers the last bullet's details and replaces the object with a posed dead body
 * once its hit points are gone. The damage calls only lower the points and report the result; the
 * next update notices the death and runs it. The caller can therefore still use the object after a
 * killing hit returns true.
 */
#include "game/hunting/Animal_DamageManager.h"

#include <climits>
#include <string>

#include "game/hunting/DamageManager.h"
#include "platform/physics.h"
#include "platform/rifle_kit.h"

namespace wh {

namespace {

// The subtraction is done in 64 bits and then clamped. For example, -2000000000 minus 1000000000
// stops at INT_MIN instead of overflowing, which is undefined for int.
int lowered(int hp, int damage) {
    const long long v = (long long)hp - damage;
    return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : int(v);
}

}  // namespace

void Animal_DamageManager::AfterDead(int /*suffix*/) {}

bool Animal_DamageManager::ApplyDamage(int damage, Vec3 velosity, Ref<GameObject> hit,
                                       float distance) {
    if (hp <= 0) return true;
    hitvelocity = velosity;
    hitobject = std::move(hit);
    SendNamedMessage(gameObject(), "OnHit");
    distancedamage = distance;
    hp = lowered(hp, damage);
    return hp <= 0;
}

bool Animal_DamageManager::ApplyDamage(int damage, Vec3 velosity, Ref<GameObject> hit,
                                       float distance, int suffix) {
    // Tested before the suffix is stored, so a late hit on a dead object cannot replace the suffix
    // of the killing one.
    if (hp <= 0) return true;
    deadsuffix = suffix;
    return ApplyDamage(damage, velosity, std::move(hit), distance);
}

// Leaves the bullet details untouched, so a death from plain damage poses the body with the push
// and part of the last bullet hit, if there was one.
bool Animal_DamageManager::ApplyDamage(int damage) {
    if (hp <= 0) return true;
    SendNamedMessage(gameObject(), "OnHit");
    hp = lowered(hp, damage);
    return hp <= 0;
}

void Animal_DamageManager::onUpdate() {
    if (hp <= 0) Dead(deadsuffix);
}

void Animal_DamageManager::Dead(int suffix) {
    // The object is deactivated below, so this runs once; the flag guards a reactivation
    // within the last second.
    if (!once) return;
    once = false;
    if (!deadbody.empty()) {
        const GameObject* body = deadbody[Random::Range(0, int(deadbody.size()))].get();
        if (body) {
            Transform& self = transform();
            GameObject& copy = Instantiate(*body, self.position(), self.rotation());
            // Done while this object still stands in place, since its position, rotation and child
            // parts are the source of the pose.
            DamageManager::PoseDeadBody(self, copy.transform(), hitobject.get(), hitvelocity);
            Destroy(copy, DeadBodyLifeTime);
        } else {
            Log::warning("Animal_DamageManager: empty dead-body template on " +
                         gameObject().path());
        }
    }
    Destroy(gameObject(), 1.0f);
    gameObject().setActive(false);
    if (!IsPlayer) AfterDead(suffix);
}

void Animal_DamageManager::describe(std::vector<std::string>& lines) const {
    lines.push_back("hp: " + std::to_string(hp));
    lines.push_back("once: " + std::to_string(once));
}

}  // namespace wh
