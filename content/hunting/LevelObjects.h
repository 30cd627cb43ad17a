#pragma once
// Turns a row of the hunting table into the scene's inactive level object: the mission
// sheet, the organized spawner with one configuration per herd, the herd's spawn points
// (each with the settings record of the herd's mood), the level's waypoint path, the
// hunter's stand and stance, and the intro cameras.
//
// Object names under "Level N": "Stand", "Herd i" > "Point j", "Intro i", and on wave
// levels "Wave i" > "Spot k" (one spot per species slot k).
#include <array>

#include "content/hunting/HuntingLevels.h"
#include "platform/engine.h"

namespace wh {
class FirstPersonBody;
class AnimalBehaviour;
}  // namespace wh

namespace wh::content::hunting {

/// What every level object points at.
struct LevelWiring {
    /// The hunter rig and its body.
    Ref<GameObject> player;
    Ref<FirstPersonBody> body;
    /// The species templates, by objective slot.
    std::array<Ref<GameObject>, kSpeciesCount> species;
};

/// Fills record with the settings of mood (health and detect distance from herd).
void ApplyMood(AnimalBehaviour& record, const Herd& herd);

/// Builds the inactive level object of level number (1-based) from row.
GameObject& BuildLevelObject(int number, const HuntingLevel& row, const LevelWiring& wiring);

}  // namespace wh::content::hunting
