#pragma once
// A body hit zone (body, legs, rear): a collider's bullet receiver on an animal's bone.
//
// Design note: the zone turns the bullet's damage into hit points with its own
// multiplier and hands them to the animal's DamageManager with its suffix, the push
// and the shot distance. Every half second it decides whether a bullet striking it
// earns the rifle's bullet-time shot: only while the mission is down to its last
// target and the zone is more than 50 m from the player. The animal's DamageManager
// runs that check for all of its zones; a zone without one runs its own routine.
#include <vector>

#include "platform/engine.h"
#include "platform/rifle_kit.h"

namespace wh {

class DamageManager;
class AnimalAIScript;
class LevelTargetManager;
class MasterController;

class Hit_Body : public BulletHitReceiver {
    WH_COMPONENT(Hit_Body)
public:
    Hit_Body() = default;

    /// Hit points dealt per bullet damage point (1 body; legs often less).
    float DamageMult = 1.0f;
    /// The animal's health; found in the zone's root when left empty.
    Ref<DamageManager> damageManager;
    /// The player's transform object, taken from the level controller at start.
    Ref<GameObject> Player;
    /// The open-world level manager on the level controller's object when the scene runs
    /// an open-world level.
    Ref<Component> openWorldInstance;
    /// The animal's AI, when its health component's object carries one.
    Ref<AnimalAIScript> animalScriptInstance;

    /// The bullet form of DamageManager::ApplyDamage with this zone's suffix, then the
    /// kit's impact sound and effects.
    void OnHit(const RaycastHit& hit, const Bullet& bullet) override;
    /// The half-second last-target check (also callable directly).
    void IfLastTargetRemaing();
    /// The same check as the animal's health runs it for its adopted zones (it keeps track
    /// of the flag itself); IfLastTargetRemaing also tells the health the flag may have
    /// changed behind its back.
    void lastTargetCheck();
    /// Runs the last-target check in a routine of this zone's own: for a zone whose health
    /// component does not run it (see DamageManager::adoptZoneCheck).
    void startLastTargetCheck();

    void onStart() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    Routine lastTargetLoop();
};

namespace hitzone {
/// Seconds of scaled time between two last-target checks of a zone.
inline constexpr float kLastTargetCheckSeconds = 0.5f;
/// A zone farther than this from the player, metres, earns the bullet-time shot.
inline constexpr float kBulletTimeMinDistance = 50.0f;
/// Hit points of one bullet on a zone: truncates multiplier × damage toward zero, clamped to the
/// int range (a non-finite product deals 0).
int zoneDamage(float multiplier, int damage);
/// A bullet's strike on a zone: its damage × the zone's multiplier, the push and the shot
/// distance handed to the animal's health (when it has one) with the zone's suffix.
void dealBulletDamage(BulletHitReceiver& zone, DamageManager* health, float multiplier,
                      const RaycastHit& hit, const Bullet& bullet);
/// The links a zone takes when it starts (both kinds): its health component when scene data
/// left it empty, the player, the open-world manager, and the animal's AI.
void linkZone(BulletHitReceiver& zone, Ref<DamageManager>& health, Ref<GameObject>& player,
              Ref<Component>& openWorld, Ref<AnimalAIScript>& ai);
/// The first DamageManager in the zone's root object or its children, or nullptr.
DamageManager* findDamageManager(const Component& zone);
/// The open-world level manager on the controller's object, or nullptr.
Component* findOpenWorldManager(const MasterController& controller);
/// The mission is down to its last target and the zone is over 50 m from the player.
bool lastTargetFarAway(const Component& zone, const LevelTargetManager* mission,
                       const GameObject* player);
}  // namespace hitzone

}  // namespace wh
