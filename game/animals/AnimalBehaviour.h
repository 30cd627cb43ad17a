#pragma once
// The settings record placed on a spawn point. A spawner that creates an animal at
// the point copies (a subset of) these fields onto the new animal's AnimalAIScript
// in the same frame, before the animal starts; the animal checks the values it
// receives when it starts, so a bad record is caught in one place.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace wh {

class AnimalAIScript;

class AnimalBehaviour : public Component {
    WH_COMPONENT(AnimalBehaviour)
public:
    AnimalBehaviour() = default;

    /// The point is taken (read by the wandering spawner); set in scene data.
    bool thisIsAccopied = false;
    /// Feeds AnimalAIScript::AggressiveAnimal.
    bool AggressiveAnimal = false;
    /// Feeds AnimalAIScript::TargetTag: tags hunted, in search order (empty by default).
    std::vector<std::string> targetTags;
    /// Feeds AnimalAIScript::Rush: the search accepts objects at any distance.
    bool Rush = false;
    /// Feeds AnimalAIScript::DetectDistance, metres (usually 10..60).
    int DetectDistance = 30;
    /// Feeds AnimalAIScript::TargetLayer (bit i = layer i); no behaviour reads it.
    std::uint32_t TargetLayer = 0;
    /// Feeds AnimalAIScript::StandStillAndIdle.
    bool standStillAndIdle = false;
    /// Feeds AnimalAIScript::useWaypointSystem.
    bool UseWaypointSystem = false;
    /// Feeds AnimalAIScript::FollowWaypointSystem.
    bool FollowWaypointSystem = false;
    /// Feeds AnimalAIScript::RunAwayWithWaypoints.
    bool RunAwayWithWaypoint = false;
    /// Feeds AnimalAIScript::LeaveEveryThingAndAttack.
    bool LeaveEveryThingAndAttack = false;
    /// Feeds AnimalAIScript::DoNotAttackAnyOne.
    bool DonotAttackAnyone = true;
    /// Switches the animal's outline highlight on or off.
    bool EnableOutLine = false;
    /// Feeds AnimalAIScript::EatingFood.
    bool EatFood = false;
    /// Feeds AnimalAIScript::ReverseFromLastIndex (ping-pong along the path).
    bool EnimalCanGoInReverse = false;
    /// Hit points given to the animal's DamageManager (usually 50..300).
    int Health = 50;

    /// Copies the targeting and movement settings every spawner passes on (aggression, target
    /// tags and layer, rush, stand still, the waypoint modes, charge, no-attack) onto ai.
    void CopyMovementAndTargeting(AnimalAIScript& ai) const;

    void describe(std::vector<std::string>& lines) const override;
};

}  // namespace wh
