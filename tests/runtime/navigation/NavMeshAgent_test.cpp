/*
 * Sends agents over a baked floor and checks where they end up, how fast they move and what they
 * answer about their path. Each test bakes before it spawns, gives destinations, then lets
 * simulated time pass with frames() or advance(), 60 frames to the second. The Transform works
 * both ways: the crowd writes the walked position into it, and a position written by a test moves
 * the agent. Time limits leave slack over the walking time at the default 3.5 m/s, so arrival is
 * checked and not the exact moment of it.
 */
#include "platform/navigation.h"

#include "NavFixture.h"

namespace wh::test {
namespace {

class NavMeshAgentWalk : public NavFixture {};

TEST_F(NavMeshAgentWalk, ReachesDestinationOnPlaneAndTurnsTowardsMotion) {
    bootPlane();
    NavMeshAgent& agent = spawnAgent({-6, 0, -6});
    EXPECT_TRUE(agent.isOnNavMesh());
    const Vec3 goal{6, 0, 6};
    ASSERT_TRUE(agent.setDestination(goal));
    EXPECT_TRUE(agent.hasPath());
    // Nothing stands in the way, so the path is the straight diagonal: the root of 12² + 12²,
    // about 16.97 m.
    EXPECT_NEAR(agent.remainingDistance(), glm::length(Vec2(12, 12)), 0.5f);

    advance(1.0);
    Transform& t = agent.transform();
    Vec3 heading = glm::normalize(Vec3(1, 0, 1));
    EXPECT_GT(glm::length(agent.velocity()), 2.0f);
    // A dot product above 0.95 allows about 18 degrees between the facing and the diagonal.
    EXPECT_GT(glm::dot(t.forward(), heading), 0.95f);
    EXPECT_GT(agent.remainingDistance(), 5.0f);

    advance(8.0);
    EXPECT_LT(flatDistance(t.position(), goal), 0.15f);
    EXPECT_NEAR(t.position().y, 0.0f, 0.15f);
    EXPECT_LT(agent.remainingDistance(), 0.15f);
    EXPECT_LT(glm::length(agent.velocity()), 0.05f);
    EXPECT_TRUE(agent.isOnNavMesh());
    // Arriving does not drop the path; it stays until something like resetPath(), warp() or
    // disabling ends it.
    EXPECT_TRUE(agent.hasPath());
}

TEST_F(NavMeshAgentWalk, StoppingDistanceEndsTheWalkShort) {
    bootPlane();
    NavMeshAgent& agent = spawnAgent({-6, 0, 0});
    agent.stoppingDistance = 3.0f;
    // Hard braking keeps the halt close to the set 3 m: from 3.5 m/s, 40 m/s² needs about 0.15 m,
    // where 8 m/s² would need about 0.77 m.
    agent.acceleration = 40.0f;
    ASSERT_TRUE(agent.setDestination({6, 0, 0}));
    advance(8.0);
    float left = 6.0f - agent.transform().position().x;
    EXPECT_GT(left, 2.0f);
    EXPECT_LT(left, 3.1f);
}

struct PlacementCase {
    const char* label;
    Vec3 at;
    bool onMesh;
};

TEST_F(NavMeshAgentWalk, OnMeshOnlyWhereTheMeshIs) {
    const PlacementCase cases[] = {
        {"on the plane", {3, 0, 3}, true},       {"half a metre above it", {3, 0.5f, 3}, true},
        {"far to the side", {50, 0, 50}, false}, {"far below", {0, -30, 0}, false},
        {"far above", {0, 30, 0}, false},
    };
    bootPlane();
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.label);
        NavMeshAgent& agent = spawnAgent(c.at);
        frames(2);
        EXPECT_EQ(agent.isOnNavMesh(), c.onMesh);
        // An agent off the mesh refuses even a destination that lies on it, so one flag answers
        // both checks.
        EXPECT_EQ(agent.setDestination({0, 0, 0}), c.onMesh);
        frames(30);
        // Off the mesh nothing moves the object; on it the agent heads off.
        if (c.onMesh)
            EXPECT_GT(flatDistance(agent.transform().position(), c.at), 0.2f);
        else
            EXPECT_EQ(agent.transform().position(), c.at);
        // The first two cases share x and z, so each agent is removed, with a frame for it to
        // happen, before the next could be pushed by it.
        Destroy(agent.gameObject());
        frames(1);
    }
}

