/*
 * Turns fixed tables of road strips, obstacles and spawn spots into a tree of scene objects.
 * buildMap walks the tables in order, makes the visible parts through piece, and returns
 * references to the root and the spawn objects for the scene to hand on. Layout numbers are metres
 * from the middle of the cross. Changing kRing moves the ring and the spawns written with it,
 * while obstacles, barriers and the other spawns are literal numbers and stay put.
 */
#include "content/scenes/FreeModeMap.h"

#include <algorithm>
#include <cmath>

#include "platform/physics.h"

namespace wh::content::freemode {

namespace {

// Distance from the map's centre to the ring's centre line: with a 12 m road the ring covers 104
// to 116 m, short of the barriers at 124.
constexpr float kRing = 110.0f;
constexpr float kRoadWidth = 12.0f;
// Inner length of the ring's side roads and of the cross: they stop where the
// road they join begins, so no two strips lie on each other except at the centre.
constexpr float kInner = 2 * kRing - kRoadWidth;

const Color kRoad{0.24f, 0.22f, 0.2f};
const Color kCrate{0.55f, 0.4f, 0.22f};
const Color kContainerRed{0.62f, 0.2f, 0.14f};
const Color kContainerBlue{0.16f, 0.3f, 0.52f};
const Color kBarrier{0.85f, 0.82f, 0.75f};
const Color kRock{0.46f, 0.44f, 0.4f};

GameObject& piece(Transform& parent, const std::string& name, PrimitiveShape shape, Vec3 position,
                  Vec3 scale, Color color) {
    GameObject& o = CreateObject(name, &parent);
    o.transform().setLocalPosition(position);
    o.transform().setLocalScale(scale);
    o.addComponent<MeshRenderer>(shape, Material(name, color));
    return o;
}

}  // namespace

// The north and south strips are 232 m long and own the four corners; the east and west ones are
// 208 m and fit between them. A row's place in the list also sets its height in buildMap, so
// reordering changes which road draws on top.
const std::vector<Road>& roads() {
    static const std::vector<Road> list = {
        {"RingNorth", {0, kRing}, {2 * kRing + kRoadWidth, kRoadWidth}},
        {"RingSouth", {0, -kRing}, {2 * kRing + kRoadWidth, kRoadWidth}},
        {"RingEast", {kRing, 0}, {kRoadWidth, kInner}},
        {"RingWest", {-kRing, 0}, {kRoadWidth, kInner}},
        {"CrossEastWest", {0, 0}, {kInner, kRoadWidth}},
        {"CrossNorthSouth", {0, 0}, {kRoadWidth, kInner}},
    };
    return list;
}

// Rows keep y at 0 because buildMap works out the height from size; any other y would be added on
// top of that.
const std::vector<Obstacle>& obstacles() {
    using S = Obstacle::Shape;
    static const std::vector<Obstacle> list = {
        // North-east block: a container yard.
        {S::Box, "ContainerNE0", {52, 0, 58}, {12, 2.6f, 2.5f}, 30, kContainerRed},
        {S::Box, "ContainerNE1", {60, 0, 46}, {12, 2.6f, 2.5f}, 30, kContainerBlue},
        {S::Box, "CrateNE0", {32, 0, 80}, {1.5f, 1.5f, 1.5f}, 10, kCrate},
        {S::Box, "CrateNE1", {35, 0, 83}, {1.5f, 1.5f, 1.5f}, 35, kCrate},
        {S::Rock, "RockNE", {80, 0, 24}, {7, 7, 7}, 0, kRock},
        // North-west block: rock piles.
        {S::Rock, "RockNW0", {-50, 0, 55}, {9, 9, 9}, 0, kRock},
        {S::Rock, "RockNW1", {-62, 0, 70}, {6, 6, 6}, 0, kRock},
        {S::Rock, "RockNW2", {-30, 0, 80}, {5, 5, 5}, 0, kRock},
        {S::Box, "CrateNW", {-80, 0, 30}, {2, 2, 2}, 20, kCrate},
        // South-west block: a crate stack by a container.
        {S::Box, "ContainerSW", {-55, 0, -50}, {12, 2.6f, 2.5f}, -15, kContainerBlue},
        {S::Box, "CrateSW0", {-40, 0, -70}, {1.5f, 1.5f, 1.5f}, 0, kCrate},
        {S::Box, "CrateSW1", {-42, 0, -73}, {1.5f, 1.5f, 1.5f}, 25, kCrate},
        {S::Rock, "RockSW", {-82, 0, -28}, {6, 6, 6}, 0, kRock},
        // South-east block.
        {S::Box, "ContainerSE", {50, 0, -60}, {12, 2.6f, 2.5f}, 60, kContainerRed},
        {S::Rock, "RockSE0", {75, 0, -35}, {8, 8, 8}, 0, kRock},
        {S::Box, "CrateSE", {30, 0, -82}, {2, 2, 2}, 45, kCrate},
        // Barriers just outside the ring mark the edge of the map.
        {S::Box, "BarrierNorth", {0, 0, 124}, {60, 1.2f, 0.6f}, 0, kBarrier},
        {S::Box, "BarrierSouth", {0, 0, -124}, {60, 1.2f, 0.6f}, 0, kBarrier},
        {S::Box, "BarrierEast", {124, 0, 0}, {0.6f, 1.2f, 60}, 0, kBarrier},
        {S::Box, "BarrierWest", {-124, 0, 0}, {0.6f, 1.2f, 60}, 0, kBarrier},
    };
    return list;
}

// Each spot sits on a road's centre line and faces along it, so moving a road means moving its
// spots too.
const std::vector<SpawnSpot>& truckSpawns() {
    static const std::vector<SpawnSpot> list = {
        {"TruckSpawn0", {0, 1, -60}, 0},
        {"TruckSpawn1", {-60, 1, 0}, 90},
        {"TruckSpawn2", {60, 1, -kRing}, -90},
        {"TruckSpawn3", {-kRing, 1, 60}, 180},
    };
    return list;
}

// Beside TruckSpawn0, 2 m off the road's edge: x is -8 and the road's half width is 6.
const SpawnSpot& animalSpawn() {
    static const SpawnSpot spot{"AnimalSpawn", {-8, 1, -60}, 0};
    return spot;
}

// A box counts as the circle through its corners, which holds it at every yaw: a 12 by 2.5 m
// container gives about 6.13 m. Long thin boxes are overstated, a 60 m barrier giving 30 m.
float footprintRadius(const Obstacle& obstacle) {
    if (obstacle.shape == Obstacle::Shape::Rock) return obstacle.size.x * 0.5f;
    return 0.5f * std::sqrt(obstacle.size.x * obstacle.size.x + obstacle.size.z * obstacle.size.z);
}

BuiltMap buildMap() {
    BuiltMap out;
    GameObject& root = CreateObject("FreeModeMap");
    out.root = root;

    GameObject& roadRoot = CreateObject("Roads", &root.transform());
    const auto& roadList = roads();
    for (std::size_t i = 0; i < roadList.size(); ++i) {
        const Road& r = roadList[i];
        // Each strip a little higher than the last, so crossings draw one road cleanly.
        float lift = 0.02f + 0.004f * float(i);
        // The y of a road's Vec2 is world z. Lifts run from 0.02 m to 0.04 m, so CrossNorthSouth,
        // last in the list, covers CrossEastWest at the centre.
        piece(roadRoot.transform(), r.name, PrimitiveShape::Plane, {r.centre.x, lift, r.centre.y},
              {r.size.x, 1, r.size.y}, kRoad);
    }

    GameObject& obstacleRoot = CreateObject("Obstacles", &root.transform());
    for (const Obstacle& o : obstacles()) {
        if (o.shape == Obstacle::Shape::Rock) {
            float d = o.size.x;
            // Lowering the centre by d/6 leaves d/2 - d/6 = d/3 above ground: a 9 m rock stands 3
            // m high.
            GameObject& rock = piece(obstacleRoot.transform(), o.name, PrimitiveShape::Sphere,
                                     o.position + Vec3(0, -d / 6, 0), Vec3(d), o.color);
            rock.addComponent<SphereCollider>();
        } else {
            // Raised by half its height, so the bottom face rests on the ground.
            GameObject& box = piece(obstacleRoot.transform(), o.name, PrimitiveShape::Box,
                                    o.position + Vec3(0, o.size.y / 2, 0), o.size, o.color);
            box.transform().setLocalEulerAngles({0, o.yaw, 0});
            box.addComponent<BoxCollider>();
        }
    }

    GameObject& spawnRoot = CreateObject("SpawnPoints", &root.transform());
    auto place = [&spawnRoot](const SpawnSpot& s) -> GameObject& {
        GameObject& o = CreateObject(s.name, &spawnRoot.transform());
        o.transform().setLocalPosition(s.position);
        o.transform().setLocalEulerAngles({0, s.yaw, 0});
        return o;
    };
    for (const SpawnSpot& s : truckSpawns())
        out.truckSpawns.push_back(Ref<GameObject>(place(s)));
    out.animalSpawn = place(animalSpawn());
    return out;
}

}  // namespace wh::content::freemode
