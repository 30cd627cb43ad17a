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

// With the game paused no physics step runs, so every frame is one the sight test may
// answer from the frame before: these show how far that goes.
TEST_F(RifleRig, SightLooksAgainAtOnceWhenTheAimTurns) {
    Time::setTimeScale(0);
    buildHunter();
    target("Animal", 50, kSightTargetLayer);
    frames(2);
    ASSERT_TRUE(handler->sightOnTarget());
    body->transform().setRotation(math::AngleAxis(90.0f, kUp));
    frames(1);
    EXPECT_FALSE(handler->sightOnTarget());
    EXPECT_FALSE(RifleKit::enemyInSight());
    body->transform().setRotation(Quat(1, 0, 0, 0));
    frames(1);
    EXPECT_TRUE(handler->sightOnTarget());
}

TEST_F(RifleRig, SightKeepsAnAnswerForOneStillFrameAtMost) {
    Time::setTimeScale(0);
    buildHunter();
    frames(3);
    ASSERT_FALSE(handler->sightOnTarget());
    GameObject& animal = target("Animal", 50, kSightTargetLayer);
    animal.transform().setPosition({30, 1.6f, 50.5f});
    // Frames keep an answer every other frame at most: two frames end on a fresh look.
    frames(2);
    ASSERT_FALSE(handler->sightOnTarget());
    // Stepped into the unmoved aim between steps: the next frame may still keep the old
    // answer, the one after looks again.
    animal.transform().setPosition({0, 1.6f, 50.5f});
    frames(1);
    EXPECT_FALSE(handler->sightOnTarget());
    frames(1);
    EXPECT_TRUE(handler->sightOnTarget());
    EXPECT_TRUE(RifleKit::enemyInSight());
}

struct TurnCase {
    const char* name;
    float radians;
    bool kept;
};

class SightAimTurn : public RifleRig, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(SightAimTurn, ABreathsTurnIsTheSameAimForOneFrame) {
    const TurnCase& c = GetParam();
    Time::setTimeScale(0);
    buildHunter();
    GameObject& animal = target("Animal", 50, kSightTargetLayer);
    frames(3);
    ASSERT_TRUE(handler->sightOnTarget());
    // The animal steps out of the aim as the view turns a little.
    animal.transform().setPosition({30, 1.6f, 50.5f});
    body->transform().setRotation(math::AngleAxis(glm::degrees(c.radians), kUp));
    frames(1);
    EXPECT_EQ(handler->sightOnTarget(), c.kept);
    frames(1);
    EXPECT_FALSE(handler->sightOnTarget());
}

INSTANTIATE_TEST_SUITE_P(RifleKit, SightAimTurn,
                         ::testing::Values(TurnCase{"Breath", 5e-5f, true},
                                           TurnCase{"Turn", 2e-4f, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RifleRig, SightLooksAgainWhenItsObjectIsGoneEvenBetweenSteps) {
    Time::setTimeScale(0);
    buildHunter();
    target("Animal", 50, kSightTargetLayer);
    GameObject& rock = target("Rock", 20);
    frames(3);
    ASSERT_EQ(handler->sightObject().get(), &rock);
    DestroyImmediate(rock);
    // The frame after a fresh look would keep its answer, but the rock is gone.
    frames(1);
    EXPECT_TRUE(handler->sightOnTarget());
}

}  // namespace
}  // namespace wh::test
