#pragma once
// The head hit zone: like a body zone, with a larger multiplier; it registers itself
// on the animal's health component so the death sequence removes it too.
#include <vector>

#include "platform/engine.h"
#include "platform/rifle_kit.h"

namespace wh {

class DamageManager;
class AnimalAIScript;
class LevelTargetManager;
class MasterController;

class Hit_Head : public BulletHitReceiver {
    WH_COMPONENT(Hit_Head)
public:
    Hit_Head() { Suffix = 1; }

    /// Hit points dealt per bullet damage point (3 for a head).
    float DamageMult = 3.0f;
    /// The animal's health; found in the zone's root when left empty.
    Ref<DamageManager> damageManager;
    /// The animal's AI, when its health component's object carries one.
    Ref<AnimalAIScript> animalScriptInstance;
    /// The player's transform object, taken from the level controller at start.
    Ref<GameObject> Player;
    /// The open-world level manager on the level controller's object when the scene runs
    /// an open-world level.
    Ref<Component> openWorldInstance;
    /// The mission component, stored at start.
    Ref<LevelTargetManager> levelManager;
    /// The level controller, stored at start.
    Ref<MasterController> masterController;

    /// Registers on the health component, then deals damage as a body zone does.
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

}  // namespace wh
