// Near agents sample their velocity only while there is something to avoid; the middle
// band samples more coarsely; an agent standing still leaves its Transform alone; beyond
// the middle distance one standing among standing agents sits the step out, parked.
#include "NavFixture.h"
#include "platform/navigation.h"
#include "platform/render.h"

namespace wh::test {
namespace {

class CrowdSampling : public NavFixture {};

TEST_F(CrowdSampling, LoneAgentInTheOpenWalksWithoutSampling) {
    bootPlane();
    NavMeshAgent& a = spawnAgent({-4, 0, 0});
    ASSERT_TRUE(a.setDestination({4, 0, 0}));
    // The first step after a new path samples: it has no neighbours from a step yet.
    frames(1);
    EXPECT_TRUE(nav().sampledLastStep(a));
    frames(5);
    EXPECT_FALSE(nav().sampledLastStep(a));
    EXPECT_EQ(nav().bandAvoidance(a), AvoidanceQuality::Medium);
    advance(4.0);
    EXPECT_LT(flatDistance(a.transform().position(), {4, 0, 0}), 0.2f);
}

TEST_F(CrowdSampling, LoneAgentAlongAWallStillSamples) {
    bootPlane();
    // 1 m from the square's edge, well inside its 3 m avoidance range.
    NavMeshAgent& a = spawnAgent({-4, 0, 9});
    ASSERT_TRUE(a.setDestination({4, 0, 9}));
    frames(6);
    EXPECT_TRUE(nav().sampledLastStep(a));
}

TEST_F(CrowdSampling, AgentThatGainsANeighbourAvoidsItAgain) {
    bootPlane();
    NavMeshAgent& walker = spawnAgent({-5, 0, 0}, "Walker");
    NavMeshAgent& stander = spawnAgent({0, 0, 0}, "Stander");
    walker.speed = 2;
    ASSERT_TRUE(walker.setDestination({5, 0, 0}));
    frames(3);
    // 5 m apart: beyond the 3 m range, nothing to avoid.
    EXPECT_FALSE(nav().sampledLastStep(walker));
    EXPECT_FALSE(nav().sampledLastStep(stander));
    bool sampledInRange = false, sampledOutside = false;
    float closest = 100, sideways = 0;
    for (int i = 0; i < 420; ++i) {
        frames(1);
        const Vec3 w = walker.transform().position(), s = stander.transform().position();
        const float d = flatDistance(w, s);
        // A step's neighbours are those of the step before: one frame of walking late.
        if (d < 2.8f && w.x < s.x) sampledInRange |= nav().sampledLastStep(walker);
        if (d > 3.2f && w.x < s.x) sampledOutside |= nav().sampledLastStep(walker);
        closest = std::min(closest, d);
        sideways = std::max(sideways, std::abs(w.z - s.z));
    }
    EXPECT_TRUE(sampledInRange);
    EXPECT_FALSE(sampledOutside);
    // It steers round the one standing in its way instead of pushing through it.
    EXPECT_GT(sideways, 0.8f);
    EXPECT_GT(closest, 1.2f);
    EXPECT_LT(flatDistance(walker.transform().position(), {5, 0, 0}), 0.3f);
}

TEST_F(CrowdSampling, StandingAmongStandingAgentsSkipsUntilOneWalks) {
    bootPlane();
    NavMeshAgent& a = spawnAgent({0, 0, 0}, "A");
    NavMeshAgent& b = spawnAgent({1.5f, 0, 0}, "B");
    NavMeshAgent& c = spawnAgent({0, 0, 1.5f}, "C");
    frames(3);
    EXPECT_FALSE(nav().sampledLastStep(a));
    EXPECT_FALSE(nav().sampledLastStep(b));
    EXPECT_FALSE(nav().sampledLastStep(c));
    ASSERT_TRUE(b.setDestination({6, 0, 0}));
    frames(1);
    // B walks: its standing neighbours may have to step aside, so they sample.
    EXPECT_TRUE(nav().sampledLastStep(a));
    EXPECT_TRUE(nav().sampledLastStep(b));
    EXPECT_TRUE(nav().sampledLastStep(c));
    // B leaves their range and stands again: the others go back to skipping.
    advance(5.0);
    EXPECT_FALSE(nav().sampledLastStep(a));
    EXPECT_FALSE(nav().sampledLastStep(c));
}

// The camera stands on the z axis; the agent at the origin is `distance` metres away.
struct BandCase {
    float distance;
    AvoidanceQuality quality;
};

TEST_F(CrowdSampling, MiddleBandSamplesCoarselyOnBothSidesOfEachEdge) {
    const BandCase cases[] = {{10.0f, AvoidanceQuality::Medium},
                              {59.9f, AvoidanceQuality::Medium},
                              {60.1f, AvoidanceQuality::Low},
                              {149.9f, AvoidanceQuality::Low},
                              {150.1f, AvoidanceQuality::None}};
    bootPlane();
    GameObject& cam = camera({0, 0, 0});
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.distance);
        cam.transform().setPosition({0, 0, c.distance});
        NavMeshAgent& a = spawnAgent({0, 0, 0});
        frames(2);
        EXPECT_EQ(nav().bandAvoidance(a), c.quality);
        a.gameObject().setActive(false);
    }
}

