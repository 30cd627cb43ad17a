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
        if (glm::dot(n, mid - worldCenter) < 0) std::swap(q[1], q[3]);
        addTriangle(q[0], q[1], q[2], walkableSurface);
        addTriangle(q[0], q[2], q[3], walkableSurface);
    }
}

void NavGeometry::append(const NavGeometry& other) {
    int base = int(vertices.size() / 3);
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (int i : other.indices)
        indices.push_back(base + i);
    walkable.insert(walkable.end(), other.walkable.begin(), other.walkable.end());
}

void DetourMeshDeleter::operator()(dtNavMesh* mesh) const {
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

DetourMeshPtr fail(const char* step) {
    Log::error(std::string("navigation mesh bake failed at ") + step);
    return nullptr;
}

}  // namespace

DetourMeshPtr buildNavMesh(const NavGeometry& geometry, const NavBuildSettings& s) {
    if (geometry.empty()) return nullptr;
    const int nverts = int(geometry.vertices.size() / 3);
    const int ntris = geometry.triangleCount();

    // The grid covers the walkable triangles only: obstacles elsewhere cannot
    // matter, and they would only coarsen the cells of a large world.
    float bmin[3] = {1e30f, 1e30f, 1e30f}, bmax[3] = {-1e30f, -1e30f, -1e30f};
    bool anyWalkable = false;
    for (int t = 0; t < ntris; ++t) {
        if (!geometry.walkable[std::size_t(t)]) continue;
        anyWalkable = true;
        for (int k = 0; k < 3; ++k) {
            const float* v =
                &geometry.vertices[std::size_t(geometry.indices[std::size_t(3 * t + k)]) * 3];
            rcVmin(bmin, v);
            rcVmax(bmax, v);
        }
    }
    if (!anyWalkable) return nullptr;
    // Half a voxel of margin below, so a flat floor's surface quantises to within
    // half a cell height instead of a whole one.
    bmin[1] -= s.cellHeight * 0.5f;
    bmax[1] += s.agentHeight;

    rcConfig cfg{};
    float side = std::max(bmax[0] - bmin[0], bmax[2] - bmin[2]);
    cfg.cs = std::max(s.cellSize, side / float(std::max(16, s.maxCells)));
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // Walkable triangles whose slope allows it get the walkable area; the rest
    // rasterise as solid space with no area, which clears anything below their top.
    std::vector<unsigned char> areas(std::size_t(ntris), RC_NULL_AREA);
    const float minUp = std::cos(s.agentMaxSlope / 180.0f * float(M_PI));
    for (int t = 0; t < ntris; ++t) {
        if (!geometry.walkable[std::size_t(t)]) continue;
        const float* v0 = &geometry.vertices[std::size_t(geometry.indices[std::size_t(3 * t)]) * 3];
        const float* v1 =
            &geometry.vertices[std::size_t(geometry.indices[std::size_t(3 * t + 1)]) * 3];
        const float* v2 =
            &geometry.vertices[std::size_t(geometry.indices[std::size_t(3 * t + 2)]) * 3];
        Vec3 n = glm::cross(Vec3(v1[0] - v0[0], v1[1] - v0[1], v1[2] - v0[2]),
                            Vec3(v2[0] - v0[0], v2[1] - v0[1], v2[2] - v0[2]));
        float len = glm::length(n);
        if (len > 0 && n.y / len > minUp) areas[std::size_t(t)] = RC_WALKABLE_AREA;
    }

    rcContext ctx(false);
    RecastScratch r;
    if (!rcCreateHeightfield(&ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch))
        return fail("heightfield");
    if (!rcRasterizeTriangles(&ctx, geometry.vertices.data(), nverts, geometry.indices.data(),
                              areas.data(), ntris, *r.solid, cfg.walkableClimb))
        return fail("rasterise");
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.solid);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid,
                                   *r.compact))
        return fail("compact heightfield");
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.compact)) return fail("erode");
    if (!rcBuildDistanceField(&ctx, *r.compact)) return fail("distance field");
    if (!rcBuildRegions(&ctx, *r.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("regions");
    if (!rcBuildContours(&ctx, *r.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.contours))
        return fail("contours");
    if (r.contours->nconts == 0) return nullptr;
    if (!rcBuildPolyMesh(&ctx, *r.contours, cfg.maxVertsPerPoly, *r.polys)) return fail("polygons");
    if (r.polys->npolys == 0) return nullptr;
    if (!rcBuildPolyMeshDetail(&ctx, *r.polys, *r.compact, cfg.detailSampleDist,
                               cfg.detailSampleMaxError, *r.detail))
        return fail("height detail");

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
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    rcVcopy(p.bmin, r.polys->bmin);
    rcVcopy(p.bmax, r.polys->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&p, &data, &dataSize)) return fail("detour data");
    DetourMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return fail("detour init");
    }
    return mesh;
}

}  // namespace wh
