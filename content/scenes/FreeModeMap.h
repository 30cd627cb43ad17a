#pragma once
// The free-mode map laid on the shared environment's flat ground: a ring road with
// a cross through the middle, crates, barriers and rock piles in the blocks between
// the roads, and the spawn points of the truck and the animal. Everything stays
// inside the environment's clear square, so the terrain sets' hills and trees never
// overlap it.
//
// Design note: the map is three tables (roads, obstacles, spawn points) turned into
// objects by one builder, so the tests can check the layout itself (spawn points on
// roads and clear of obstacles) without building a scene.
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/render.h"

namespace wh::content::freemode {

/// A straight road: a flat strip drawn just above the ground (no collider: the
/// environment's ground carries the trucks). Centre and size on the ground, metres.
struct Road {
    std::string name;
    Vec2 centre;
    /// Extent along x and along z, metres.
    Vec2 size;
};

/// A static obstacle the truck collides with.
struct Obstacle {
    enum class Shape { Box, Rock } shape;
    std::string name;
    /// Centre of its footprint on the ground, metres (y is always 0 here).
    Vec3 position;
    /// Box edge lengths (x, y, z) in metres; a rock is a sphere of diameter size.x
    /// sunk so a third of it shows.
    Vec3 size;
    /// Turn about the vertical, degrees.
    float yaw;
    Color color;
};

/// A spawn point: where a player object appears and which way it faces.
struct SpawnSpot {
    std::string name;
    /// Metres; y is the height the object is placed at (it settles onto the ground).
    Vec3 position;
    /// Facing, degrees about y (0 looks along +z).
    float yaw;
};

/// The roads, the same list on every call.
const std::vector<Road>& roads();
/// The obstacles, the same list on every call.
const std::vector<Obstacle>& obstacles();
/// The truck's candidate spawn points in draw order. The draw never picks the last
/// entry, so it is a spare placed like the others.
const std::vector<SpawnSpot>& truckSpawns();
/// Where the animal is placed when it is asked for by its own spawn point.
const SpawnSpot& animalSpawn();

/// Radius in metres of the ground circle an obstacle covers, whatever its turn.
float footprintRadius(const Obstacle& obstacle);

/// What buildMap made: the map root and the spawn point objects.
struct BuiltMap {
    Ref<GameObject> root;
    std::vector<Ref<GameObject>> truckSpawns;
    Ref<GameObject> animalSpawn;
};

/// Builds the map into the scene being built, under a root named "FreeModeMap".
BuiltMap buildMap();

}  // namespace wh::content::freemode
