/*
 * Turns loose triangles into a Detour navigation mesh in two stages. bakeNavTiles corrects the
 * settings, fits a voxel grid around the walkable triangles, sorts triangles into tiles and runs
 * Recast on each through bakeTile, giving plain byte blocks plus the mesh parameters. makeNavMesh
 * then loads copies of those blocks into a new dtNavMesh, so one bake can serve several meshes.
 * The NavGeometry methods build the input, whose arrays must stay in step: three floats per
 * vertex, and three indices and one walkable flag per triangle.
 */
#include "runtime/navigation/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log.h"
#include "runtime/navigation/NavigationTypes.h"

namespace wh {

void NavGeometry::addTriangle(Vec3 a, Vec3 b, Vec3 c, bool walkableSurface) {
    // Triangles added here share no vertices: in an empty geometry the first gets indices 0, 1, 2
    // and the second 3, 4, 5.
    int base = int(vertices.size() / 3);
    for (Vec3 v : {a, b, c}) {
        vertices.push_back(v.x);
        vertices.push_back(v.y);
        vertices.push_back(v.z);
    }
    indices.insert(indices.end(), {base, base + 1, base + 2});
    walkable.push_back(walkableSurface ? 1 : 0);
}

void NavGeometry::addFloor(float minX, float minZ, float maxX, float maxZ, float y,
                           bool walkableSurface) {
    // The corners run so that cross(b - a, c - a) points along +y when min is below max on both
    // axes. The slope test in bakeNavTiles depends on that; a floor wound the other way would only
    // block.
    Vec3 a{minX, y, minZ}, b{minX, y, maxZ}, c{maxX, y, maxZ}, d{maxX, y, minZ};
    addTriangle(a, b, c, walkableSurface);
    addTriangle(a, c, d, walkableSurface);
}

void NavGeometry::addBox(const Mat4& toWorld, Vec3 center, Vec3 size, bool walkableSurface) {
    Vec3 h = size * 0.5f;
    auto corner = [&](float sx, float sy, float sz) {
        return Vec3(toWorld * Vec4(center + Vec3(sx * h.x, sy * h.y, sz * h.z), 1.0f));
    };
    Vec3 worldCenter = Vec3(toWorld * Vec4(center, 1.0f));
    // Each face as four corners; the winding is fixed afterwards so that every
    // face turns its front outwards, whatever the transform does to handedness.
    const float f[6][4][3] = {
        {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}},      // top
        {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}},  // bottom
        {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}},  // -z
        {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},      // +z
        {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}},  // -x
        {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}},      // +x
    };
    for (const auto& face : f) {
        Vec3 q[4];
        for (int i = 0; i < 4; ++i)
            q[i] = corner(face[i][0], face[i][1], face[i][2]);
        Vec3 mid = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
        Vec3 n = glm::cross(q[1] - q[0], q[2] - q[0]);
        // A normal that points towards the box centre means the transform mirrors, as a scale of
        // -1 on x does for all six faces. Swapping two opposite corners reverses both triangles of
        // the face; without it the top would face down and fail the slope test.
        if (glm::dot(n, mid - worldCenter) < 0) std::swap(q[1], q[3]);
        addTriangle(q[0], q[1], q[2], walkableSurface);
        addTriangle(q[0], q[2], q[3], walkableSurface);
    }
}

void NavGeometry::append(const NavGeometry& other) {
    // Indices of the other geometry count from its own first vertex, so they shift by the vertices
    // already here: with 6 present, its index 2 becomes 8.
    int base = int(vertices.size() / 3);
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (int i : other.indices)
        indices.push_back(base + i);
    walkable.insert(walkable.end(), other.walkable.begin(), other.walkable.end());
}

void DetourMeshDeleter::operator()(dtNavMesh* mesh) const {
    // This also releases the tile data, because makeNavMesh adds tiles with DT_TILE_FREE_DATA.
    dtFreeNavMesh(mesh);
}

