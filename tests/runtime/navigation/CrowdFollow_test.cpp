// An agent whose Transform is moved by someone else (a character controller, the AI
// setting a far animal on the ground) keeps its path when the move stays within reach
// along the ground; one moved farther, or standing, is seated afresh where it was put.
#include "NavFixture.h"
#include "platform/navigation.h"

namespace wh::test {
namespace {

class CrowdFollow : public NavFixture {};

struct MoveCase {
    // Metres the Transform is moved sideways (along z) from where the agent walks.
    float sideways;
    // True when the path is kept (no new search).
    bool kept;
};

TEST_F(CrowdFollow, MovedWithinReachKeepsThePathBeyondItIsSeatedAfresh) {
    const MoveCase cases[] = {{0.5f, true}, {4.9f, true}, {5.1f, false}, {7.0f, false}};
    bootPlane();
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.sideways);
        NavMeshAgent& a = spawnAgent({-8, 0, -1});
        a.speed = 2;
        ASSERT_TRUE(a.setDestination({8, 0, -1}));
        advance(1.0);
        ASSERT_GT(glm::length(a.velocity()), 1.9f);
        const Vec3 was = a.transform().position();
        const Vec3 put{was.x, was.y, was.z + c.sideways};
        const std::uint64_t requests = nav().pathRequests();
        a.transform().setPosition(put);
        frames(1);
        EXPECT_EQ(nav().pathRequests() - requests, c.kept ? 0u : 1u);
        EXPECT_TRUE(a.hasPath());
        // Seated where it was put either way, and it walked on from there.
        ASSERT_NE(nav().crowdAgent(a), nullptr);
        EXPECT_NEAR(nav().crowdAgent(a)->npos[2], put.z, 0.1f);
        advance(10.0);
        EXPECT_LT(flatDistance(a.transform().position(), {8, 0, -1}), 0.2f);
        a.gameObject().setActive(false);
    }
}

TEST_F(CrowdFollow, MovedAlongItsPathEveryFrameAsksForNoSearch) {
    bootPlane();
    NavMeshAgent& a = spawnAgent({-8, 0, 0});
    a.speed = 2;
    ASSERT_TRUE(a.setDestination({8, 0, 0}));
    frames(2);
    const std::uint64_t requests = nav().pathRequests();
    // A controller carries it 5 cm further along every frame, as a walking body would.
    for (int i = 0; i < 60; ++i) {
        Vec3 p = a.transform().position();
        a.transform().setPosition({p.x + 0.05f, p.y, p.z});
        frames(1);
    }
    EXPECT_EQ(nav().pathRequests(), requests);
    EXPECT_TRUE(a.hasPath());
    advance(8.0);
    EXPECT_LT(flatDistance(a.transform().position(), {8, 0, 0}), 0.2f);
}

TEST_F(CrowdFollow, StandingAgentMovedIsSeatedThere) {
    bootPlane();
    NavMeshAgent& a = spawnAgent({0, 0, 0});
    frames(2);
    a.transform().setPosition({2, 0, 1});
    frames(1);
    ASSERT_NE(nav().crowdAgent(a), nullptr);
    EXPECT_NEAR(nav().crowdAgent(a)->npos[0], 2.0f, 0.01f);
    EXPECT_NEAR(nav().crowdAgent(a)->npos[2], 1.0f, 0.01f);
    EXPECT_FALSE(a.hasPath());
    EXPECT_LT(glm::length(a.velocity()), 0.01f);
}

TEST_F(CrowdFollow, MovedAcrossAWallIsSeatedAfresh) {
    // A wall from z = -10 to 6 at x = 0: moving 1 m across it is no walk along the ground.
    NavGeometry wall;
    wall.addBox(Mat4(1.0f), {0, 1, -2}, {0.6f, 2, 16}, false);
    bootPlane(wall);
    NavMeshAgent& a = spawnAgent({-1.2f, 0, -6});
    ASSERT_TRUE(a.setDestination({-1.2f, 0, 4}));
    advance(0.5);
    const std::uint64_t requests = nav().pathRequests();
    const Vec3 was = a.transform().position();
    a.transform().setPosition({1.2f, was.y, was.z});
    frames(1);
    EXPECT_EQ(nav().pathRequests() - requests, 1u);
    ASSERT_NE(nav().crowdAgent(a), nullptr);
    EXPECT_NEAR(nav().crowdAgent(a)->npos[0], 1.2f, 0.05f);
}

}  // namespace
}  // namespace wh::test
