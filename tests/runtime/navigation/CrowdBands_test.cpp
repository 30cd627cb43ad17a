// Agents change crowds as the camera's distance changes band (near, far, farthest): they
// keep their speed and path across, the far groups step rarely with the time carried, and
// a group sitting a frame out leaves its agents alone.
#include "NavFixture.h"
#include "platform/navigation.h"
#include "platform/render.h"

namespace wh::test {
namespace {

class CrowdBands : public NavFixture {};

TEST_F(CrowdBands, CrossingIntoTheFarBandAndBackKeepsSpeedAndPath) {
    bootPlane();
    GameObject& cam = camera({0, 0, 140});
    NavMeshAgent& a = spawnAgent({-8, 0, 0});
    a.speed = 2;
    ASSERT_TRUE(a.setDestination({8, 0, 0}));
    advance(1.0);
    ASSERT_FALSE(nav().isFar(a));
    const std::uint64_t requests = nav().pathRequests();
    Vec3 before = a.velocity();
    ASSERT_GT(glm::length(before), 1.9f);
    // 160 m away: into a far group at once, still walking at full speed.
    cam.transform().setPosition({0, 0, 160});
    frames(1);
    EXPECT_TRUE(nav().isFar(a));
    EXPECT_TRUE(a.hasPath());
    EXPECT_LT(glm::length(a.velocity() - before), 0.1f);
    // Out there it walks its path's corners without looking for shortcuts.
    ASSERT_NE(nav().crowdAgent(a), nullptr);
    EXPECT_EQ(nav().crowdAgent(a)->params.updateFlags & DT_CROWD_OPTIMIZE_VIS, 0);
    advance(1.0);
    before = a.velocity();
    ASSERT_GT(glm::length(before), 1.9f);
    // And back inside the margin: near again, same speed.
    cam.transform().setPosition({0, 0, 140});
    frames(1);
    EXPECT_FALSE(nav().isFar(a));
    EXPECT_LT(glm::length(a.velocity() - before), 0.1f);
    EXPECT_NE(nav().crowdAgent(a)->params.updateFlags & DT_CROWD_OPTIMIZE_VIS, 0);
    // The path came along both ways: no new search was asked for.
    EXPECT_EQ(nav().pathRequests(), requests);
    advance(8.0);
    EXPECT_LT(flatDistance(a.transform().position(), {8, 0, 0}), 0.2f);
}

// The camera stands on the z axis; the agent at the origin is `distance` metres away.
struct BandCase {
    float distance;
    bool far;
    bool farthest;
};

TEST_F(CrowdBands, FarthestBandEdgesOnBothSides) {
    const BandCase cases[] = {
        {300.0f, true, false}, {399.9f, true, false}, {400.1f, true, true}, {900.0f, true, true}};
    bootPlane();
    GameObject& cam = camera({0, 0, 0});
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.distance);
        cam.transform().setPosition({0, 0, c.distance});
        NavMeshAgent& a = spawnAgent({0, 0, 0});
        frames(2);
        EXPECT_EQ(nav().isFar(a), c.far);
        EXPECT_EQ(nav().isFarthest(a), c.farthest);
        a.gameObject().setActive(false);
    }
}

TEST_F(CrowdBands, FarthestAgentComesBackOnlyInsideTheMargin) {
    bootPlane();
    GameObject& cam = camera({0, 0, 401});
    NavMeshAgent& a = spawnAgent({0, 0, 0});
    frames(1);
    ASSERT_TRUE(nav().isFarthest(a));
    // 400 - 5 m: still farthest just outside 395 m, only far just inside it, and far
    // again up to 400 m.
    const BandCase cases[] = {{399.0f, true, true},
                              {395.1f, true, true},
                              {394.9f, true, false},
                              {399.9f, true, false},
                              {400.1f, true, true}};
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.distance);
        cam.transform().setPosition({0, 0, c.distance});
        frames(1);
        EXPECT_EQ(nav().isFar(a), c.far);
        EXPECT_EQ(nav().isFarthest(a), c.farthest);
    }
}