namespace {

// Owns Recast's intermediate results so every exit path frees them.
struct RecastScratch {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~RecastScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

// Settings come from scene code; one that is not a number or far out of range would
// make the voxel grid enormous or empty, so it is brought back to a sane value.
float sane(float value, float lo, float hi, float fallback, const char* name) {
    // Both limits count as valid. Anything else, NaN and infinity included, is replaced by the
    // fallback and not clamped: a cellSize of 20 becomes the default, not 10.
    if (std::isfinite(value) && value >= lo && value <= hi) return value;
    Log::warning(std::string("navigation bake setting ") + name + " = " + std::to_string(value) +
                 " is outside " + std::to_string(lo) + ".." + std::to_string(hi) + "; using " +
                 std::to_string(fallback));
    return fallback;
}

NavBuildSettings checked(const NavBuildSettings& in) {
    // Default-constructed settings supply the fallbacks, so a changed default in the struct takes
    // effect here too.
    const NavBuildSettings d;
    NavBuildSettings s = in;
    s.cellSize = sane(in.cellSize, 0.05f, 10.0f, d.cellSize, "cellSize");
    s.cellHeight = sane(in.cellHeight, 0.01f, 2.0f, d.cellHeight, "cellHeight");
    s.agentRadius = sane(in.agentRadius, 0.0f, 10.0f, d.agentRadius, "agentRadius");
    s.agentHeight = sane(in.agentHeight, 0.1f, 20.0f, d.agentHeight, "agentHeight");
    s.agentMaxClimb = sane(in.agentMaxClimb, 0.0f, 10.0f, d.agentMaxClimb, "agentMaxClimb");
    s.agentMaxSlope = sane(in.agentMaxSlope, 0.0f, 89.0f, d.agentMaxSlope, "agentMaxSlope");
    if (in.maxCells < 16 || in.maxCells > 8192) {
        Log::warning("navigation bake setting maxCells = " + std::to_string(in.maxCells) +
                     " is outside 16..8192; using " + std::to_string(d.maxCells));
        s.maxCells = d.maxCells;
    }
    // Zero is let through because it turns tiling off in bakeNavTiles.
    if (in.tileCells != 0 && (in.tileCells < 16 || in.tileCells > 1024)) {
        Log::warning("navigation bake setting tileCells = " + std::to_string(in.tileCells) +
                     " is neither 0 nor within 16..1024; using " + std::to_string(d.tileCells));
        s.tileCells = d.tileCells;
    }
    return s;
}

const float* vertexOf(const NavGeometry& g, int triangle, int corner) {
    // Two lookups: the index array gives the vertex number, and three times that is the float
    // offset. Triangle 2, corner 1 reads indices[7]. The pointer lasts only until the vertex array
    // next grows.
    return &g.vertices[std::size_t(g.indices[std::size_t(3 * triangle + corner)]) * 3];
}

// What every tile shares: the voxel settings and the whole grid's bounds.
struct Grid {
    rcConfig cfg{};
    int tilesX = 1, tilesZ = 1;
    // Cells of one tile's own area (without its border).
    int tileCells = 0;
};

// One tile's bake, from its triangles to Detour data; empty data when the tile holds
// no walkable polygon. step names the failing step, if any.
std::vector<unsigned char> bakeTile(const NavGeometry& geometry, const std::vector<int>& tris,
                                    const std::vector<unsigned char>& areas, const Grid& grid,
                                    const NavBuildSettings& s, int tx, int tz, const char*& step) {
    // Still null on return means no step failed, even when the data is empty; the caller uses this
    // to tell an empty tile from a failed one.
    step = nullptr;
    rcConfig cfg = grid.cfg;
    const bool tiled = grid.tilesX > 1 || grid.tilesZ > 1;
    if (tiled) {
        // Each tile sees a border of its neighbours' cells: erosion and region growth near
        // the seam then match on both sides, so the two tiles' edges line up.
        cfg.borderSize = cfg.walkableRadius + 3;
        // The border lies on both sides: 64 tile cells with a walkableRadius of 2 give a border of
        // 5 and a field 74 cells wide.
        cfg.width = grid.tileCells + 2 * cfg.borderSize;
        cfg.height = grid.tileCells + 2 * cfg.borderSize;
        const float tileSide = float(grid.tileCells) * cfg.cs;
        const float pad = float(cfg.borderSize) * cfg.cs;
        // Only x and z change per tile. The vertical bounds stay those of the whole grid, so
        // heights quantise alike in neighbouring tiles and their edges can meet.
        cfg.bmin[0] = grid.cfg.bmin[0] + float(tx) * tileSide - pad;
        cfg.bmin[2] = grid.cfg.bmin[2] + float(tz) * tileSide - pad;
        cfg.bmax[0] = grid.cfg.bmin[0] + float(tx + 1) * tileSide + pad;
        cfg.bmax[2] = grid.cfg.bmin[2] + float(tz + 1) * tileSide + pad;
    }

    // Only the triangles that touch this tile (with its border) are rasterised.
    std::vector<int> idx;
    std::vector<unsigned char> triAreas;
    idx.reserve(tris.size() * 3);
    triAreas.reserve(tris.size());
    // The copied indices still point into the full vertex array, so only indices and areas are
    // rebuilt per tile. Both lists follow the order of tris, which keeps each area with its
    // triangle.
    for (int t : tris) {
        for (int k = 0; k < 3; ++k)
            idx.push_back(geometry.indices[std::size_t(3 * t + k)]);
        triAreas.push_back(areas[std::size_t(t)]);
    }
    const int nverts = int(geometry.vertices.size() / 3);
    const int ntris = int(triAreas.size());

    // Recast's own logging and timers are off; a failure is reported through step instead.
    rcContext ctx(false);
    RecastScratch r;
    if (!rcCreateHeightfield(&ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch)) {
        step = "heightfield";
        return {};
    }
    if (ntris > 0 && !rcRasterizeTriangles(&ctx, geometry.vertices.data(), nverts, idx.data(),
                                           triAreas.data(), ntris, *r.solid, cfg.walkableClimb)) {
        step = "rasterise";
        return {};
    }
    // The order of the filters matters. The first makes low obstacles walkable if they can be
    // stepped onto; the next two then take walkability away at ledges and where headroom is short,
    // so it must not run after them.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.solid);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid,
                                   *r.compact)) {
        step = "compact heightfield";
        return {};
    }
    // No walkable span survived the filters. That is a valid empty tile, so step stays null.
    if (r.compact->spanCount == 0) return {};
    // Walkable space shrinks by the agent's radius here, which is why paths can later treat the
    // agent as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.compact)) {
        step = "erode";
        return {};
    }
    // Monotone partitioning needs no distance field and is the cheapest way to regions;
    // its long thin polygons cost nothing in path quality once paths are straightened.
    if (!rcBuildRegionsMonotone(&ctx, *r.compact, cfg.borderSize, cfg.minRegionArea,
                                cfg.mergeRegionArea)) {
        step = "regions";
        return {};
    }
    if (!rcBuildContours(&ctx, *r.compact, cfg.maxSimplificationError, cfg.maxEdgeLen,
                         *r.contours)) {
        step = "contours";
        return {};
    }
    if (r.contours->nconts == 0) return {};
    if (!rcBuildPolyMesh(&ctx, *r.contours, cfg.maxVertsPerPoly, *r.polys)) {
        step = "polygons";
        return {};
    }
    if (r.polys->npolys == 0) return {};
    if (!rcBuildPolyMeshDetail(&ctx, *r.polys, *r.compact, cfg.detailSampleDist,
                               cfg.detailSampleMaxError, *r.detail)) {
        step = "height detail";
        return {};
    }

    // The default query filter skips polygons without flags.
    for (int i = 0; i < r.polys->npolys; ++i)
        r.polys->flags[i] = r.polys->areas[i] == RC_WALKABLE_AREA ? kNavFlagWalk : 0;

    dtNavMeshCreateParams p{};
    p.verts = r.polys->verts;
    p.vertCount = r.polys->nverts;
    p.polys = r.polys->polys;
    p.polyAreas = r.polys->areas;
    p.polyFlags = r.polys->flags;
    p.polyCount = r.polys->npolys;
    p.nvp = r.polys->nvp;
    p.detailMeshes = r.detail->meshes;
    p.detailVerts = r.detail->verts;
    p.detailVertsCount = r.detail->nverts;
    p.detailTris = r.detail->tris;
    p.detailTriCount = r.detail->ntris;
    // These three are in world units, unlike the voxel counts of the same names in cfg.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    p.tileX = tx;
    // Detour's second tile coordinate runs along the world's z axis.
    p.tileY = tz;
    // The bounds come from the polygon mesh and not from cfg, because Recast has already trimmed
    // the border from them. Those in cfg would place a bordered tile's vertices off by the border
    // width.
    rcVcopy(p.bmin, r.polys->bmin);
    rcVcopy(p.bmax, r.polys->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&p, &data, &dataSize)) {
        step = "detour data";
        return {};
    }
    // Copying into a vector lets Detour's buffer go at once, and the caller gets plain bytes it
    // can keep and reuse.
    std::vector<unsigned char> out(data, data + dataSize);
    dtFree(data);
    return out;
}