TEST_F(CrowdSampling, NoMiddleBandWhenItIsNotCoarser) {
    bootPlane();
    nav().settings().avoidance = AvoidanceQuality::Low;
    nav().settings().midAvoidance = AvoidanceQuality::High;
    camera({0, 0, 100});
    NavMeshAgent& a = spawnAgent({0, 0, 0});
    frames(2);
    EXPECT_EQ(nav().bandAvoidance(a), AvoidanceQuality::Low);
}

TEST_F(CrowdSampling, CrossingTheMiddleBandKeepsSpeedAndPath) {
    bootPlane();
    GameObject& cam = camera({0, 0, 55});
    NavMeshAgent& a = spawnAgent({-6, 0, 0});
    a.speed = 2;
    ASSERT_TRUE(a.setDestination({6, 0, 0}));
    advance(1.0);
    ASSERT_EQ(nav().bandAvoidance(a), AvoidanceQuality::Medium);
    const Vec3 before = a.velocity();
    const float left = a.remainingDistance();
    const std::uint64_t steps = nav().stepsOf(a);
    ASSERT_GT(glm::length(before), 1.9f);
    // The camera steps back: the agent is now in the middle band.
    cam.transform().setPosition({0, 0, 65});
    frames(1);
    EXPECT_EQ(nav().bandAvoidance(a), AvoidanceQuality::Low);
    EXPECT_FALSE(nav().isFar(a));
    EXPECT_EQ(nav().stepsOf(a), steps + 1);
    EXPECT_TRUE(a.hasPath());
    // Still at full speed, one frame's walk further along.
    EXPECT_LT(glm::length(a.velocity() - before), 0.1f);
    EXPECT_NEAR(a.remainingDistance(), left - 2.0f / 60.0f, 0.02f);
    advance(6.0);
    EXPECT_LT(flatDistance(a.transform().position(), {6, 0, 0}), 0.2f);
}

TEST_F(CrowdSampling, StandingAgentLeavesItsTransformUntouched) {
    bootPlane();
    NavMeshAgent& a = spawnAgent({-3, 0, 0});
    frames(3);
    const std::uint64_t still = a.transform().worldStamp();
    frames(10);
    EXPECT_EQ(a.transform().worldStamp(), still);
    ASSERT_TRUE(a.setDestination({3, 0, 0}));
    frames(3);
    EXPECT_NE(a.transform().worldStamp(), still);
    // Moved by someone else while standing: the crowd still notices and carries on there.
    advance(4.0);
    a.transform().setPosition({0, 0, 5});
    frames(2);
    EXPECT_LT(flatDistance(a.transform().position(), {0, 0, 5}), 0.01f);
    ASSERT_NE(nav().crowdAgent(a), nullptr);
    EXPECT_NEAR(nav().crowdAgent(a)->npos[2], 5.0f, 0.01f);
}

TEST_F(CrowdSampling, PositionHeldBackThenReleasedComesFromTheTransform) {
    bootPlane();
    NavMeshAgent& a = spawnAgent({-3, 0, 0});
    frames(2);
    a.updatePosition = false;
    ASSERT_TRUE(a.setDestination({3, 0, 0}));
    advance(3.0);
    // The Transform stayed; letting go seats the agent where the Transform stands.
    EXPECT_LT(flatDistance(a.transform().position(), {-3, 0, 0}), 0.01f);
    a.resetPath();
    a.updatePosition = true;
    frames(2);
    ASSERT_NE(nav().crowdAgent(a), nullptr);
    EXPECT_NEAR(nav().crowdAgent(a)->npos[0], -3.0f, 0.01f);
}

