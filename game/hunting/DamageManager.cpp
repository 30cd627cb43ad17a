#include "game/hunting/DamageManager.h"

#include <string>

#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/visual_extras.h"

namespace wh {

bool DamageManager::bulletDamage(int damage, Vec3 velosity, Ref<GameObject> hit, float distance) {
    hitvelocity = velosity;
    hitobject = std::move(hit);
    SendNamedMessage(gameObject(), "OnHit");
    distancedamage = distance;
    hp -= damage;
    return hp <= 0;
}

bool DamageManager::ApplyDamage(int damage, Vec3 velosity, Ref<GameObject> hit, float distance) {
    if (Rescue) return false;
    if (hp <= 0) return true;
    return bulletDamage(damage, velosity, std::move(hit), distance);
}

bool DamageManager::ApplyDamage(int damage, Vec3 velosity, Ref<GameObject> hit, float distance,
                                int suffix) {
    if (Rescue) return false;
    if (hp <= 0) return true;
    deadsuffix = suffix;
    return bulletDamage(damage, velosity, std::move(hit), distance);
}

bool DamageManager::ApplyDamage(int damage) {
    SendNamedMessage(gameObject(), "OnHit");
    hp -= damage;
    if (hp > 0) return false;
    // Whoever struck before, a creature's blow that leaves no hit points makes the
    // kill the creature's: it earns no score.
    KilledByAI = true;
    return true;
}

bool DamageManager::ApplyDamage(int damage, int /*attackedByAI*/) {
    return ApplyDamage(damage);
}

void DamageManager::onStart() {
    once = true;
}

void DamageManager::onUpdate() {
    // 1 hit point already counts as dead, so a hit that leaves exactly 1 still kills
    // in the same frame.
    if (hp <= 1) Dead(deadsuffix);
}

void DamageManager::Dead(int suffix) {
    if (IsPlayer) {
        playerDeath();
    } else {
        animalDeath(suffix);
    }
}

void DamageManager::AfterDead(int /*suffix*/) {
    if (MinimapIcon* icon = getComponent<MinimapIcon>()) icon->removeIcon();
    // Disabled, the per-frame test stops: an animal's death runs once.
    setEnabled(false);
}

void DamageManager::animalDeath(int suffix) {
    AfterDead(suffix);
    if (!once) return;
    once = false;
    if (Animator* animator = getComponent<Animator>()) animator->setTrigger("Dead");
    Destroy(gameObject(), 5.0f);
}

void DamageManager::playerDeath() {
    // The player's component stays enabled, so this is reached every frame after death.
    if (!once) return;
    if (!deadbody.empty()) placeDeadBody();
    once = false;
}

void DamageManager::placeDeadBody() {
    const GameObject* body = deadbody[Random::Range(0, int(deadbody.size()))].get();
    if (!body) {
        Log::warning("DamageManager: empty dead-body template on " + gameObject().path());
        return;
    }
    Transform& self = transform();
    GameObject& copy = Instantiate(*body, self.position(), self.rotation());
    CopyTransformsRecurse(self, copy.transform());
    Destroy(copy, DeadBodyLifeTime);
}

void DamageManager::CopyTransformsRecurse(Transform& src, Transform& dst) {
    dst.setPositionAndRotation(src.position(), src.rotation());
    // A snapshot: moving effects under dst adds children while we walk them.
    const std::vector<Transform*> children = dst.children();
    for (Transform* child : children) {
        Transform* match = nullptr;
        for (Transform* candidate : src.children())
            if (candidate->gameObject().name() == child->gameObject().name()) match = candidate;
        if (!match) continue;
        // Effects such as blood travel with the body to the copy.
        if (Transform* fx = src.find("FX")) fx->setParent(&dst, true);
        CopyTransformsRecurse(*match, *child);
    }
    const GameObject* shotPart = hitobject.get();
    if (shotPart && shotPart->name() == dst.gameObject().name()) {
        // The part that was shot flies on in the bullet's direction.
        if (Rigidbody* rb = dst.gameObject().getComponent<Rigidbody>()) rb->addImpulse(hitvelocity);
    }
}

void DamageManager::PlayerDead() {}

void DamageManager::AfterDeathUpdateValues() {}

void DamageManager::describe(std::vector<std::string>& lines) const {
    lines.push_back("hp: " + std::to_string(hp));
    lines.push_back("IsPlayer: " + std::to_string(IsPlayer));
    lines.push_back("KilledByAI: " + std::to_string(KilledByAI));
    lines.push_back("once: " + std::to_string(once));
}

}  // namespace wh
