#pragma once
// The hunted species as templates built from primitives, one per objective slot:
// buffalo, cheetah, dromedary, gazelle, giraffe, hyena, tiger, gorilla, velociraptor,
// triceratops, tyrannosaurus and the velociraptor variant. Each template is an
// inactive tree a spawner copies; it carries the animal AI with its species name, an
// Animator whose parameters the desktop poser reads, a navigation agent, a capsule
// character controller, an audio source, the health component and hit zones on its
// parts (layer 12, head suffix 1, body 0, front legs 2, back legs 3, rear 4).
//
// The animal's own capsule sits on the "Ignore Raycast" layer so bullets and sight
// tests pass through it to the hit zones inside; the zones are plain (non-trigger)
// colliders under the animal, which the navigation bake leaves out. Predators also
// carry a creature damage dealer and a sensor on a child at their jaws, switched off
// by their death animation so a corpse never bites.
#include <array>
#include <string_view>

#include "platform/engine.h"

namespace wh::content::animals {

/// The hunted species, in objective-slot order (slot = int value).
enum class HuntingSpecies : int {
    Buffalo = 0,
    Cheetah = 1,
    Dromedary = 2,
    Gazelle = 3,
    Giraffe = 4,
    Hyena = 5,
    Tiger = 6,
    Gorilla = 7,
    Velociraptor = 8,
    Triceratops = 9,
    Tyrannosaurus = 10,
    VelociraptorSV = 11,
};

/// Number of hunted species (objective slots 0..11).
inline constexpr int kHuntingSpeciesCount = 12;

/// Layer of every hit zone: the animated gun's sight test looks for it.
inline constexpr int kHitZoneLayer = 12;
/// Layer of the animal's own capsule: rays of bullets and sight tests skip it.
inline constexpr int kAnimalBodyLayer = 2;
/// Tag of prey animals, which predators hunt.
inline constexpr const char* kPreyTag = "Nonaggressive";
/// Name of the predators' child at the jaws (creature damage dealer and sensor).
inline constexpr const char* kJawsName = "Jaws";

/// What a species is in play: one row per species.
struct SpeciesStats {
    HuntingSpecies kind;
    /// The AI's Animal_Name, exact: the death sequence maps it to the mission count.
    const char* animalName;
    /// Hit points of the health component (a spawn point's health may replace them).
    int hp;
    /// Base score of a kill.
    int giveScore;
    /// Roaming and fleeing/chasing speeds, metres per second.
    float walkSpeed, runSpeed;
    /// Reach of a bite, metres: at or within it the animal bites instead of chasing.
    float attackDistance;
    /// Radius of the capsule and the navigation agent, metres (0.3..1.6).
    float radius;
    /// Height of the capsule, metres (the head may rise above it).
    float height;
    /// Hunts the player and prey, and carries the creature damage pieces.
    bool predator;
};

/// Every species, in objective-slot order.
const std::array<SpeciesStats, kHuntingSpeciesCount>& AllSpeciesStats();
/// The row of kind (the buffalo's, with one warning, for a value out of range).
const SpeciesStats& StatsOf(HuntingSpecies kind);
/// Objective slot 0..11 of an Animal_Name (compared exactly), or -1 for any other name.
int SpeciesSlot(std::string_view animalName);

/// The template of kind, named by its Animal_Name ("Buffalo", "TyannosaurusRex", ...).
/// A value out of range logs one warning and builds a buffalo. Build it once per scene.
GameObject& MakeHuntingSpecies(HuntingSpecies kind);

}  // namespace wh::content::animals
