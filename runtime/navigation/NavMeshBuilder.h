#pragma once
// Bakes a triangle soup into a Detour navigation mesh (Recast's voxel pipeline:
// rasterise, filter, erode by the agent radius, regions, contours, polygons,
// height detail). Triangles marked as obstacles block the space they fill but are
// never walked on, so a box standing on a walkable plane cuts a hole (grown by the
// agent radius) out of it.
//
// A grid wider than tileCells is cut into square tiles baked one by one, each with
// a border of cells borrowed from its neighbours so erosion and regions agree at
// the seams; Detour links the tiles' touching edges, so paths cross them freely.
// Tiles keep every step's memory small, and each tile rasterises only the
// triangles that touch it.
#include <DetourNavMesh.h>

#include <memory>
#include <vector>

#include "platform/engine/math.h"

namespace wh {

/// World-space triangles to bake, each marked walkable or obstacle-only.
struct NavGeometry {
    /// x, y, z per vertex, world metres.
    std::vector<float> vertices;
    /// Three vertex indices per triangle, counter-clockwise seen from the side walked on.
    std::vector<int> indices;
    /// One flag per triangle: 1 may be walked on (when not too steep), 0 only blocks.
    std::vector<unsigned char> walkable;

    /// Adds one triangle, counter-clockwise seen from above for a floor.
    void addTriangle(Vec3 a, Vec3 b, Vec3 c, bool walkableSurface);
    /// Adds a horizontal rectangle at height y spanning [minX, maxX] x [minZ, maxZ].
    void addFloor(float minX, float minZ, float maxX, float maxZ, float y, bool walkableSurface);
    /// Adds the 12 triangles of a box of size (metres) around center, placed by toWorld.
    void addBox(const Mat4& toWorld, Vec3 center, Vec3 size, bool walkableSurface);
    /// Appends every triangle of other.
    void append(const NavGeometry& other);
    int triangleCount() const { return int(walkable.size()); }
    bool empty() const { return walkable.empty(); }
    bool operator==(const NavGeometry&) const = default;
};

/// How the mesh is baked for a standard agent.
struct NavBuildSettings {
    /// Horizontal voxel size, metres; grown for large worlds so a side has at most maxCells.
    float cellSize = 0.3f;
    /// Vertical voxel size, metres.
    float cellHeight = 0.1f;
    /// Longest side of the voxel grid, cells (bounds memory and bake time).
    int maxCells = 1024;
    /// Clearance kept from walls and obstacles, metres.
    float agentRadius = 0.4f;
    /// Head room needed, metres.
    float agentHeight = 2.0f;
    /// Highest step walked up or down, metres.
    float agentMaxClimb = 0.5f;
    /// Steepest walkable slope, degrees.
    float agentMaxSlope = 45.0f;
    /// Side of one tile, cells (usually 64..256); a grid no wider than this is one tile.
    /// 0 always bakes a single tile.
    int tileCells = 128;
    bool operator==(const NavBuildSettings&) const = default;
};

struct DetourMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using DetourMeshPtr = std::unique_ptr<dtNavMesh, DetourMeshDeleter>;

/// The outcome of a bake before it becomes a mesh: the mesh's tile grid and each
/// non-empty tile's Detour data (what a cache keeps and copies).
struct BakedTiles {
    /// Origin, tile size and tile/polygon limits of the mesh.
    dtNavMeshParams params{};
    /// Detour tile data, one blob per tile with walkable polygons.
    std::vector<std::vector<unsigned char>> tiles;
    bool empty() const { return tiles.empty(); }
};

/// Bakes geometry into tiles; empty when nothing walkable comes out of it (no error).
BakedTiles bakeNavTiles(const NavGeometry& geometry, const NavBuildSettings& settings);
/// A mesh holding copies of the baked tiles; nullptr when there are none or Detour refuses them.
DetourMeshPtr makeNavMesh(const BakedTiles& baked);
/// Bakes geometry; nullptr when nothing walkable comes out of it (no error).
DetourMeshPtr buildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings);

}  // namespace wh