TEST_F(NavMeshAgentWalk, OffMeshAgentJoinsWhenCarriedOntoTheMesh) {
    bootPlane();
    NavMeshAgent& agent = spawnAgent({50, 0, 0});
    frames(2);
    ASSERT_FALSE(agent.isOnNavMesh());
    // Writing the Transform is enough to join: the next frame finds the agent over the mesh
    // without a call on the agent.
    agent.transform().setPosition({5, 0, 0});
    frames(1);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.setDestination({-5, 0, 0}));
}

TEST_F(NavMeshAgentWalk, StopHaltsAndResumeCarriesOn) {
    bootPlane();
    NavMeshAgent& agent = spawnAgent({-8, 0, 0});
    const Vec3 goal{8, 0, 0};
    ASSERT_TRUE(agent.setDestination(goal));
    advance(1.0);
    Transform& t = agent.transform();
    Vec3 moving = t.position();
    EXPECT_GT(moving.x, -6.5f);

    agent.setStopped(true);
    EXPECT_TRUE(agent.isStopped());
    // Braking from 3.5 m/s at 8 m/s² takes under half a second.
    advance(0.6);
    Vec3 halted = t.position();
    // Braking distance is speed squared over twice the deceleration: 3.5² / 16 is about 0.77 m, so
    // 1 m leaves a little room.
    EXPECT_LT(halted.x - moving.x, 1.0f);
    advance(2.0);
    EXPECT_NEAR(t.position().x, halted.x, 1e-3f);
    EXPECT_LT(glm::length(agent.velocity()), 1e-3f);
    // Stopping only holds the agent back. The path stays and the remaining distance is still
    // measured from where it halted, so resuming needs no new destination.
    EXPECT_TRUE(agent.hasPath());
    EXPECT_NEAR(agent.remainingDistance(), goal.x - halted.x, 0.3f);

    agent.setStopped(false);
    advance(6.0);
    EXPECT_LT(flatDistance(t.position(), goal), 0.15f);
}

TEST_F(NavMeshAgentWalk, ResetPathForgetsTheDestination) {
    bootPlane();
    NavMeshAgent& agent = spawnAgent({-8, 0, 0});
    ASSERT_TRUE(agent.setDestination({8, 0, 0}));
    advance(1.0);
    agent.resetPath();
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    advance(1.0);
    // Read after a second of braking, which takes about 0.44 s. An agent still walking would cover
    // some 3.5 m before the second reading.
    Vec3 rest = agent.transform().position();
    advance(1.0);
    EXPECT_NEAR(agent.transform().position().x, rest.x, 1e-3f);
    EXPECT_LT(rest.x, 0.0f);
}

TEST_F(NavMeshAgentWalk, DestinationFarFromTheMeshIsRefused) {
    bootPlane();
    NavMeshAgent& agent = spawnAgent({0, 0, 0});
    ASSERT_TRUE(agent.setDestination({5, 0, 0}));
    EXPECT_FALSE(agent.setDestination({60, 0, 0}));
    // The refused call keeps the earlier path.
    EXPECT_TRUE(agent.hasPath());
    EXPECT_NEAR(agent.destination().x, 5.0f, 0.05f);
}

TEST_F(NavMeshAgentWalk, ObstacleBoxIsWalkedAround) {
    NavGeometry box;
    // Centre and full size: the box stands on the floor and covers -2 to 2 in x and z, the same
    // bounds the enteredBox check uses.
    box.addBox(Mat4(1.0f), {0, 1, 0}, {4, 2, 4}, false);
    bootPlane(box);
    // The box and the agent clearance around it are cut out of the mesh.
    EXPECT_FALSE(NavMesh::samplePosition({0, 0, 0}, 1.0f).has_value());
    // Sampling from the box's top finds nothing: the top is not walkable, and the floor is 2 m
    // down, beyond the 1.5 m reach.
    EXPECT_FALSE(NavMesh::samplePosition({0, 2, 0}, 1.5f).has_value());

    // Starting 10 cm off the axis makes one way round shorter; from z = 0 both would be equally
    // long.
    NavMeshAgent& agent = spawnAgent({-7, 0, 0.1f});
    const Vec3 goal{7, 0, 0};
    ASSERT_TRUE(agent.setDestination(goal));
    // The straight line is 14 m. Even a path touching the box's corners takes about 5.35 + 4 +
    // 5.39 = 14.7 m, so more than 14.5 m shows the detour is counted.
    EXPECT_GT(agent.remainingDistance(), 14.5f);
    float widest = 0;
    bool enteredBox = false;
    for (int i = 0; i < 60 * 10; ++i) {
        frames(1);
        Vec3 p = agent.transform().position();
        widest = std::max(widest, std::abs(p.z));
        enteredBox |= std::abs(p.x) < 2.0f && std::abs(p.z) < 2.0f;
    }
    EXPECT_FALSE(enteredBox);
    EXPECT_GT(widest, 2.0f);
    EXPECT_LT(flatDistance(agent.transform().position(), goal), 0.15f);
}

