// Asking an agent about its path, or giving it the same destination again, costs
// no path search; leaving the crowd in any order keeps the others in step.
#include "NavFixture.h"
#include "platform/navigation.h"

namespace wh::test {
namespace {

class NavCallCost : public NavFixture {};

TEST_F(NavCallCost, RemainingDistanceSearchesOncePerStepOrPathChange) {
    bootPlane();
    NavMeshAgent& a = spawnAgent({-6, 0, 0}, "A");
    NavMeshAgent& b = spawnAgent({-6, 0, 4}, "B");
    ASSERT_TRUE(a.setDestination({6, 0, 0}));
    ASSERT_TRUE(b.setDestination({6, 0, 4}));
    frames(3);
    const std::uint64_t before = nav().remainingSearches();
    const float first = a.remainingDistance();
    for (int i = 0; i < 50; ++i)
        EXPECT_FLOAT_EQ(a.remainingDistance(), first);
    EXPECT_EQ(nav().remainingSearches(), before + 1);
    // Another agent's new destination leaves a's answer alone.
    ASSERT_TRUE(b.setDestination({6, 0, 6}));
    a.remainingDistance();
    EXPECT_EQ(nav().remainingSearches(), before + 1);
    // Its own same destination again changes nothing either.
    ASSERT_TRUE(a.setDestination({6, 0, 0}));
    EXPECT_FLOAT_EQ(a.remainingDistance(), first);
    EXPECT_EQ(nav().remainingSearches(), before + 1);
    // A step moves it: one search, and less is left.
    frames(1);
    EXPECT_LT(a.remainingDistance(), first);
    EXPECT_EQ(nav().remainingSearches(), before + 2);
    // A new destination of its own: one search again.
    ASSERT_TRUE(a.setDestination({6, 0, -3}));
    a.remainingDistance();
    a.remainingDistance();
    EXPECT_EQ(nav().remainingSearches(), before + 3);
}

TEST_F(NavCallCost, SameDestinationAgainKeepsThePathAndArrives) {
    bootPlane();
    NavMeshAgent& a = spawnAgent({-6, 0, 0});
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(a.setDestination({6, 0, 0}));
        frames(1);
    }
    EXPECT_LT(flatDistance(a.transform().position(), {6, 0, 0}), 0.15f);
    EXPECT_LT(a.remainingDistance(), 0.15f);
}

TEST_F(NavCallCost, AgentsLeavingInAnyOrderKeepTheRestWalking) {
    bootPlane();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 6; ++i) {
        agents.push_back(&spawnAgent({-8, 0, -7.5f + 3.0f * float(i)}));
        ASSERT_TRUE(agents.back()->setDestination({8, 0, -7.5f + 3.0f * float(i)}));
    }
    // The last, the first and one in the middle leave; then the first comes back.
    for (int i : {5, 0, 2})
        agents[std::size_t(i)]->gameObject().setActive(false);
    EXPECT_EQ(nav().agentCount(), 3u);
    agents[0]->gameObject().setActive(true);
    EXPECT_EQ(nav().agentCount(), 4u);
    ASSERT_TRUE(agents[0]->setDestination({8, 0, -7.5f}));
    Destroy(agents[3]->gameObject());
    frames(1);
    EXPECT_EQ(nav().agentCount(), 3u);
    advance(8.0);
    for (int i : {0, 1, 4}) {
        SCOPED_TRACE(i);
        EXPECT_LT(flatDistance(agents[std::size_t(i)]->transform().position(),
                               {8, 0, -7.5f + 3.0f * float(i)}),
                  0.2f);
    }
    EXPECT_NEAR(agents[2]->transform().position().x, -8.0f, 0.01f);
}

TEST_F(NavCallCost, MovedByOthersEveryFrameKeepsItsSlotAndHeadsOn) {
    bootPlane();
    NavMeshAgent& other = spawnAgent({0, 0, -6}, "Other");
    NavMeshAgent& a = spawnAgent({-6, 0, 0}, "A");
    ASSERT_TRUE(a.setDestination({6, 0, 0}));
    frames(3);
    const dtCrowdAgent* seat = nav().crowdAgent(a);
    ASSERT_NE(seat, nullptr);
    // Carried sideways by something else, 5 cm a frame for 20 frames.
    for (int i = 0; i < 20; ++i) {
        Vec3 p = a.transform().position();
        a.transform().setPosition({p.x, p.y, p.z + 0.05f});
        frames(1);
        EXPECT_EQ(nav().crowdAgent(a), seat);
    }
    EXPECT_NEAR(a.transform().position().z, 1.0f, 0.05f);
    EXPECT_TRUE(a.hasPath());
    // Let go: it walks on to its destination; the other agent never moved.
    advance(6.0);
    EXPECT_LT(flatDistance(a.transform().position(), {6, 0, 0}), 0.2f);
    EXPECT_LT(flatDistance(other.transform().position(), {0, 0, -6}), 0.01f);
}

}  // namespace
}  // namespace wh::test
