// What an agent tells the AI every thought (on the mesh, velocity) is kept on the agent
// itself: it must always be what the crowd's own record says, through walks, stops,
// warps, teleports, parking, band changes and a crowd growing.
#include "NavFixture.h"
#include "platform/navigation.h"

namespace wh::test {
namespace {

class AgentRecord : public NavFixture {
protected:
    /// The crowd's own answer for velocity (zero when not seated).
    Vec3 recordVelocity(const NavMeshAgent& a) {
        const dtCrowdAgent* ca = nav().crowdAgent(a);
        return ca ? Vec3(ca->vel[0], ca->vel[1], ca->vel[2]) : Vec3(0);
    }
    /// The crowd's own answer for standing on the mesh.
    bool recordOnMesh(const NavMeshAgent& a) {
        const dtCrowdAgent* ca = nav().crowdAgent(a);
        return ca && ca->state == DT_CROWDAGENT_STATE_WALKING;
    }
    /// Fails the calling test when a's answers differ from its crowd record.
    void expectAsRecorded(const NavMeshAgent& a) {
        EXPECT_EQ(a.velocity(), recordVelocity(a)) << a.gameObject().name();
        EXPECT_EQ(a.isOnNavMesh(), recordOnMesh(a)) << a.gameObject().name();
    }
};

TEST_F(AgentRecord, WalkStopWarpAndTeleportAnswerAtOnce) {
    bootPlane();
    NavMeshAgent& a = spawnAgent({-8, 0, 0});
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_EQ(a.velocity(), Vec3(0));

    // Top speed 3.5 m/s is reached within half a second at 8 m/s².
    ASSERT_TRUE(a.setDestination({8, 0, 0}));
    advance(1.0);
    EXPECT_NEAR(a.velocity().x, 3.5f, 0.05f);
    EXPECT_NEAR(a.velocity().z, 0.0f, 0.05f);
    expectAsRecorded(a);

    // Halted: down to a stand within 3.5 / 8 s, exactly zero then.
    a.setStopped(true);
    advance(0.2);
    EXPECT_GT(a.velocity().x, 0.5f);
    advance(0.5);
    EXPECT_EQ(a.velocity(), Vec3(0));
    expectAsRecorded(a);

    // Walking again, then warped: standing at once, still on the mesh.
    a.setStopped(false);
    advance(0.5);
    EXPECT_GT(a.velocity().x, 3.0f);
    ASSERT_TRUE(a.warp({0, 0, 5}));
    EXPECT_EQ(a.velocity(), Vec3(0));
    EXPECT_TRUE(a.isOnNavMesh());

    // Carried off the mesh by its Transform: off from the next frame, back when carried on.
    ASSERT_TRUE(a.setDestination({8, 0, 5}));
    advance(0.5);
    a.transform().setPosition({50, 0, 50});
    frames(1);
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_EQ(a.velocity(), Vec3(0));
    a.transform().setPosition({2, 0, 2});
    frames(1);
    EXPECT_TRUE(a.isOnNavMesh());
    // Seated there and heading on for its destination in the same frame's step.
    EXPECT_GT(a.velocity().x, 0.05f);
    expectAsRecorded(a);

    // Disabled: out of the crowd; enabled: back where it stands.
    a.setEnabled(false);
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_EQ(a.velocity(), Vec3(0));
    a.setEnabled(true);
    EXPECT_TRUE(a.isOnNavMesh());
}

TEST_F(AgentRecord, ParkedAgentsStayOnTheMeshStanding) {
    bootPlane();
    // 100 m out: beyond the middle distance, where agents standing among standing ones park.
    camera({0, 0, 100});
    NavMeshAgent& a = spawnAgent({0, 0, 0}, "A");
    NavMeshAgent& b = spawnAgent({0, 0, 1.5f}, "B");
    bool parkedSeen = false;
    for (int i = 0; i < 12; ++i) {
        frames(1);
        parkedSeen |= nav().parkedLastStep(a);
        EXPECT_TRUE(a.isOnNavMesh());
        EXPECT_TRUE(b.isOnNavMesh());
        EXPECT_EQ(a.velocity(), Vec3(0));
    }
    EXPECT_TRUE(parkedSeen);
}

TEST_F(AgentRecord, BusyCrowdAnswersAsItsRecordEveryFrame) {
    bootPlane();
    GameObject& cam = camera({0, 0, 20});
    std::vector<NavMeshAgent*> agents;
    // A touching pair pushed apart, two walkers crossing them, one stopping half way.
    agents.push_back(&spawnAgent({0, 0, 0}, "Pair1"));
    agents.push_back(&spawnAgent({0.3f, 0, 0}, "Pair2"));
    agents.push_back(&spawnAgent({-8, 0, 0.5f}, "WalkerEast"));
    agents.push_back(&spawnAgent({8, 0, -0.5f}, "WalkerWest"));
    agents.push_back(&spawnAgent({0, 0, -8}, "Stopper"));
    ASSERT_TRUE(agents[2]->setDestination({8, 0, 0.5f}));
    ASSERT_TRUE(agents[3]->setDestination({-8, 0, -0.5f}));
    ASSERT_TRUE(agents[4]->setDestination({0, 0, 8}));
    int far = 0, moving = 0;
    for (int i = 0; i < 360; ++i) {
        // The camera swings out past the far and farthest borders and back, carrying the
        // agents from crowd to crowd while they walk.
        const float out = i < 90 ? 20.0f : i < 180 ? 200.0f : i < 270 ? 420.0f : 100.0f;
        cam.transform().setPosition({0, 0, out});
        if (i == 60) agents[4]->setStopped(true);
        if (i == 200) agents[4]->setStopped(false);
        frames(1);
        for (NavMeshAgent* a : agents) {
            SCOPED_TRACE(i);
            expectAsRecorded(*a);
            far += nav().isFar(*a) ? 1 : 0;
            moving += glm::length(a->velocity()) > 0.5f ? 1 : 0;
        }
    }
    EXPECT_GT(far, 0);
    EXPECT_GT(moving, 200);
}

TEST_F(AgentRecord, GrowingTheCrowdKeepsEveryAnswer) {
    boot();
    NavGeometry g;
    g.addFloor(-40, -40, 40, 40, 0, true);
    nav().addGeometry(g);
    nav().settings().initialCapacity = 4;
    nav().rebuild(true);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 4; ++i) {
        agents.push_back(&spawnAgent({-30, 0, -30.0f + 4.0f * float(i)}));
        ASSERT_TRUE(agents.back()->setDestination({30, 0, -30.0f + 4.0f * float(i)}));
    }
    advance(1.0);
    const int before = nav().capacityOf(*agents[0]);
    // The fifth takes a slot that is not there: the crowd doubles under the walkers.
    agents.push_back(&spawnAgent({0, 0, 20}));
    EXPECT_EQ(nav().capacityOf(*agents[0]), 2 * before);
    for (NavMeshAgent* a : agents) {
        expectAsRecorded(*a);
        EXPECT_TRUE(a->isOnNavMesh());
    }
    EXPECT_NEAR(agents[0]->velocity().x, 3.5f, 0.05f);
    frames(1);
    for (NavMeshAgent* a : agents)
        expectAsRecorded(*a);
}

}  // namespace
}  // namespace wh::test
