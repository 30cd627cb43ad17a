#pragma once
// Solid edges where a map ends: a ring of walls round the square ground, dressed in
// the terrain set's style (a log fence backed by wooded hills in the forest, rock
// walls with snow in the snow set, sandstone cliffs and dunes in the desert). One
// long box collider per side blocks trucks, animals and the walker; the dressing
// only draws.
//
// The colliders are plain solid boxes on the default layer tagged kMapEdgeTag, with
// no Rigidbody: a truck driven into one stops dead, which its impact sound and camera
// shake pick up as a sudden change of velocity like any other crash.
#include "content/environment/TerrainSets.h"
#include "platform/engine.h"

namespace wh::content::environment {

/// Tag of every edge collider (a sound or effect may tell an edge from other obstacles).
inline constexpr const char* kMapEdgeTag = "MapEdge";
/// Distance from the map's centre to the inner face of the edge walls, metres: inside
/// the ground's border, outside every obstacle of the shared layout.
inline constexpr float kEdgeInnerHalfSize = 352.0f;
/// Height and thickness of the edge colliders, metres (taller than any truck or animal).
inline constexpr float kEdgeHeight = 8.0f;
inline constexpr float kEdgeThickness = 6.0f;

/// Builds the four edge walls of a square map of inner half size halfSize metres
/// round the parent's origin, in look's style, under a new child "MapEdges" of parent.
/// A halfSize that is not finite or not in 10..5000 logs a warning and uses
/// kEdgeInnerHalfSize. Returns the "MapEdges" object.
GameObject& buildMapEdges(Transform& parent, const TerrainLook& look,
                          float halfSize = kEdgeInnerHalfSize);

}  // namespace wh::content::environment