class CrowdParking : public CrowdSampling {};

struct ParkCase {
    float distance;
    bool parked;
};

TEST_F(CrowdParking, StandingPairIsParkedOnlyBeyondTheMiddleDistance) {
    const ParkCase cases[] = {
        {30.0f, false}, {59.0f, false}, {61.0f, true}, {300.0f, true}, {500.0f, true}};
    bootPlane();
    GameObject& cam = camera({0, 0, 0});
    for (const ParkCase& c : cases) {
        SCOPED_TRACE(c.distance);
        cam.transform().setPosition({0, 0, c.distance});
        NavMeshAgent& a = spawnAgent({0, 0, 0}, "A");
        NavMeshAgent& b = spawnAgent({1.5f, 0, 0}, "B");
        // The farthest crowds step every sixteenth frame: enough frames for two of their
        // steps.
        frames(33);
        EXPECT_EQ(nav().parkedLastStep(a), c.parked);
        EXPECT_EQ(nav().parkedLastStep(b), c.parked);
        EXPECT_LT(flatDistance(a.transform().position(), {0, 0, 0}), 0.01f);
        a.gameObject().setActive(false);
        b.gameObject().setActive(false);
    }
}

TEST_F(CrowdParking, WalkerWakesTheParkedAndKeepsOffThem) {
    bootPlane();
    camera({0, 0, 100});
    NavMeshAgent& a = spawnAgent({0, 0, 0}, "A");
    NavMeshAgent& b = spawnAgent({0, 0, 1.5f}, "B");
    NavMeshAgent& walker = spawnAgent({-5, 0, 0}, "Walker");
    walker.speed = 2;
    frames(3);
    ASSERT_TRUE(nav().parkedLastStep(a));
    ASSERT_TRUE(nav().parkedLastStep(b));
    ASSERT_TRUE(walker.setDestination({5, 0, 0}));
    bool parkedWhileClose = false;
    float closest = 100;
    for (int i = 0; i < 420; ++i) {
        frames(1);
        const float d = flatDistance(walker.transform().position(), a.transform().position());
        // A step's neighbours are those of the step before: one frame of walking late.
        if (d < 2.5f) parkedWhileClose |= nav().parkedLastStep(a);
        closest = std::min(closest, d);
    }
    EXPECT_FALSE(parkedWhileClose);
    EXPECT_GT(closest, 1.2f);
    EXPECT_LT(flatDistance(walker.transform().position(), {5, 0, 0}), 0.3f);
    // Gone and standing: the two are parked again.
    frames(2);
    EXPECT_TRUE(nav().parkedLastStep(a));
    EXPECT_TRUE(nav().parkedLastStep(b));
}

TEST_F(CrowdParking, ParkedAgentSentOffWalksAtOnce) {
    bootPlane();
    camera({0, 0, 100});
    NavMeshAgent& a = spawnAgent({0, 0, 0});
    a.speed = 2;
    frames(3);
    ASSERT_TRUE(nav().parkedLastStep(a));
    ASSERT_TRUE(a.setDestination({5, 0, 0}));
    frames(1);
    EXPECT_FALSE(nav().parkedLastStep(a));
    advance(1.0);
    EXPECT_GT(a.transform().position().x, 1.5f);
    EXPECT_FALSE(nav().parkedLastStep(a));
}

TEST_F(CrowdParking, TouchingAgentsArePushedApartBeforeTheyPark) {
    bootPlane();
    camera({0, 0, 100});
    // Radii 0.5 m, 0.6 m apart: they overlap by 0.4 m.
    NavMeshAgent& a = spawnAgent({0, 0, 0}, "A");
    NavMeshAgent& b = spawnAgent({0.6f, 0, 0}, "B");
    frames(1);
    EXPECT_FALSE(nav().parkedLastStep(a));
    EXPECT_FALSE(nav().parkedLastStep(b));
    advance(1.0);
    EXPECT_GT(flatDistance(a.transform().position(), b.transform().position()), 0.99f);
    EXPECT_TRUE(nav().parkedLastStep(a));
    EXPECT_TRUE(nav().parkedLastStep(b));
}

}  // namespace
}  // namespace wh::test
