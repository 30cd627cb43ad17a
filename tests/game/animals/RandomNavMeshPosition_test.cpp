/*
 * Checks a component that picks random points on the navigation mesh and sends its agent to them,
 * once at the start and then every 20 s. The tests bake a ground, place a wanderer with a given
 * reach and compare the picked point with the mesh and with the agent's destination.
 */
#include "game/animals/RandomNavMeshPosition.h"

#include "game/animals/AnimalAIFixture.h"

namespace wh::test {
namespace {

class NavWanderer : public AnimalAIFixture {
protected:
    RandomNavMeshPosition& wanderer(Vec3 at, float reach) {
        GameObject& o = CreateObject("Wanderer");
        o.transform().setPosition(at);
        o.addComponent<NavMeshAgent>();
        RandomNavMeshPosition& r = o.addComponent<RandomNavMeshPosition>();
        // Set before the first step, so the first pick already uses this reach.
        r.maxDistance = reach;
        return r;
    }
};

TEST_F(NavWanderer, FarFromAnyMeshTheDestinationIsWhereItStands) {
    bakedGround();
    // The mesh ends about 20 m from the origin, hundreds of metres beyond a reach of 50, so no
    // mesh point can be found and the position itself is the fallback.
    RandomNavMeshPosition& r = wanderer({500, 0, 500}, 50);
    step();
    EXPECT_EQ(r.randomPosition, Vec3(500, 0, 500));
    EXPECT_TRUE(r.agent);
}

TEST_F(NavWanderer, DestinationsLieOnTheMeshWithinReach) {
    bakedGround();
    RandomNavMeshPosition& r = wanderer({0, 0, 0}, 15);
    step();
    for (int i = 0; i < 40; ++i) {
        r.PickDestination();
        const Vec3 p = r.randomPosition;
        // The ground is 40 m square around the origin; a draw reaches 15 m at most, and its
        // mesh point at most 15 m further.
        EXPECT_LE(std::abs(p.x), 20.01f);
        EXPECT_LE(std::abs(p.z), 20.01f);
        EXPECT_LE(glm::length(p), 30.01f);
        // Sampling the mesh again at the picked point must find it almost at once, which shows the
        // point lies on the surface.
        auto hit = NavMesh::samplePosition(p, 0.5f);
        ASSERT_TRUE(hit);
        EXPECT_LT(hit->distance, 0.3f);
    }
}

TEST_F(NavWanderer, PicksAgainEveryTwentySecondsAndTheAgentFollows) {
    bakedGround();
    RandomNavMeshPosition& r = wanderer({0, 0, 0}, 15);
    step();
    const Vec3 first = r.randomPosition;
    step(985);  // 19.72 s
    EXPECT_EQ(r.randomPosition, first);
    NavMeshAgent& agent = *r.agent;
    EXPECT_LT(glm::length(agent.destination() - first), 0.3f);
    step(20);  // 20.12 s
    EXPECT_NE(r.randomPosition, first);
    const Vec3 second = r.randomPosition;
    // The agent gets a couple of frames to take over the new destination before it is compared.
    step(2);
    EXPECT_LT(glm::length(agent.destination() - second), 0.3f);
    step(1000);  // 40.16 s
    EXPECT_NE(r.randomPosition, second);
}

TEST_F(NavWanderer, ReachOutOfRangeIsReplaced) {
    bakedGround();
    RandomNavMeshPosition& r = wanderer({0, 0, 0}, std::numeric_limits<float>::infinity());
    step();
    // An infinite reach is replaced by 100 and reported once.
    EXPECT_FLOAT_EQ(r.maxDistance, 100.0f);
    EXPECT_EQ(log.count(LogLevel::Warning, "maxDistance"), 1);
}

}  // namespace
}  // namespace wh::test
