/*
 * Drives a roaming creature frame by frame and checks how it decides, moves, poses and falls. One
 * step is a 0.02 s frame, so the counts stand for times: 60 steps are 1.2 s. The fixture helper
 * builds the creature with or without animation clips. Tests either zero the think timer to force
 * a fresh decision or overwrite goal, state and timer together so that chance plays no part.
 */
#include "game/animals/Enemy.h"

#include "game/animals/AnimalsFixture.h"

namespace wh::test {
namespace {

class Wanderer : public AnimalsFixture {
protected:
    Enemy& enemy(bool withPoses) {
        GameObject& o = walker("Enemy", {0, 0, 0});
        if (withPoses) {
            Animation& a = o.addComponent<Animation>();
            a.addClip("Run", 1, WrapMode::Loop);
            a.addClip("Idle", 1, WrapMode::Loop);
        }
        return o.addComponent<Enemy>();
    }
    // Fixes the next decision so the test decides where the enemy goes.
    static void decide(Enemy& e, Vec3 goal, int state, float seconds) {
        e.targetPosition = goal;
        e.state = state;
        e.timethink = seconds;
    }
};

TEST_F(Wanderer, DecisionsStayInsideTheirBounds) {
    ground();
    Enemy& e = enemy(true);
    e.PatolDistance = 20;
    e.AiDelayMin = 2;
    e.AiDelayMax = 4;
    step(5);
    int runs = 0;
    for (int i = 0; i < 100; ++i) {
        // An expired timer makes the coming frame draw a new goal, state and delay, so each pass
        // tests one fresh decision.
        e.timethink = 0;
        // Read before the step, because the same frame that levels the goal may also move the
        // creature.
        const float height = e.transform().position().y;
        step();
        EXPECT_LE(std::abs(e.targetPosition.x), 20.0f);
        EXPECT_LE(std::abs(e.targetPosition.z), 20.0f);
        // The goal is levelled to the creature's own height of that frame.
        EXPECT_FLOAT_EQ(e.targetPosition.y, height);
        EXPECT_GE(e.timethink, 2.0f);
        EXPECT_LE(e.timethink, 4.0f);
        ASSERT_TRUE(e.state == 0 || e.state == 1);
        runs += e.state == 0;
    }
    // With even odds, about 50 of the 100 draws are runs; the wide limits tolerate chance but
    // catch a state that is hardly ever drawn.
    EXPECT_GT(runs, 20);
    EXPECT_LT(runs, 80);
    // Without a new decision the timer runs down by the frame time.
    const float left = e.timethink;
    step();
    EXPECT_NEAR(e.timethink, left - 0.02f, 1e-5f);
}

TEST_F(Wanderer, RunsTowardsTheGoalOrIdlesFacingIt) {
    struct Case {
        int state;
        const char* pose;
        bool moves;
    };
    for (const Case c : {Case{0, "Run", true}, Case{1, "Idle", false}}) {
        SCOPED_TRACE(c.pose);
        reboot();
        ground();
        Enemy& e = enemy(true);
        step(2);
        // The 100 s timer far outlasts the 60 frames, so no new decision can replace this goal or
        // state.
        decide(e, {30, 0, 0}, c.state, 100);
        const Vec3 start = e.transform().position();
        step(60);  // 1.2 s
        const Vec3 moved = e.transform().position() - start;
        if (c.moves) {
            // At 3 units per second less the first frames of steering blend.
            EXPECT_GT(moved.x, 3.0f);
            // 3 units per second for 1.2 s gives 3.6, the most it can cover.
            EXPECT_LT(moved.x, 3.6f);
        } else {
            EXPECT_NEAR(moved.x, 0, 1e-3f);
        }
        EXPECT_NEAR(moved.z, 0, 0.05f);
        // Facing the goal either way.
        EXPECT_GT(glm::dot(e.transform().forward(), Vec3(1, 0, 0)), 0.99f);
        Animation& poses = *e.getComponent<Animation>();
        EXPECT_TRUE(poses.isPlaying(c.pose));
        const char* other = c.state == 0 ? "Idle" : "Run";
        EXPECT_GT(poses.clip(c.pose)->weight, 0.95f);
        // By now the cross-fade must be over, with nearly all weight on the pose that matches the
        // state.
        EXPECT_LT(poses.clip(other)->weight, 0.05f);
    }
}

TEST_F(Wanderer, WithoutPosesStillMoves) {
    ground();
    Enemy& e = enemy(false);
    step(2);
    decide(e, {0, 0, 30}, 0, 100);
    const float z = e.transform().position().z;
    step(50);
    EXPECT_GT(e.transform().position().z, z + 2.5f);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(Wanderer, FallSpeedGrowsOnlyInTheAirAndIsKeptOnLanding) {
    ground();
    Enemy& e = enemy(true);
    e.GravityMult = 0.5f;
    e.transform().setPosition({0, 3, 0});
    step();
    decide(e, {0, 0, 50}, 1, 100);
    // Each airborne frame adds 0.5 × -90 × 0.02 units per second of fall.
    const float before = e.fallvelocity;
    step();
    EXPECT_NEAR(e.fallvelocity - before, -0.9f, 1e-4f);
    step(60);
    EXPECT_NEAR(e.transform().position().y, 1.0f, 0.05f);
    const float landed = e.fallvelocity;
    EXPECT_LT(landed, 0.0f);
    step(10);
    EXPECT_FLOAT_EQ(e.fallvelocity, landed);
}

}  // namespace
}  // namespace wh::test
