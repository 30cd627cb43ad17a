/*
 * Hands a spawn point's settings to an animal's brain and reports three of its fields as text
 * lines. The copy overwrites the target's values outright, including its whole tag list.
 */
#include "game/animals/AnimalBehaviour.h"

#include "game/animals/AnimalAIScript.h"

namespace wh {

// Detection distance, eating, path reversal and health are not passed on here; a caller needing
// them must copy them itself.
void AnimalBehaviour::CopyMovementAndTargeting(AnimalAIScript& ai) const {
    ai.AggressiveAnimal = AggressiveAnimal;
    ai.TargetTag = targetTags;
    ai.Rush = Rush;
    ai.TargetLayer = TargetLayer;
    ai.StandStillAndIdle = standStillAndIdle;
    ai.useWaypointSystem = UseWaypointSystem;
    ai.FollowWaypointSystem = FollowWaypointSystem;
    ai.RunAwayWithWaypoints = RunAwayWithWaypoint;
    ai.LeaveEveryThingAndAttack = LeaveEveryThingAndAttack;
    ai.DoNotAttackAnyOne = DonotAttackAnyone;
}

void AnimalBehaviour::describe(std::vector<std::string>& lines) const {
    lines.push_back("thisIsAccopied: " + std::to_string(thisIsAccopied));
    lines.push_back("DetectDistance: " + std::to_string(DetectDistance));
    lines.push_back("Health: " + std::to_string(Health));
}

}  // namespace wh
