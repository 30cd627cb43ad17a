#include "content/environment/TerrainSets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/environment/MapEdges.h"
#include "content/menu/DisplayModels.h"
#include "platform/physics.h"

namespace wh::content::environment {

namespace {

// Primitives are unit sized (box edge 1, sphere and cylinder 1 across, plane 1 × 1)
// and scaled by their transform.
using menu::Part;

// The layout must not move with the game's seeded generator, so it has its own.
class LayoutDraw {
public:
    float next(float lo, float hi) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        float unit = float(state_ >> 40) / float(1ull << 24);
        return lo + (hi - lo) * unit;
    }

private:
    std::uint64_t state_ = 0x5eed2026ull;
};

// Keeps a footprint of radius metres out of the clear square and on the ground.
bool fits(Vec3 p, float radius) {
    float edge = std::max(std::abs(p.x), std::abs(p.z)) - radius;
    float outer = std::max(std::abs(p.x), std::abs(p.z)) + radius;
    Vec2 fromPond = Vec2(p.x, p.z) - Vec2(kPondCentre.x, kPondCentre.z);
    bool inPond = glm::length(fromPond) < kPondRadius + radius + 5.0f;
    return edge >= kClearHalfSize + 5.0f && outer <= kGroundHalfSize - 10.0f && !inPond;
}

std::vector<Placement> makeLayout() {
    std::vector<Placement> out;
    LayoutDraw draw;
    auto scatter = [&](Placement::Kind kind, int count, float minSize, float maxSize,
                       float footprint) {
        for (int placed = 0, tries = 0; placed < count && tries < count * 50; ++tries) {
            Vec3 p{draw.next(-kGroundHalfSize, kGroundHalfSize), 0,
                   draw.next(-kGroundHalfSize, kGroundHalfSize)};
            float size = draw.next(minSize, maxSize);
            float yaw = draw.next(0, 360);
            if (!fits(p, size * footprint)) continue;
            out.push_back({kind, p, size, yaw});
            ++placed;
        }
    };
    // A hill is a buried sphere: footprint about its radius.
    scatter(Placement::Kind::Hill, 14, 25.0f, 40.0f, 1.0f);
    scatter(Placement::Kind::Rock, 40, 1.5f, 4.5f, 1.0f);
    scatter(Placement::Kind::Tree, 90, 6.0f, 11.0f, 0.3f);
    return out;
}

void hill(Transform& set, const TerrainLook& look, int index, const Placement& p) {
    // A dome: a sphere of radius r sunk so 0.35 r shows above the ground.
    float r = p.size;
    GameObject& o = Part(set, "Hill" + std::to_string(index), PrimitiveShape::Sphere,
                         p.position + Vec3(0, -0.65f * r, 0), Vec3(2 * r), look.hill);
    auto& collider = o.addComponent<SphereCollider>();
    collider.navigationWalkable = true;
    if (look.cap.a > 0)
        Part(o.transform(), "Cap", PrimitiveShape::Sphere, {0, 0.12f, 0}, Vec3(0.8f), look.cap);
}

void rock(Transform& set, const TerrainLook& look, int index, const Placement& p) {
    GameObject& o = Part(set, "Rock" + std::to_string(index), PrimitiveShape::Box,
                         p.position + Vec3(0, p.size * 0.4f, 0),
                         Vec3(p.size, p.size * 0.8f, p.size * 1.2f), look.rock);
    o.transform().setLocalEulerAngles({0, p.yaw, 8});
    o.addComponent<BoxCollider>();
}

void tree(Transform& set, const TerrainLook& look, int index, const Placement& p) {
    float h = p.size;
    GameObject& o = CreateObject("Tree" + std::to_string(index), &set);
    o.transform().setLocalPosition(p.position);
    o.transform().setLocalEulerAngles({0, p.yaw, 0});
    // Only the trunk blocks: crowns and arms are above a truck's roof or thin.
    auto& trunk = o.addComponent<CapsuleCollider>();
    trunk.center = {0, h * 0.5f, 0};
    trunk.height = h;
    Transform& t = o.transform();
    if (look.cacti) {
        trunk.radius = 0.5f;
        Part(t, "Column", PrimitiveShape::Capsule, {0, h * 0.5f, 0}, {1.0f, h, 1.0f}, look.crown);
        Part(t, "ArmLeft", PrimitiveShape::Capsule, {-0.9f, h * 0.55f, 0}, {0.5f, h * 0.3f, 0.5f},
             look.crown);
        Part(t, "ArmRight", PrimitiveShape::Capsule, {0.9f, h * 0.4f, 0}, {0.5f, h * 0.25f, 0.5f},
             look.crown);
        return;
    }
    trunk.radius = 0.4f;
    Part(t, "Trunk", PrimitiveShape::Cylinder, {0, h * 0.3f, 0}, {0.7f, h * 0.6f, 0.7f},
         look.trunk);
    Part(t, "Crown", PrimitiveShape::Sphere, {0, h * 0.7f, 0}, {h * 0.5f, h * 0.6f, h * 0.5f},
         look.crown);
    if (look.cap.a > 0)
        Part(t, "Cap", PrimitiveShape::Sphere, {0, h * 0.92f, 0}, {h * 0.3f, h * 0.2f, h * 0.3f},
             look.cap);
}

// Spots for the optional shrubs: outside the clear square, inside the edges, off the
// pond. Drawn once and in a fixed order, so a lower density keeps a subset of the
// shrubs of a higher one.
const std::vector<Vec3>& shrubSpots() {
    static const std::vector<Vec3> spots = [] {
        std::vector<Vec3> out;
        LayoutDraw draw;
        // A different stretch of the generator than the obstacle layout's.
        for (int skip = 0; skip < 997; ++skip)
            draw.next(0, 1);
        for (int tries = 0; int(out.size()) < kMaxShrubs && tries < kMaxShrubs * 50; ++tries) {
            Vec3 p{draw.next(-kGroundHalfSize, kGroundHalfSize), 0,
                   draw.next(-kGroundHalfSize, kGroundHalfSize)};
            if (fits(p, 1.5f)) out.push_back(p);
        }
        return out;
    }();
    return spots;
}

// A low bush of two crossed boxes; no collider, so it changes neither the navigation
// mesh nor where trucks can drive.
void shrub(Transform& set, const TerrainLook& look, int index, Vec3 at) {
    GameObject& o = CreateObject("Shrub" + std::to_string(index), &set);
    o.transform().setLocalPosition(at);
    o.transform().setLocalEulerAngles({0, float((index * 47) % 360), 0});
    const float size = 0.9f + 0.15f * float(index % 5);
    const Color leaf = look.cacti ? look.hill : look.crown;
    Part(o.transform(), "Leaves", PrimitiveShape::Box, {0, size * 0.35f, 0},
         {size * 1.4f, size * 0.7f, size * 0.6f}, leaf);
    Part(o.transform(), "Leaves", PrimitiveShape::Box, {0, size * 0.3f, 0},
         {size * 0.6f, size * 0.6f, size * 1.3f}, leaf);
    if (look.cap.a > 0)
        Part(o.transform(), "Snow", PrimitiveShape::Box, {0, size * 0.72f, 0},
             {size * 1.0f, size * 0.08f, size * 0.5f}, look.cap);
}

}  // namespace

