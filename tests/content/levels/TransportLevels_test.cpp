#include "content/levels/TransportLevels.h"

#include <cmath>

#include "content/environment/TerrainSets.h"
#include "gtest/gtest.h"

namespace wh::test {
namespace {

using content::levels::Levels;
using content::levels::Spot;

// Distance in metres from point p to the segment a→b on the ground plane.
float toSegment(const Spot& p, const Spot& a, const Spot& b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float len2 = dx * dx + dz * dz;
    float t = len2 > 0 ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / len2 : 0;
    t = std::fmax(0.0f, std::fmin(1.0f, t));
    return std::hypot(p.x - (a.x + t * dx), p.z - (a.z + t * dz));
}

TEST(TransportLevels, EverySpotLiesInsideTheFlatArea) {
    // A bay reaches 5 m from its centre; nothing may touch the scenery beyond the edge.
    const float limit = content::environment::kClearHalfSize - 10.0f;
    for (int i = 0; i < content::levels::kLevelCount; ++i) {
        SCOPED_TRACE(i);
        const auto& lv = Levels()[std::size_t(i)];
        std::vector<Spot> spots{lv.truck, lv.delivery};
        if (!lv.animalFirst) spots.push_back(lv.pickup);
        spots.insert(spots.end(), lv.checkpoints.begin(), lv.checkpoints.end());
        for (const Spot& s : spots) {
            EXPECT_LE(std::fabs(s.x), limit);
            EXPECT_LE(std::fabs(s.z), limit);
        }
    }
}

TEST(TransportLevels, CheckpointsStandOnTheWayToTheDelivery) {
    // A gate is 12 m wide: a truck driving from its last stop to the delivery passes
    // through every gate of the chain, in order of distance.
    for (int i = 0; i < content::levels::kLevelCount; ++i) {
        SCOPED_TRACE(i);
        const auto& lv = Levels()[std::size_t(i)];
        const Spot& from = lv.animalFirst ? lv.truck : lv.pickup;
        float last = 0;
        for (const Spot& c : lv.checkpoints) {
            EXPECT_LT(toSegment(c, from, lv.delivery), 5.0f);
            const float along = std::hypot(c.x - from.x, c.z - from.z);
            EXPECT_GT(along, last);
            last = along;
        }
    }
}

TEST(TransportLevels, EachLevelHasABriefingAndAPlayableClock) {
    for (int i = 0; i < content::levels::kLevelCount; ++i) {
        SCOPED_TRACE(i);
        const auto& lv = Levels()[std::size_t(i)];
        ASSERT_NE(lv.briefing, nullptr);
        EXPECT_GT(std::string(lv.briefing).size(), 20u);
        EXPECT_GE(lv.timeLimit, 60.0f);
        // Animal-first levels open the door at start; truck-first ones never do.
        EXPECT_EQ(lv.doorAtStart == 1, lv.animalFirst);
    }
}

}  // namespace
}  // namespace wh::test
