#include "platform/rifle_kit.h"

#include "tests/runtime/rifle_kit/RifleRig.h"

namespace wh::test {
namespace {

struct SightCase {
    const char* name;
    bool animated;
    float distance;
    int layer;
    const char* tag;
    bool onTarget;
};

class SightTest : public RifleRig, public ::testing::WithParamInterface<SightCase> {};

TEST_P(SightTest, SeesTheTargetOfItsGunKindWithinReach) {
    const SightCase& c = GetParam();
    Gun g;
    g.animated = c.animated;
    buildHunter({g});
    target("Thing", c.distance, c.layer, c.tag);
    frames(2);
    EXPECT_EQ(handler->sightOnTarget(), c.onTarget);
    EXPECT_EQ(RifleKit::enemyInSight(), c.onTarget);
}

INSTANTIATE_TEST_SUITE_P(
    RifleKit, SightTest,
    ::testing::Values(SightCase{"AnimatedLayer12Within", true, 3999, 12, "Untagged", true},
                      SightCase{"AnimatedLayer12Beyond", true, 4001, 12, "Untagged", false},
                      SightCase{"AnimatedOtherLayer", true, 100, 0, "Target", false},
                      SightCase{"PlainTargetWithin", false, 599, 0, "Target", true},
                      SightCase{"PlainTargetBeyond", false, 601, 0, "Target", false},
                      SightCase{"PlainLayer12Untagged", false, 100, 12, "Untagged", false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RifleRig, SightIsBlockedByWhatStandsInFront) {
    buildHunter();
    target("Animal", 50, kSightTargetLayer);
    GameObject& rock = target("Rock", 20);
    frames(2);
    EXPECT_FALSE(handler->sightOnTarget());
    EXPECT_EQ(handler->sightObject().get(), &rock);
    Destroy(rock);
    frames(2);
    EXPECT_TRUE(handler->sightOnTarget());
}

TEST_F(RifleRig, SightPassesThroughTheHuntersOwnCapsule) {
    buildHunter();
    frames(2);
    EXPECT_FALSE(handler->sightObject());
    target("Animal", 5, kSightTargetLayer);
    frames(2);
    EXPECT_TRUE(handler->sightOnTarget());
}

}  // namespace
}  // namespace wh::test