int shrubCount(float vegetationDensity) {
    if (std::isnan(vegetationDensity)) {
        Log::warning("Vegetation density is not a number; placing no optional shrubs.");
        return 0;
    }
    return int(std::lround(std::clamp(vegetationDensity, 0.0f, 1.0f) * float(kMaxShrubs)));
}

const std::vector<Placement>& layout() {
    static const std::vector<Placement> placements = makeLayout();
    return placements;
}

GameObject& buildTerrainSet(const TerrainLook& look, float vegetationDensity) {
    GameObject& set = CreateObject(look.name);
    Transform& t = set.transform();

    // The collider sits on an unscaled object: its navigation size is in metres.
    GameObject& ground = CreateObject("Ground", &t);
    auto& plane = ground.addComponent<GroundCollider>();
    plane.navigationWalkable = true;
    plane.navigationSize = {2 * kGroundHalfSize, 2 * kGroundHalfSize};
    Part(ground.transform(), "Surface", PrimitiveShape::Plane, {0, 0, 0},
         {2 * kGroundHalfSize, 1, 2 * kGroundHalfSize}, look.ground);

    const auto& placements = layout();
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const Placement& p = placements[i];
        int index = int(i);
        switch (p.kind) {
            case Placement::Kind::Hill:
                hill(t, look, index, p);
                break;
            case Placement::Kind::Rock:
                rock(t, look, index, p);
                break;
            case Placement::Kind::Tree:
                tree(t, look, index, p);
                break;
        }
    }
    // Bushes are the scenery a lower quality preset leaves out.
    const float density =
        vegetationDensity < 0 ? RenderQuality::current().vegetationDensity : vegetationDensity;
    const std::vector<Vec3>& spots = shrubSpots();
    const int shrubs = std::min(shrubCount(density), int(spots.size()));
    for (int i = 0; i < shrubs; ++i)
        shrub(t, look, i, spots[std::size_t(i)]);

    // Solid walls where the ground ends: nothing drives or walks off the map.
    buildMapEdges(t, look);
    return set;
}

TerrainLook forestLook() {
    return {"ForestEnv",           {0.29f, 0.45f, 0.2f},  {0.24f, 0.4f, 0.18f},
            {0.48f, 0.47f, 0.44f}, {0.36f, 0.25f, 0.15f}, {0.17f, 0.38f, 0.16f}};
}

TerrainLook snowyLook() {
    return {"SnowyEnv",           {0.9f, 0.93f, 0.97f}, {0.82f, 0.86f, 0.92f}, {0.42f, 0.45f, 0.5f},
            {0.3f, 0.22f, 0.16f}, {0.12f, 0.28f, 0.2f}, {0.96f, 0.97f, 1.0f}};
}

TerrainLook desertLook() {
    return {"DesertEnv",         {0.86f, 0.74f, 0.5f}, {0.82f, 0.66f, 0.42f}, {0.66f, 0.38f, 0.24f},
            {0.3f, 0.5f, 0.25f}, {0.3f, 0.5f, 0.25f},  Color::clear(),        true};
}

}  // namespace wh::content::environment
