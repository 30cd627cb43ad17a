#include "content/scenes/FreeModeMap.h"

#include <algorithm>
#include <cmath>

#include "content/environment/TerrainSets.h"
#include "platform/physics.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

using namespace content::freemode;

// Metres from p to the road's rectangle on the ground (0 inside).
float distanceToRoad(const Road& r, Vec2 p) {
    Vec2 half = r.size * 0.5f;
    Vec2 d = glm::max(glm::abs(p - r.centre) - half, Vec2(0));
    return glm::length(d);
}

// Metres p lies inside the road, from the nearest edge (negative outside).
float depthInRoad(const Road& r, Vec2 p) {
    Vec2 half = r.size * 0.5f;
    Vec2 d = half - glm::abs(p - r.centre);
    return std::min(d.x, d.y);
}

Vec2 ground(Vec3 p) {
    return {p.x, p.z};
}

// Points every half metre over an obstacle's ground footprint, turned by its yaw.
std::vector<Vec2> footprint(const Obstacle& o) {
    std::vector<Vec2> out;
    float yaw = glm::radians(o.yaw);
    Vec2 right{std::cos(yaw), -std::sin(yaw)}, ahead{std::sin(yaw), std::cos(yaw)};
    for (float x = -o.size.x / 2; x <= o.size.x / 2 + 1e-3f; x += 0.5f)
        for (float z = -o.size.z / 2; z <= o.size.z / 2 + 1e-3f; z += 0.5f)
            out.push_back(ground(o.position) + x * right + z * ahead);
    return out;
}

// Metres from the obstacle's footprint to the road (0 when they overlap).
float clearance(const Obstacle& o, const Road& r) {
    if (o.shape == Obstacle::Shape::Rock)
        return std::max(0.0f, distanceToRoad(r, ground(o.position)) - o.size.x / 2);
    float best = 1e9f;
    for (Vec2 p : footprint(o))
        best = std::min(best, distanceToRoad(r, p));
    return best;
}

std::vector<SpawnSpot> everySpawn() {
    std::vector<SpawnSpot> all = truckSpawns();
    all.push_back(animalSpawn());
    return all;
}

TEST(FreeModeMap, TruckSpawnsStandWellInsideARoad) {
    // A truck is about 2.5 m wide: its centre needs 2 m to the road edge on both sides.
    for (const SpawnSpot& s : truckSpawns()) {
        SCOPED_TRACE(s.name);
        float best = -1e9f;
        for (const Road& r : roads())
            best = std::max(best, depthInRoad(r, ground(s.position)));
        EXPECT_GE(best, 2.0f);
        EXPECT_GT(s.position.y, 0.5f) << "spawned into the ground";
    }
}

TEST(FreeModeMap, TruckSpawnsFaceAlongTheirRoad) {
    // Driving straight ahead for 40 m from a spawn point stays on the same road.
    for (const SpawnSpot& s : truckSpawns()) {
        SCOPED_TRACE(s.name);
        float yaw = glm::radians(s.yaw);
        Vec2 ahead{std::sin(yaw), std::cos(yaw)};
        bool onOneRoad = false;
        for (const Road& r : roads())
            if (depthInRoad(r, ground(s.position)) >= 2.0f &&
                depthInRoad(r, ground(s.position) + 40.0f * ahead) >= 2.0f)
                onOneRoad = true;
        EXPECT_TRUE(onOneRoad);
    }
}

TEST(FreeModeMap, ObstaclesKeepOffRoadsAndSpawnPoints) {
    for (const Obstacle& o : obstacles()) {
        SCOPED_TRACE(o.name);
        float radius = footprintRadius(o);
        for (const Road& r : roads())
            EXPECT_GE(clearance(o, r), 1.0f) << "on " << r.name;
        for (const SpawnSpot& s : everySpawn())
            EXPECT_GT(glm::distance(ground(o.position), ground(s.position)), radius + 10.0f)
                << "next to " << s.name;
    }
}

TEST(FreeModeMap, EverythingStaysInsideTheClearSquare) {
    // Outside the square the environment's hills and trees begin.
    const float limit = content::environment::kClearHalfSize - 5.0f;
    for (const Obstacle& o : obstacles()) {
        SCOPED_TRACE(o.name);
        float radius = footprintRadius(o);
        EXPECT_LE(std::abs(o.position.x) + radius, limit);
        EXPECT_LE(std::abs(o.position.z) + radius, limit);
    }
    for (const Road& r : roads()) {
        SCOPED_TRACE(r.name);
        EXPECT_LE(std::abs(r.centre.x) + r.size.x / 2, limit);
        EXPECT_LE(std::abs(r.centre.y) + r.size.y / 2, limit);
    }
}

TEST(FreeModeMap, FootprintCoversATurnedBox) {
    Obstacle box{Obstacle::Shape::Box, "Box", {0, 0, 0}, {6, 2, 8}, 45, Color::white()};
    Obstacle rock{Obstacle::Shape::Rock, "Rock", {0, 0, 0}, {6, 6, 6}, 0, Color::white()};
    EXPECT_FLOAT_EQ(footprintRadius(box), 5.0f);
    EXPECT_FLOAT_EQ(footprintRadius(rock), 3.0f);
}

class FreeModeMapBuilt : public TestWorld {};

TEST_F(FreeModeMapBuilt, ObstaclesBlockAndSpawnPointsAreClear) {
    BuiltMap map;
    boot({scene("Map", [&map] {
        CreateObject("Ground").addComponent<GroundCollider>();
        map = buildMap();
    })});
    app().start("Map");
    frames(2);

    ASSERT_EQ(map.truckSpawns.size(), truckSpawns().size());
    for (std::size_t i = 0; i < truckSpawns().size(); ++i) {
        SCOPED_TRACE(truckSpawns()[i].name);
        ASSERT_TRUE(map.truckSpawns[i]);
        Transform& t = map.truckSpawns[i]->transform();
        EXPECT_NEAR(glm::distance(t.position(), truckSpawns()[i].position), 0.0f, 1e-4f);
        // The spawn's forward is the table's heading.
        float yaw = glm::radians(truckSpawns()[i].yaw);
        EXPECT_NEAR(glm::dot(t.forward(), Vec3(std::sin(yaw), 0, std::cos(yaw))), 1.0f, 1e-4f);
        // Straight down from a spawn point is the open ground.
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast(t.position() + Vec3(0, 10, 0), Vec3(0, -1, 0), hit, 50));
        EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    }
    ASSERT_TRUE(map.animalSpawn);
    EXPECT_EQ(map.animalSpawn->name(), "AnimalSpawn");

    for (const Obstacle& o : obstacles()) {
        SCOPED_TRACE(o.name);
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast(o.position + Vec3(0, 30, 0), Vec3(0, -1, 0), hit, 60));
        EXPECT_EQ(hit.collider->gameObject().name(), o.name);
        EXPECT_GT(hit.point.y, 0.5f) << "too low to stop a truck";
    }
}

}  // namespace
}  // namespace wh::test