TEST_F(CrowdBands, FarthestGroupsStepEverySixteenthFrameWithTheTimeCarried) {
    bootPlane();
    camera({0, 0, 500});
    NavMeshAgent& a = spawnAgent({-8, 0, 0});
    a.speed = 2;
    a.acceleration = 200;
    frames(1);
    ASSERT_TRUE(nav().isFarthest(a));
    ASSERT_TRUE(a.setDestination({8, 0, 0}));
    const std::uint64_t steps = nav().stepsOf(a);
    frames(96);
    EXPECT_EQ(nav().stepsOf(a) - steps, 6u);
    // 1.6 s at 2 m/s, in jumps of a quarter metre and more.
    const float walked = a.transform().position().x + 8;
    EXPECT_GT(walked, 2.5f);
    EXPECT_LT(walked, 3.25f);
}

TEST_F(CrowdBands, NoFarthestBandWhenItIsNotBeyondTheFarOne) {
    bootPlane();
    nav().settings().farthestDistance = 100;
    nav().rebuild(true);
    camera({0, 0, 500});
    NavMeshAgent& a = spawnAgent({0, 0, 0});
    frames(2);
    EXPECT_TRUE(nav().isFar(a));
    EXPECT_FALSE(nav().isFarthest(a));
}

TEST_F(CrowdBands, FarGroupSittingOutLeavesAMovedAgentUntilItsFrame) {
    bootPlane();
    camera({0, 0, 300});
    NavMeshAgent& a = spawnAgent({0, 0, 0});
    frames(4);
    ASSERT_TRUE(nav().isFar(a));
    a.transform().setPosition({3, 0, 2});
    // Frame by frame: the crowd's record stays where it was until the group steps.
    const std::uint64_t steps = nav().stepsOf(a);
    bool seated = false;
    for (int i = 0; i < 4 && !seated; ++i) {
        frames(1);
        ASSERT_NE(nav().crowdAgent(a), nullptr);
        const float x = nav().crowdAgent(a)->npos[0];
        if (nav().stepsOf(a) == steps) {
            EXPECT_NEAR(x, 0.0f, 0.01f);
        } else {
            EXPECT_NEAR(x, 3.0f, 0.01f);
            seated = true;
        }
    }
    EXPECT_TRUE(seated);
}

TEST_F(CrowdBands, StandingFarAgentGivenADestinationWalksAtOnce) {
    bootPlane();
    camera({0, 0, 300});
    NavMeshAgent& a = spawnAgent({0, 0, 0}, "A");
    spawnAgent({1.5f, 0, 0}, "B");
    frames(12);
    ASSERT_TRUE(nav().isFar(a));
    ASSERT_TRUE(nav().parkedLastStep(a));
    ASSERT_TRUE(a.setDestination({-6, 0, 0}));
    // Its group's next step (within four frames) moves it.
    const std::uint64_t steps = nav().stepsOf(a);
    while (nav().stepsOf(a) == steps)
        frames(1);
    EXPECT_FALSE(nav().parkedLastStep(a));
    EXPECT_LT(a.transform().position().x, -0.01f);
}

TEST_F(CrowdBands, GrowingACrowdKeepsEveryWalkersSpeedAndPath) {
    boot();
    nav().settings().initialCapacity = 4;
    NavGeometry g;
    g.addFloor(-10, -10, 10, 10, 0, true);
    nav().addGeometry(g);
    nav().rebuild(true);
    std::vector<NavMeshAgent*> walkers;
    for (int i = 0; i < 4; ++i) {
        walkers.push_back(&spawnAgent({-8.0f + 4.0f * float(i), 0, -8}));
        walkers.back()->speed = 2;
        ASSERT_TRUE(walkers.back()->setDestination({-8.0f + 4.0f * float(i), 0, 8}));
    }
    advance(1.0);
    ASSERT_EQ(nav().capacityOf(*walkers[0]), 4);
    std::vector<Vec3> before;
    for (NavMeshAgent* w : walkers)
        before.push_back(w->velocity());
    const std::uint64_t requests = nav().pathRequests();
    // A fifth agent needs a fifth slot: the crowd doubles under the walkers.
    NavMeshAgent& fifth = spawnAgent({8, 0, 8}, "Fifth");
    EXPECT_EQ(nav().capacityOf(fifth), 8);
    EXPECT_EQ(nav().capacityOf(*walkers[0]), 8);
    frames(1);
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(glm::length(before[i]), 1.9f);
        EXPECT_LT(glm::length(walkers[i]->velocity() - before[i]), 0.1f);
        EXPECT_TRUE(walkers[i]->hasPath());
    }
    EXPECT_EQ(nav().pathRequests(), requests);
}

}  // namespace
}  // namespace wh::test
