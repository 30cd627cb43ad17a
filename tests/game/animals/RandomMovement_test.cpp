#include "game/animals/RandomMovement.h"

#include "game/animals/AnimalsFixture.h"

namespace wh::test {
namespace {

class Strolling : public AnimalsFixture {
protected:
    /// A stroller at the origin with an animator declaring "walk" and "jump".
    RandomMovement& stroller(std::vector<Vec3> at) {
        std::vector<Ref<GameObject>> points;
        for (std::size_t i = 0; i < at.size(); ++i) {
            // Built by appending: "X" + to_string trips a false -Wrestrict in GCC 12.
            std::string name = "W";
            name += std::to_string(i);
            GameObject& w = CreateObject(name);
            w.transform().setPosition(at[i]);
            points.emplace_back(&w);
        }
        // Wired while hidden, so the leg that starts when it shows sees its waypoints.
        GameObject& o = CreateObject("Stroller");
        o.setActive(false);
        Animator& a = o.addComponent<Animator>(parameters({"walk"}, {"jump"}));
        RandomMovement& m = o.addComponent<RandomMovement>();
        m.animator = &a;
        m.waypoints = std::move(points);
        o.setActive(true);
        return m;
    }
    static float walk(RandomMovement& m) { return m.animator->getFloat("walk"); }
    void tap() {
        input().feedMouseButton(0, true);
        step();
        input().feedMouseButton(0, false);
        step();
    }
};

TEST_F(Strolling, WithoutWaypointsItStaysAndLooksAgainEverySecond) {
    RandomMovement& m = stroller({});
    step();
    step(15);  // 0.32 s: a waypoint appears, but the next look is at 1 s
    GameObject& w = CreateObject("Late");
    w.transform().setPosition({0, 0, 50});
    m.waypoints.emplace_back(&w);
    step(32);  // 0.96 s
    EXPECT_EQ(m.transform().position(), Vec3(0, 0, 0));
    step(6);  // 1.08 s
    EXPECT_GT(m.transform().position().z, 0.0f);
}

TEST_F(Strolling, CreationStartsTwoLegsAndShowingItAgainStartsOne) {
    RandomMovement& m = stroller({{0, 0, 100}});
    step(50);  // 1 s: the leg of the enable and the leg of the start both walk
    EXPECT_NEAR(m.transform().position().z, 4.0f, 0.1f);
    EXPECT_FLOAT_EQ(walk(m), 1.0f);
    m.gameObject().setActive(false);
    step(10);
    EXPECT_NEAR(m.transform().position().z, 4.0f, 0.1f);
    m.gameObject().setActive(true);
    const float before = m.transform().position().z;
    step(50);
    EXPECT_NEAR(m.transform().position().z - before, 2.0f, 0.1f);
}

TEST_F(Strolling, ReachesEachWaypointTurnsTowardsItPausesAndLoops) {
    RandomMovement& m = stroller({{1, 0, 0}, {1, 0, 1}});
    step();
    // Hidden and shown again it walks one leg, at moveSpeed, from the origin.
    m.gameObject().setActive(false);
    m.transform().setPosition({0, 0, 0});
    m.gameObject().setActive(true);
    step(23);
    EXPECT_NEAR(m.transform().position().x, 0.96f, 0.041f);
    EXPECT_FLOAT_EQ(walk(m), 1.0f);
    int frames = 0;
    while (m.transform().position() != Vec3(1, 0, 0) && frames < 5) {
        EXPECT_FLOAT_EQ(walk(m), 1.0f);
        step();
        ++frames;
    }
    ASSERT_EQ(m.transform().position(), Vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(walk(m), 0.0f);  // set in the frame it arrives
    EXPECT_EQ(m.currentWaypointIndex, 0);
    step();
    EXPECT_EQ(m.currentWaypointIndex, 1);
    // It faces +x, the way it walked.
    EXPECT_GT(m.transform().forward().x, 0.9f);
    step(45);  // the 1 s pause is not over
    EXPECT_EQ(m.transform().position(), Vec3(1, 0, 0));
    step(10);
    EXPECT_GT(m.transform().position().z, 0.0f);
    step(40);  // the second metre is walked: the index wraps after the last waypoint
    EXPECT_EQ(m.transform().position(), Vec3(1, 0, 1));
    EXPECT_EQ(m.currentWaypointIndex, 0);
}

TEST_F(Strolling, TwoTapsWithinTheJumpRateHopOnce) {
    RandomMovement& m = stroller({});
    step(125);  // 2.5 s: past the first rateOfJump
    tap();
    EXPECT_TRUE(m.animator->getTrigger("jump"));
    const float first = m.lastTime;
    EXPECT_NEAR(first, 2.52f, 0.03f);
    m.animator->resetTrigger("jump");
    step(40);
    tap();  // 0.84 s later
    EXPECT_FALSE(m.animator->getTrigger("jump"));
    EXPECT_EQ(m.lastTime, first);
    step(60);
    tap();  // 2.08 s after the hop
    EXPECT_TRUE(m.animator->getTrigger("jump"));
    EXPECT_GT(m.lastTime, first + 2.0f);
}

TEST_F(Strolling, NoHopBeforeTheFirstRateHasPassed) {
    RandomMovement& m = stroller({});
    step(50);
    tap();
    EXPECT_FALSE(m.animator->getTrigger("jump"));
    m.Jump();
    EXPECT_EQ(m.lastTime, 0.0f);
}

}  // namespace
}  // namespace wh::test