TEST_F(NavMeshAgentWalk, DisableLeavesTheCrowdAndEnableRejoins) {
    bootPlane();
    NavMeshAgent& agent = spawnAgent({-8, 0, 0});
    ASSERT_TRUE(agent.setDestination({8, 0, 0}));
    advance(0.5);
    agent.setEnabled(false);
    // Checked with no frame in between: disabling gives up the seat and the path at once.
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(nav().agentCount(), 0u);
    Vec3 parked = agent.transform().position();
    advance(1.0);
    EXPECT_EQ(agent.transform().position(), parked);
    EXPECT_FALSE(agent.setDestination({8, 0, 0}));

    agent.setEnabled(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    // The path was lost on disabling, so the destination has to be given again.
    EXPECT_TRUE(agent.setDestination({8, 0, 0}));
    advance(6.0);
    EXPECT_LT(flatDistance(agent.transform().position(), {8, 0, 0}), 0.15f);
}

TEST_F(NavMeshAgentWalk, CopyTakesSettingsButNotThePath) {
    bootPlane();
    NavMeshAgent& agent = spawnAgent({-8, 0, 0});
    agent.speed = 6.0f;
    agent.stoppingDistance = 1.5f;
    agent.updateRotation = false;
    ASSERT_TRUE(agent.setDestination({8, 0, 0}));
    // Stops the source so that the copy's isStopped() being false proves the running state is left
    // behind, not merely equal by default.
    agent.setStopped(true);

    GameObject& copy = Instantiate(agent.gameObject(), Vec3(0, 0, 5), kIdentity);
    auto* twin = copy.getComponent<NavMeshAgent>();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->speed, 6.0f);
    EXPECT_EQ(twin->stoppingDistance, 1.5f);
    EXPECT_FALSE(twin->updateRotation);
    EXPECT_FALSE(twin->hasPath());
    EXPECT_FALSE(twin->isStopped());
    EXPECT_TRUE(twin->isOnNavMesh());
    EXPECT_EQ(nav().agentCount(), 2u);
}

TEST_F(NavMeshAgentWalk, SpeedChangeTakesEffectNextFrame) {
    bootPlane();
    NavMeshAgent& agent = spawnAgent({-8, 0, 0});
    // At 100 m/s² the agent reaches 3.5 m/s in 0.035 s, so both readings show the steady speed and
    // not the ramp.
    agent.acceleration = 100.0f;
    ASSERT_TRUE(agent.setDestination({8, 0, 0}));
    advance(0.5);
    EXPECT_NEAR(glm::length(agent.velocity()), 3.5f, 0.1f);
    agent.speed = 1.0f;
    advance(0.5);
    EXPECT_NEAR(glm::length(agent.velocity()), 1.0f, 0.1f);
}

TEST_F(NavMeshAgentWalk, FrozenPositionStillSimulates) {
    bootPlane();
    NavMeshAgent& agent = spawnAgent({-8, 0, 0});
    agent.updatePosition = false;
    ASSERT_TRUE(agent.setDestination({8, 0, 0}));
    advance(1.0);
    // Seated at -8 when added; the flag keeps the Transform there since.
    EXPECT_LT(flatDistance(agent.transform().position(), {-8, 0, 0}), 1e-4f);
    EXPECT_GT(glm::length(agent.velocity()), 2.0f);
    // The whole way is 16 m, so less than 14 m left means the agent walked over 2 m inside the
    // crowd while its Transform stood still.
    EXPECT_LT(agent.remainingDistance(), 14.0f);
}

TEST_F(NavMeshAgentWalk, WarpMovesAtOnceAndDropsThePath) {
    bootPlane();
    NavMeshAgent& agent = spawnAgent({-8, 0, 0});
    ASSERT_TRUE(agent.setDestination({8, 0, 0}));
    // The height of 1 m is not kept: the agent lands on the mesh below. The Transform is already
    // written when warp() returns, so no frame is needed.
    EXPECT_TRUE(agent.warp({4, 1, 4}));
    EXPECT_LT(flatDistance(agent.transform().position(), {4, 0, 4}), 0.01f);
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.15f);
    EXPECT_FALSE(agent.hasPath());
    // A refused warp changes nothing, so the agent still stands at the place of the earlier one.
    EXPECT_FALSE(agent.warp({40, 0, 40}));
    EXPECT_LT(flatDistance(agent.transform().position(), {4, 0, 4}), 0.01f);
}

