#pragma once
// The ten transport levels as a table: where the truck and the animal start, which
// animal, who moves first, the rear door at start, the pickup and delivery points, the
// checkpoint chain and the time limit, plus the briefing text of each.
#include <array>
#include <vector>

#include "content/animals/AnimalTemplates.h"
#include "platform/engine.h"

namespace wh::content::levels {

/// A point on the ground plane with a heading.
struct Spot {
    /// World metres (the level root sits at the origin).
    float x = 0, z = 0;
    /// Degrees about y (0 faces +z).
    float yaw = 0;
};

/// One transport level.
struct TransportLevel {
    /// Seconds on the clock at load.
    float timeLimit;
    animals::PlayerAnimal animal;
    /// True: the animal walks into the trailer first; false: the truck drives to the
    /// animal's pickup first (door closed), parks, then the animal walks in.
    bool animalFirst;
    /// Truck spawn.
    Spot truck;
    /// Pickup point the truck parks at in truck-first levels (unused otherwise).
    Spot pickup;
    /// Delivery point.
    Spot delivery;
    /// Drive-through checkpoints in order (empty: none).
    std::vector<Spot> checkpoints;
    /// Release the animal and hand it the controls at the delivery point.
    bool releaseAtDelivery;
    const char* briefing;
    /// Controls at start: 0 as the last spawned player says (the animal), 1 truck,
    /// 2 animal.
    int startControls = 0;
    /// Rear door at start: 0 left as built (closed), 1 opened, 2 closed.
    int doorAtStart = 0;
};

/// Number of transport levels.
inline constexpr int kLevelCount = 10;

/// The level table, by level index 0..9.
const std::array<TransportLevel, kLevelCount>& Levels();

}  // namespace wh::content::levels
