/*
 * Checks how terrain sets are built: how many shrubs a density share gives, where they stand, and
 * that walls enclose the set. The tests build sets directly into a booted world without a scene of
 * its own, then read the results back from the transform hierarchy. Shrubs are recognised by name
 * and compared by position in the child list, so both the naming and the order of children matter
 * here.
 */
#include "content/environment/TerrainSets.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/physics.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

namespace environment = content::environment;

class TerrainSetBuild : public TestWorld {
protected:
    void SetUp() override { boot(); }
    static std::vector<Transform*> shrubs(GameObject& set) {
        std::vector<Transform*> out;
        for (int i = 0; i < set.transform().childCount(); ++i) {
            Transform* c = &set.transform().child(i);
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            if (c->gameObject().name().rfind("Shrub", 0) == 0) out.push_back(c);
        }
        return out;
    }
};

TEST_F(TerrainSetBuild, ShrubCountFollowsTheDensityShare) {
    const struct {
        float density;
        int shrubs;
    } cases[] = {{0.0f, 0},
                 {0.25f, 40},
                 {0.6f, 96},
                 {1.0f, 160},
                 {-0.5f, 0},
                 {2.0f, 160},
                 {std::numeric_limits<float>::infinity(), 160}};
    // The count is the share of 160, so 0.6 gives 96. Shares outside 0 to 1 are clamped without a
    // warning, infinity included; only NaN is reported, and it counts as 0.
    for (const auto& c : cases)
        EXPECT_EQ(environment::shrubCount(c.density), c.shrubs) << c.density;
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
    EXPECT_EQ(environment::shrubCount(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(log.count(LogLevel::Warning, "not a number"), 1);
}

TEST_F(TerrainSetBuild, LowPresetPlacesFewerShrubsThanTheTopOneAndKeepsTheirPlaces) {
    // No density is passed, so the quality level decides it and must be set before each build.
    Device::setQualityLevel(0);
    GameObject& low = environment::buildTerrainSet(environment::forestLook());
    Device::setQualityLevel(4);
    GameObject& high = environment::buildTerrainSet(environment::snowyLook());
    const std::vector<Transform*> few = shrubs(low), many = shrubs(high);
    // LOW keeps a quarter of the optional scenery, FANTASTIC all of it.
    EXPECT_EQ(few.size(), 40u);
    EXPECT_EQ(many.size(), 160u);
    // Shrub i of the sparse set stands where shrub i of the full one does, even under a different
    // look, so a lower preset only drops shrubs from the end.
    for (std::size_t i = 0; i < few.size(); ++i)
        EXPECT_LT(glm::length(few[i]->localPosition() - many[i]->localPosition()), 1e-4f) << i;
    for (Transform* s : many) {
        // Only drawn: the navigation mesh and the trucks' collisions never see a shrub.
        EXPECT_TRUE(s->gameObject().getComponentsInChildren<Collider>(true).empty());
        const Vec3 p = s->localPosition();
        // The larger of the two axis distances puts shrubs in a square ring: at (30, -200) it is
        // 200.
        const float edge = std::max(std::abs(p.x), std::abs(p.z));
        EXPECT_GT(edge, environment::kClearHalfSize);
        EXPECT_LT(edge, environment::kGroundHalfSize - 5.0f);
    }
}

TEST_F(TerrainSetBuild, EverySetIsWalledIn) {
    for (const environment::TerrainLook& look :
         {environment::forestLook(), environment::snowyLook(), environment::desertLook()}) {
        SCOPED_TRACE(look.name);
        GameObject& set = environment::buildTerrainSet(look, 0.0f);
        Transform* edges = set.transform().find("MapEdges");
        ASSERT_NE(edges, nullptr);
        EXPECT_EQ(edges->gameObject().getComponentsInChildren<BoxCollider>().size(), 4u);
        EXPECT_TRUE(shrubs(set).empty());
    }
}

}  // namespace
}  // namespace wh::test
