/*
 * Bakes small scenes and asks NavMesh::samplePosition for a walkable point within a given reach,
 * checking hits, misses and the reported distance. The query is static and answers from what the
 * running app has baked, so a test boots first, hands its geometry to nav() and calls
 * rebuild(true) before sampling. Obstacles and steep ramps must leave nothing to find.
 */
#include "platform/navigation.h"

#include "NavFixture.h"

namespace wh::test {
namespace {

class NavMeshQuery : public NavFixture {};

struct SampleCase {
    const char* label;
    Vec3 source;
    float maxDistance;
    bool found;
    Vec3 expected;  // when found
};

TEST_F(NavMeshQuery, SamplePositionWithinItsDistanceOnly) {
    // The mesh edge sits between the bake's agent radius (0.4 m) and a metre inside
    // the 10 m border.
    const SampleCase cases[] = {
        {"3 above, reach 3.5", {2, 3, 1}, 3.5f, true, {2, 0, 1}},
        {"3 above, reach 2.5", {2, 3, 1}, 2.5f, false, {}},
        {"on the surface", {-4, 0, 7}, 0.5f, true, {-4, 0, 7}},
        {"beside the edge, reach 6", {15, 0, 0}, 6.0f, true, {9.3f, 0, 0}},
        {"beside the edge, reach 4", {15, 0, 0}, 4.0f, false, {}},
        {"below, reach 2", {0, -1.5f, 0}, 2.0f, true, {0, 0, 0}},
        {"negative reach", {0, 0, 0}, -1.0f, false, {}},
    };
    bootPlane();
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.label);
        auto hit = NavMesh::samplePosition(c.source, c.maxDistance);
        ASSERT_EQ(hit.has_value(), c.found);
        if (!hit) continue;
        // The 0.35 m of slack covers where the mesh edge may fall: 9.3 accepts 8.95 to 9.65. That
        // puts the edge about 5.7 m from x = 15, inside a reach of 6 and outside 4.
        EXPECT_NEAR(hit->position.x, c.expected.x, 0.35f);
        EXPECT_NEAR(hit->position.z, c.expected.z, 0.35f);
        EXPECT_NEAR(hit->position.y, c.expected.y, 0.15f);
        EXPECT_NEAR(hit->distance, glm::length(hit->position - c.source), 1e-4f);
        EXPECT_LE(hit->distance, c.maxDistance);
    }
}

TEST_F(NavMeshQuery, NothingWithoutWalkableGeometry) {
    boot();
    EXPECT_FALSE(NavMesh::samplePosition({0, 0, 0}, 100.0f).has_value());
    // Obstacles alone bake nothing.
    NavGeometry box;
    box.addBox(Mat4(1.0f), {0, 1, 0}, {4, 2, 4}, false);
    nav().addGeometry(box);
    nav().rebuild(true);
    EXPECT_FALSE(nav().hasMesh());
    EXPECT_FALSE(NavMesh::samplePosition({0, 0, 0}, 100.0f).has_value());
}

TEST_F(NavMeshQuery, SteepSlopesAreNotWalkable) {
    boot();
    NavGeometry ramps;
    // 30 degrees walkable, 60 degrees not (the bake allows 45).
    float rise30 = std::tan(glm::radians(30.0f)) * 10, rise60 = std::tan(glm::radians(60.0f)) * 10;
    // Two triangles sharing a diagonal make each 10 m square ramp, rising about 5.8 m at 30
    // degrees and 17.3 m at 60. All four are marked walkable, so only the slope can rule one out.
    ramps.addTriangle({0, 0, 0}, {0, 0, 10}, {10, rise30, 10}, true);
    ramps.addTriangle({0, 0, 0}, {10, rise30, 10}, {10, rise30, 0}, true);
    ramps.addTriangle({0, 0, 20}, {0, 0, 30}, {10, rise60, 30}, true);
    ramps.addTriangle({0, 0, 20}, {10, rise60, 30}, {10, rise60, 20}, true);
    nav().addGeometry(ramps);
    nav().rebuild(true);
    auto on30 = NavMesh::samplePosition({5, rise30 / 2, 5}, 1.0f);
    ASSERT_TRUE(on30.has_value());
    // Voxels round a slope's surface up by up to a cell and a half.
    EXPECT_NEAR(on30->position.y, rise30 / 2, 0.5f);
    // The gentle ramp ends at z = 10, 15 m away, so a reach of 3 cannot find it instead.
    EXPECT_FALSE(NavMesh::samplePosition({5, rise60 / 2, 25}, 3.0f).has_value());
}

}  // namespace
}  // namespace wh::test
