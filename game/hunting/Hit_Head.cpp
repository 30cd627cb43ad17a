/*
 * Handles bullet strikes on an animal's head through the same hitzone functions as the body zone.
 * At start it fills its references, then leaves the half-second check to the health component or,
 * failing that, to a routine of its own. A strike registers the zone on the health component
 * before dealing damage.
 */
#include "game/hunting/Hit_Head.h"

#include <string>

#include "game/animals/AnimalAIScript.h"
#include "game/hunting/DamageManager.h"
#include "game/hunting/Hit_Body.h"
#include "game/hunting/LevelTargetManager.h"
#include "game/hunting/MasterController.h"

namespace wh {

void Hit_Head::onStart() {
    hitzone::linkZone(*this, damageManager, Player, openWorldInstance, animalScriptInstance);
    masterController = MasterController::Instance->get();
    // Each check reads this stored reference, so a mission component absent at this moment leaves
    // far false until levelManager is set.
    levelManager = LevelTargetManager::instance->get();
    DamageManager* health = damageManager.get();
    if (!health || !health->adoptZoneCheck(*this)) startLastTargetCheck();
}

void Hit_Head::startLastTargetCheck() {
    StartRoutine(lastTargetLoop());
}

Routine Hit_Head::lastTargetLoop() {
    for (;;) {
        co_await waitSeconds(hitzone::kLastTargetCheckSeconds);
        lastTargetCheck();
    }
}

void Hit_Head::IfLastTargetRemaing() {
    lastTargetCheck();
    if (DamageManager* health = damageManager.get()) health->zoneActionsChanged();
}

void Hit_Head::lastTargetCheck() {
    const bool far = hitzone::lastTargetFarAway(*this, levelManager.get(), Player.get());
    if (!openWorldInstance) {
        HasAction = far;
        return;
    }
    if (far)
        if (AnimalAIScript* ai = animalScriptInstance.get()) ai->EnableActionOnTargetAnimal();
}

void Hit_Head::OnHit(const RaycastHit& hit, const Bullet& bullet) {
    DamageManager* health = damageManager.get();
    // The death sequence removes the head zone it finds registered here.
    if (health) health->hit_Head = Ref<Hit_Head>(this);
    // With the default multiplier of 3, a bullet with Damage 25 passes 75 to ApplyDamage.
    // Registering first means the health component already knows this zone when that damage
    // arrives.
    hitzone::dealBulletDamage(*this, health, DamageMult, hit, bullet);
    AddAudio(hit.point);
    BulletHitReceiver::OnHit(hit, bullet);
}

void Hit_Head::describe(std::vector<std::string>& lines) const {
    lines.push_back("Suffix: " + std::to_string(Suffix));
    lines.push_back("DamageMult: " + std::to_string(DamageMult));
    lines.push_back("HasAction: " + std::to_string(HasAction));
}

}  // namespace wh
