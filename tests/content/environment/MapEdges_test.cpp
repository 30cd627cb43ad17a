#include "content/environment/MapEdges.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "content/vehicles/TruckTemplates.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

namespace environment = content::environment;

// A small square map (inner half size 40 m) on flat ground, walled in the forest style,
// with the first truck of the store to drive into the walls.
class MapEdges : public TestWorld {
protected:
    static constexpr float kHalf = 40.0f;
    void SetUp() override {
        boot({scene("Field", [this] {
            CreateObject("Ground").addComponent<GroundCollider>();
            GameObject& map = CreateObject("Map");
            edges = environment::buildMapEdges(map.transform(), environment::forestLook(), kHalf);
            truck = content::vehicles::BuildTruckTemplate(0);
        })});
    }
    Ref<GameObject> edges;
    Ref<GameObject> truck;
};

TEST_F(MapEdges, TruckDrivenFlatOutStopsAtEveryWall) {
    // Starting 25 m from the centre towards each side in turn, facing it.
    const struct {
        float yaw;
        Vec3 outward;
    } sides[] = {{0, {0, 0, 1}}, {90, {1, 0, 0}}, {180, {0, 0, -1}}, {270, {-1, 0, 0}}};
    for (const auto& side : sides) {
        SCOPED_TRACE(side.yaw);
        GameObject& t = Instantiate(*truck, side.outward * 15.0f + Vec3(0, 0.8f, 0),
                                    math::AngleAxis(side.yaw, kUp));
        auto* drive = t.getComponent<VehicleController>();
        VehicleInput flatOut;
        flatOut.throttle = 1;
        drive->setInputOverride(flatOut);
        advance(6.0);
        // The whole truck, cab first, is still inside the wall's inner face...
        float reach = -1e9f;
        for (const Collider* c : t.getComponentsInChildren<Collider>()) {
            const Bounds b = c->bounds();
            for (float sx : {-1.0f, 1.0f})
                for (float sz : {-1.0f, 1.0f})
                    reach = std::max(
                        reach, glm::dot(b.center + Vec3(sx, 0, sz) * b.extents, side.outward));
        }
        EXPECT_LT(reach, kHalf + 0.3f);
        // ...it got there (the cab is at the wall, not stuck on the way)...
        EXPECT_GT(reach, kHalf - 1.0f);
        // ...and it stands, pushing, instead of creeping through.
        EXPECT_LT(std::abs(drive->forwardSpeed()), 0.5f);
        DestroyImmediate(t);
        frames(1);
    }
}

TEST_F(MapEdges, WalkerIsHeldAtTheWallAndTheCornersAreClosed) {
    // A capsule walked outward through the middle of a side and through a corner.
    for (Vec3 heading : {Vec3(0, 0, 1), glm::normalize(Vec3(1, 0, 1))}) {
        SCOPED_TRACE(heading.x);
        GameObject& walker = CreateObject("Walker");
        walker.transform().setPosition({0, 0.05f, 0});
        auto& cc = walker.addComponent<CharacterController>();
        cc.radius = 0.5f;
        cc.height = 1.8f;
        cc.center = {0, 0.95f, 0};
        frames(1);
        for (int i = 0; i < 700; ++i)
            cc.move(heading * 0.2f);
        const Vec3 p = walker.transform().position();
        EXPECT_LT(std::max(std::abs(p.x), std::abs(p.z)), kHalf);
        EXPECT_GT(std::max(std::abs(p.x), std::abs(p.z)), kHalf - 1.0f);
        DestroyImmediate(walker);
        frames(1);
    }
}

TEST_F(MapEdges, EveryWallIsOneSolidTaggedBoxOnTheDefaultLayer) {
    std::vector<BoxCollider*> walls;
    for (BoxCollider* b : edges->getComponentsInChildren<BoxCollider>())
        walls.push_back(b);
    ASSERT_EQ(walls.size(), 4u);
    for (BoxCollider* b : walls) {
        SCOPED_TRACE(b->gameObject().path());
        EXPECT_EQ(b->gameObject().tag(), environment::kMapEdgeTag);
        EXPECT_EQ(b->gameObject().layer(), 0);
        EXPECT_FALSE(b->isTrigger);
        EXPECT_EQ(b->attachedRigidbody(), nullptr);
        // Taller than any truck or animal, and the inner face on the map's edge.
        const Bounds w = b->bounds();
        EXPECT_NEAR(w.max().y - w.min().y, 8.0f, 0.01f);
        const bool alongX = w.extents.x > w.extents.z;
        const float near = alongX ? std::min(std::abs(w.min().z), std::abs(w.max().z))
                                  : std::min(std::abs(w.min().x), std::abs(w.max().x));
        EXPECT_NEAR(near, kHalf, 0.01f);
        // Long enough to overlap its neighbours at both corners.
        EXPECT_GT(alongX ? w.extents.x : w.extents.z, kHalf + 5.0f);
    }
}

TEST_F(MapEdges, SizeOutsideTheRangeLogsAndUsesTheStandardEdge) {
    for (float bad : {5.0f, 6000.0f, std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(bad);
        const int before = log.count(LogLevel::Warning, "Map edge half size");
        GameObject& root = CreateObject("Other");
        GameObject& built =
            environment::buildMapEdges(root.transform(), environment::desertLook(), bad);
        EXPECT_EQ(log.count(LogLevel::Warning, "Map edge half size"), before + 1);
        BoxCollider* wall = built.getComponentInChildren<BoxCollider>();
        ASSERT_NE(wall, nullptr);
        frames(1);
        EXPECT_NEAR(std::min(std::abs(wall->bounds().min().z), std::abs(wall->bounds().max().z)),
                    352.0f, 0.01f);
        DestroyImmediate(root);
    }
}

}  // namespace
}  // namespace wh::test
