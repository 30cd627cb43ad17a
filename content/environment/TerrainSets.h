#pragma once
// The environment scene's three terrain sets. Each is a flat walkable ground with
// hills, rocks and trees (cacti in the desert) around a clear square at the origin
// where the level layouts stand, and solid edges where the ground ends (MapEdges).
// All three share one obstacle layout, so the navigation mesh and the trucks'
// collisions are the same whichever set shows.
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/render.h"

namespace wh::content::environment {

/// Half the side of the flat, obstacle-free square around the origin, metres.
inline constexpr float kClearHalfSize = 170.0f;
/// Half the side of the ground (visual and navigation), metres.
inline constexpr float kGroundHalfSize = 360.0f;

/// A round open patch kept free of obstacles for each set's pond (water, ice or
/// drifting sand), metres.
inline constexpr Vec3 kPondCentre{-265.0f, 0.0f, 255.0f};
inline constexpr float kPondRadius = 45.0f;

/// Colours and shapes that tell one terrain set from another.
struct TerrainLook {
    std::string name;
    Color ground;
    Color hill;
    Color rock;
    Color trunk;
    Color crown;
    /// Snow on the crowns and hill tops; clear for none.
    Color cap = Color::clear();
    /// Trees are cacti (one green column with arms) instead of trunk and crown.
    bool cacti = false;
};

/// One obstacle of the shared layout; position on the ground, metres.
struct Placement {
    enum class Kind { Hill, Rock, Tree } kind;
    Vec3 position;
    /// Hill dome radius, rock edge or tree height, metres.
    float size;
    /// Turn about the vertical, degrees.
    float yaw;
};

/// The shared layout: the same list on every call, all outside the clear square.
const std::vector<Placement>& layout();

/// Most optional shrubs a terrain set places (at vegetation density 1).
inline constexpr int kMaxShrubs = 160;

/// Optional shrubs placed at a vegetation density share 0..1 (out of range is clamped,
/// a value that is not a number places none and logs a warning).
int shrubCount(float vegetationDensity);

/// Builds a terrain set as a root object named look.name, active, with the optional
/// shrubs of vegetationDensity (0..1; negative: the current quality preset's share).
GameObject& buildTerrainSet(const TerrainLook& look, float vegetationDensity = -1.0f);

/// The looks of the forest, snowy and desert sets.
TerrainLook forestLook();
TerrainLook snowyLook();
TerrainLook desertLook();

}  // namespace wh::content::environment