TEST_F(NavMeshAgentWalk, TwoAgentsCrossingKeepApart) {
    bootPlane();
    NavMeshAgent& a = spawnAgent({-6, 0, 0}, "A");
    // The 5 cm offset keeps the two from meeting exactly head-on, where neither side would be the
    // nearer one to pass on.
    NavMeshAgent& b = spawnAgent({6, 0, 0.05f}, "B");
    ASSERT_TRUE(a.setDestination({6, 0, 0}));
    ASSERT_TRUE(b.setDestination({-6, 0, 0}));
    float closest = 1e9f;
    for (int i = 0; i < 60 * 8; ++i) {
        frames(1);
        closest =
            std::min(closest, flatDistance(a.transform().position(), b.transform().position()));
    }
    // Measured between centres. Without avoidance the two would pass within about 5 cm of each
    // other.
    EXPECT_GT(closest, 0.7f);
    EXPECT_LT(flatDistance(a.transform().position(), {6, 0, 0}), 0.3f);
    EXPECT_LT(flatDistance(b.transform().position(), {-6, 0, 0}), 0.3f);
}

class NavMeshAgentCrowd : public NavFixture {};

TEST_F(NavMeshAgentCrowd, DestinationReissuedEveryFrameStillArrivesAndRests) {
    bootPlane();
    NavMeshAgent& agent = spawnAgent({-6, 0, 0});
    const Vec3 goal{6, 0, 0};
    for (int i = 0; i < 60 * 6; ++i) {
        // Repeating the goal must not restart the walk: 12 m takes roughly 4 of the 6 seconds only
        // if speed is kept between calls.
        ASSERT_TRUE(agent.setDestination(goal));
        frames(1);
    }
    Vec3 rest = agent.transform().position();
    EXPECT_LT(flatDistance(rest, goal), 0.15f);
    for (int i = 0; i < 60; ++i) {
        // The calls go on after arrival, as a repeated goal must not nudge a resting agent by even
        // a millimetre.
        agent.setDestination(goal);
        frames(1);
    }
    EXPECT_LT(glm::length(agent.transform().position() - rest), 1e-3f);
}

TEST_F(NavMeshAgentCrowd, TransformMovedByOthersCarriesTheAgentAlong) {
    bootPlane();
    NavMeshAgent& agent = spawnAgent({-8, 0, -5});
    const Vec3 goal{8, 0, -5};
    ASSERT_TRUE(agent.setDestination(goal));
    advance(0.5);
    agent.transform().setPosition({0, 0, 5});
    frames(1);
    Vec3 p = agent.transform().position();
    EXPECT_GT(p.z, 4.5f) << "the agent went on from where it was put";
    // Unlike warp(), a Transform moved from outside keeps the path, and the agent heads for the
    // same goal from the new place.
    EXPECT_TRUE(agent.hasPath());
    advance(8.0);
    EXPECT_LT(flatDistance(agent.transform().position(), goal), 0.15f);
}

TEST_F(NavMeshAgentCrowd, CrowdGrowsPastItsFirstSlots) {
    boot();
    // Set before rebuild(), which is why bootPlane() is not used: it would rebuild with the
    // default capacity first.
    nav().settings().initialCapacity = 4;
    NavGeometry g;
    g.addFloor(-10, -10, 10, 10, 0, true);
    nav().addGeometry(g);
    nav().rebuild(true);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 10; ++i) {
        // The fifth agent finds the four slots taken while the earlier ones already have
        // destinations, so growing must keep their seats and paths.
        agents.push_back(&spawnAgent({-8.0f + 1.5f * float(i), 0, -8}));
        ASSERT_TRUE(agents.back()->setDestination({-8.0f + 1.5f * float(i), 0, 8}));
    }
    advance(7.0);
    // Neighbours 1.5 m apart push each other sideways a little while walking.
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(agents[std::size_t(i)]->isOnNavMesh());
        // The 0.5 m limit is well below the 1.5 m between lanes, so an agent that ended at its
        // neighbour's goal would fail.
        EXPECT_LT(flatDistance(agents[std::size_t(i)]->transform().position(),
                               {-8.0f + 1.5f * float(i), 0, 8}),
                  0.5f);
    }
}

}  // namespace
}  // namespace wh::test
