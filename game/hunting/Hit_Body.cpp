/*
 * Turns a bullet strike on an animal's collider into damage and decides when such a strike may
 * earn the bullet-time shot. The hitzone functions hold the work shared with the head zone;
 * linkZone has to run first, because the damage and the last-target check both use the references
 * it fills. A strike goes from OnHit through dealBulletDamage to the health component, while the
 * check runs separately on a timer.
 */
#include "game/hunting/Hit_Body.h"

#include <climits>
#include <cmath>
#include <string>
#include <string_view>

#include "game/animals/AnimalAIScript.h"
#include "game/hunting/DamageManager.h"
#include "game/hunting/LevelTargetManager.h"
#include "game/hunting/MasterController.h"
#include "game/hunting/Openworld_LevelManager.h"

namespace wh {

namespace hitzone {

int zoneDamage(float multiplier, int damage) {
    const double product = double(multiplier) * double(float(damage));
    // Tested first because a NaN would slip past both range comparisons; an infinite multiplier
    // also ends here and deals 0, not INT_MAX.
    if (!std::isfinite(product)) return 0;
    if (product >= double(INT_MAX)) return INT_MAX;
    if (product <= double(INT_MIN)) return INT_MIN;
    // The product is taken in single precision, as the zone's multiplier is, then cut
    // toward zero: 1.5 × 25 deals 37.
    return int(std::trunc(multiplier * float(damage)));
}

void dealBulletDamage(BulletHitReceiver& zone, DamageManager* health, float multiplier,
                      const RaycastHit& hit, const Bullet& bullet) {
    if (!health) return;
    const float distance = glm::length(hit.point - bullet.pointShoot);
    const int damage = zoneDamage(multiplier, bullet.Damage);
    const Vec3 push = bullet.forward() * float(bullet.HitForce);
    health->ApplyDamage(damage, push, Ref<GameObject>(zone.gameObject()), distance, zone.Suffix);
}

void linkZone(BulletHitReceiver& zone, Ref<DamageManager>& health, Ref<GameObject>& player,
              Ref<Component>& openWorld, Ref<AnimalAIScript>& ai) {
    if (!health) health = findDamageManager(zone);
    zone.HasAction = false;
    if (MasterController* controller = MasterController::Instance->get()) {
        if (controller->Player) player = controller->Player;
        if (Component* manager = findOpenWorldManager(*controller))
            openWorld = Ref<Component>(manager);
    }
    // Has to follow the health lookup above, because the AI is read from the health component's
    // object; without health, ai keeps what it had.
    if (DamageManager* h = health.get())
        if (AnimalAIScript* brain = h->getComponent<AnimalAIScript>()) ai = brain;
}

// Climbs to the topmost ancestor and searches down from there, so an animal placed under a shared
// parent has that parent's whole tree searched and could get another animal's health.
DamageManager* findDamageManager(const Component& zone) {
    Transform* root = &zone.transform();
    while (root->parent())
        root = root->parent();
    return root->gameObject().getComponentInChildren<DamageManager>(true);
}

Component* findOpenWorldManager(const MasterController& controller) {
    return controller.getComponent<Openworld_LevelManager>();
}

bool lastTargetFarAway(const Component& zone, const LevelTargetManager* mission,
                       const GameObject* player) {
    if (!mission || !player) return false;
    // A count of 1 or less passes, and the distance comparison below is strict, so a zone at
    // exactly 50 m does not qualify.
    if (mission->TotalTarget_ToAchive > 1) return false;
    return glm::length(zone.transform().position() - player->transform().position()) >
           kBulletTimeMinDistance;
}

}  // namespace hitzone

void Hit_Body::onStart() {
    hitzone::linkZone(*this, damageManager, Player, openWorldInstance, animalScriptInstance);
    // The animal's health runs the check of all its zones from its per-frame test: a
    // routine per zone was most of what a large herd's zones cost.
    DamageManager* health = damageManager.get();
    if (!health || !health->adoptZoneCheck(*this)) startLastTargetCheck();
}

void Hit_Body::startLastTargetCheck() {
    StartRoutine(lastTargetLoop());
}

Routine Hit_Body::lastTargetLoop() {
    for (;;) {
        // The wait comes before the check, so this routine's first result arrives half a second
        // after it starts.
        co_await waitSeconds(hitzone::kLastTargetCheckSeconds);
        lastTargetCheck();
    }
}

void Hit_Body::IfLastTargetRemaing() {
    lastTargetCheck();
    if (DamageManager* health = damageManager.get()) health->zoneActionsChanged();
}

void Hit_Body::lastTargetCheck() {
    const LevelTargetManager* mission = LevelTargetManager::instance->get();
    const bool far = hitzone::lastTargetFarAway(*this, mission, Player.get());
    // Outside the open world the flag is rewritten on every check, so it drops again once the
    // player comes within 50 m.
    if (!openWorldInstance) {
        HasAction = far;
        return;
    }
    // Open world: only target animals earn the shot, and the AI knows which it is.
    if (far)
        if (AnimalAIScript* ai = animalScriptInstance.get()) ai->EnableActionOnTargetAnimal();
}

void Hit_Body::OnHit(const RaycastHit& hit, const Bullet& bullet) {
    hitzone::dealBulletDamage(*this, damageManager.get(), DamageMult, hit, bullet);
    // The sound and the base receiver's handling run even when the zone has no health component to
    // damage.
    AddAudio(hit.point);
    BulletHitReceiver::OnHit(hit, bullet);
}

void Hit_Body::describe(std::vector<std::string>& lines) const {
    lines.push_back("Suffix: " + std::to_string(Suffix));
    lines.push_back("DamageMult: " + std::to_string(DamageMult));
    lines.push_back("HasAction: " + std::to_string(HasAction));
}

}  // namespace wh