int log2Ceil(unsigned v) {
    // Finds the fewest bits that can number v items: 1 gives 0, 5 gives 3 and 8 gives 3.
    int bits = 0;
    while ((1u << bits) < v)
        ++bits;
    return bits;
}

}  // namespace

BakedTiles bakeNavTiles(const NavGeometry& geometry, const NavBuildSettings& settings) {
    BakedTiles out;
    if (geometry.empty()) return out;
    const NavBuildSettings s = checked(settings);
    const int ntris = geometry.triangleCount();

    // The grid covers the walkable triangles only: obstacles elsewhere cannot
    // matter, and they would only coarsen the cells of a large world.
    float bmin[3] = {1e30f, 1e30f, 1e30f}, bmax[3] = {-1e30f, -1e30f, -1e30f};
    bool anyWalkable = false;
    for (int t = 0; t < ntris; ++t) {
        // The flag alone decides here, before any slope test, so a walkable triangle that is too
        // steep still widens the grid.
        if (!geometry.walkable[std::size_t(t)]) continue;
        anyWalkable = true;
        for (int k = 0; k < 3; ++k) {
            rcVmin(bmin, vertexOf(geometry, t, k));
            rcVmax(bmax, vertexOf(geometry, t, k));
        }
    }
    if (!anyWalkable) return out;
    // Half a voxel of margin below, so a flat floor's surface quantises to within
    // half a cell height instead of a whole one.
    bmin[1] -= s.cellHeight * 0.5f;
    // Room for an agent above the highest floor, so that a low ceiling over it falls inside the
    // grid and can block it.
    bmax[1] += s.agentHeight;

    Grid grid;
    rcConfig& cfg = grid.cfg;
    float side = std::max(bmax[0] - bmin[0], bmax[2] - bmin[2]);
    // Cells grow when the longer side would need more than maxCells: a side of 1000 with cellSize
    // 0.25 and maxCells 2000 gives cells of 0.5.
    cfg.cs = std::max(s.cellSize, side / float(s.maxCells));
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up while climb rounds down, so the voxel agent is no smaller and
    // climbs no higher than asked. With cells 0.3 high, a height of 2.0 becomes 7 and a climb of
    // 0.5 becomes 1.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    // Recast takes this length in cells, so 12 world units are converted.
    cfg.maxEdgeLen = int(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region sizes count cells, so their world area grows with the cell size: 64 cells of side 0.5
    // cover 16 square units.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    // The two detail values are world distances, not cell counts.
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // A grid that fits into one tile is baked whole, without a border.
    const bool tiled = s.tileCells > 0 && (cfg.width > s.tileCells || cfg.height > s.tileCells);
    if (tiled) {
        grid.tileCells = s.tileCells;
        // Rounded up so that a partial last tile is kept: 130 cells in tiles of 64 give 3 tiles.
        grid.tilesX = (cfg.width + s.tileCells - 1) / s.tileCells;
        grid.tilesZ = (cfg.height + s.tileCells - 1) / s.tileCells;
    }
    const float tileSideX = tiled ? float(grid.tileCells) * cfg.cs : float(cfg.width) * cfg.cs;
    const float tileSideZ = tiled ? float(grid.tileCells) * cfg.cs : float(cfg.height) * cfg.cs;

    // Walkable triangles whose slope allows it get the walkable area; the rest
    // rasterise as solid space with no area, which clears anything below their top.
    std::vector<unsigned char> areas(std::size_t(ntris), RC_NULL_AREA);
    // The slope limit becomes a least upward part of the unit normal: 45 degrees gives about
    // 0.707.
    const float minUp = std::cos(s.agentMaxSlope / 180.0f * float(M_PI));
    for (int t = 0; t < ntris; ++t) {
        if (!geometry.walkable[std::size_t(t)]) continue;
        const float* v0 = vertexOf(geometry, t, 0);
        const float* v1 = vertexOf(geometry, t, 1);
        const float* v2 = vertexOf(geometry, t, 2);
        Vec3 n = glm::cross(Vec3(v1[0] - v0[0], v1[1] - v0[1], v1[2] - v0[2]),
                            Vec3(v2[0] - v0[0], v2[1] - v0[1], v2[2] - v0[2]));
        float len = glm::length(n);
        // The length test keeps a triangle without area from dividing by zero. Slopes are limited
        // to 89 degrees, so minUp stays above zero and a triangle that faces down keeps the null
        // area.
        if (len > 0 && n.y / len > minUp) areas[std::size_t(t)] = RC_WALKABLE_AREA;
    }

    // Each triangle goes to every tile its footprint (grown by a tile's border) touches.
    const int tileCount = grid.tilesX * grid.tilesZ;
    std::vector<std::vector<int>> perTile(static_cast<std::size_t>(tileCount));
    // One cell more than the border in bakeTile, so rounding at a seam does not lose a triangle
    // the tile needs. A triangle too many costs only time, since rasterising clips to the tile.
    // Keep this in step with borderSize.
    const float pad = float(cfg.walkableRadius + 3 + 1) * cfg.cs;
    for (int t = 0; t < ntris; ++t) {
        float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
        for (int k = 0; k < 3; ++k) {
            rcVmin(lo, vertexOf(geometry, t, k));
            rcVmax(hi, vertexOf(geometry, t, k));
        }
        // Drops triangles wholly below the grid or above its headroom. Written as negated
        // comparisons so that a NaN bound fails them and is dropped too.
        if (!(hi[1] >= cfg.bmin[1]) || !(lo[1] <= cfg.bmax[1])) continue;
        // first and last give the range of tiles along one axis. With tiles 16 wide, origin 0 and
        // pad 2, a triangle from 15 to 17 gives floor(13 / 16) = 0 and floor(19 / 16) = 1, so it
        // enters both tiles.
        const auto first = [&](float v, float origin, float tileSide, int tiles) {
            return std::clamp(int(std::floor((v - pad - origin) / tileSide)), 0, tiles - 1);
        };
        const auto last = [&](float v, float origin, float tileSide, int tiles) {
            return std::clamp(int(std::floor((v + pad - origin) / tileSide)), 0, tiles - 1);
        };
        // This must come before the clamping below, which would otherwise pull triangles far
        // outside the grid into its edge tiles.
        if (!(hi[0] + pad >= cfg.bmin[0]) || !(hi[2] + pad >= cfg.bmin[2]) ||
            !(lo[0] - pad <= cfg.bmin[0] + tileSideX * float(grid.tilesX)) ||
            !(lo[2] - pad <= cfg.bmin[2] + tileSideZ * float(grid.tilesZ)))
            continue;
        const int x0 = first(lo[0], cfg.bmin[0], tileSideX, grid.tilesX);
        const int x1 = last(hi[0], cfg.bmin[0], tileSideX, grid.tilesX);
        const int z0 = first(lo[2], cfg.bmin[2], tileSideZ, grid.tilesZ);
        const int z1 = last(hi[2], cfg.bmin[2], tileSideZ, grid.tilesZ);
        // Tiles are stored row by row along x; the bake loop further down uses the same index
        // formula.
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                perTile[std::size_t(z * grid.tilesX + x)].push_back(t);
    }

    // Tile and polygon numbers share 22 bits of Detour's 32-bit reference, leaving 10 for the
    // salt, the fewest init accepts. More tiles therefore mean fewer polygons in each: 5 tiles
    // take 3 bits, giving 8 slots of up to 524288 polygons. The cap of 14 keeps 8 bits for
    // polygons.
    const int tileBits = std::min(log2Ceil(unsigned(tileCount)), 14);
    out.params.orig[0] = cfg.bmin[0];
    out.params.orig[1] = cfg.bmin[1];
    out.params.orig[2] = cfg.bmin[2];
    out.params.tileWidth = tileSideX;
    // tileHeight is the tile's extent along z, not a vertical size.
    out.params.tileHeight = tileSideZ;
    out.params.maxTiles = 1 << tileBits;
    out.params.maxPolys = 1 << (22 - tileBits);

    for (int z = 0; z < grid.tilesZ; ++z)
        for (int x = 0; x < grid.tilesX; ++x) {
            const std::vector<int>& tris = perTile[std::size_t(z * grid.tilesX + x)];
            if (tris.empty()) continue;
            const char* step = nullptr;
            std::vector<unsigned char> data = bakeTile(geometry, tris, areas, grid, s, x, z, step);
            if (step) {
                Log::error(std::string("navigation mesh bake failed at ") + step + " (tile " +
                           std::to_string(x) + ", " + std::to_string(z) + ")");
                // A failed tile leaves a hole in the mesh, and the remaining tiles are still
                // baked.
                continue;
            }
            if (!data.empty()) out.tiles.push_back(std::move(data));
        }
    return out;
}

DetourMeshPtr makeNavMesh(const BakedTiles& baked) {
    if (baked.empty()) return nullptr;
    // The smart pointer owns the mesh from here on, so each early return below also frees the
    // tiles already added.
    DetourMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&baked.params))) {
        Log::error("navigation mesh bake failed at detour init");
        return nullptr;
    }
    for (const auto& tile : baked.tiles) {
        // Detour keeps and frees its own copy; the baked tiles stay reusable.
        auto* data = static_cast<unsigned char*>(dtAlloc(int(tile.size()), DT_ALLOC_PERM));
        if (!data) return nullptr;
        std::copy(tile.begin(), tile.end(), data);
        // After a successful addTile the mesh owns data. On failure ownership stays here, hence
        // the dtFree before returning.
        if (dtStatusFailed(mesh->addTile(data, int(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            Log::error("navigation mesh bake failed at detour tile");
            return nullptr;
        }
    }
    return mesh;
}

DetourMeshPtr buildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings) {
    // Nothing is kept for reuse on this path: the baked tiles are temporary and go once the mesh
    // has its copies.
    return makeNavMesh(bakeNavTiles(geometry, settings));
}

}  // namespace wh
