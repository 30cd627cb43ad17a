/*
 * Drives the first-person body with look, move, jump and breath input and checks the resulting
 * view and position. Look input acts at once, while walking, jumping, breath and sway need frames
 * to pass, at 60 a second. Tests that depend on the ground run 30 frames first so that the body
 * has settled.
 */
#include "platform/rifle_kit.h"

#include "tests/runtime/rifle_kit/RifleRig.h"

namespace wh::test {
namespace {

using Body = RifleRig;

TEST_F(Body, LookTurnsTheBodyAndPitchesTheViewWithinLimits) {
    buildHunter();
    frames(1);
    body->setLookInput(5, 0);  // 10 degrees right
    EXPECT_NEAR(body->yaw(), 10, 1e-4);
    EXPECT_NEAR(body->viewForward().x, std::sin(glm::radians(10.0f)), 1e-4);
    body->setLookInput(0, 10);  // 20 degrees up
    EXPECT_NEAR(body->pitch(), 20, 1e-4);
    EXPECT_NEAR(body->viewForward().y, std::sin(glm::radians(20.0f)), 1e-4);
    // At 2 degrees a unit this asks for 200 more degrees, so the pitch stops at its limit of 80.
    body->setLookInput(0, 100);
    EXPECT_FLOAT_EQ(body->pitch(), 80);
    body->setLookInput(0, -200);
    EXPECT_FLOAT_EQ(body->pitch(), -80);
    EXPECT_LT(body->viewForward().y, -0.98f);
    body->sensitivityX = 0.05f;
    body->setLookInput(10, 0);
    // Degrees are input times sensitivity: 10 * 0.05 adds 0.5 to the 10 already there.
    EXPECT_NEAR(body->yaw(), 10.5f, 1e-4);
}

TEST_F(Body, PausedGameKeepsItsAim) {
    buildHunter();
    frames(1);
    // Nearly zero rather than zero, so the check for a paused game has to use a threshold, not
    // equality.
    Time::setTimeScale(0.00001f);
    body->setLookInput(5, 5);
    EXPECT_FLOAT_EQ(body->yaw(), 0);
    EXPECT_FLOAT_EQ(body->pitch(), 0);
    Time::setTimeScale(0.2f);  // the slowed bullet still lets the hunter look
    body->setLookInput(5, 5);
    EXPECT_NEAR(body->yaw(), 10, 1e-4);
}

TEST_F(Body, LookAtPutsTheViewOnThePoint) {
    buildHunter();
    frames(1);
    const Vec3 points[] = {{30, 5, 40}, {-10, -2, -10}, {0, 1.6f, 100}, {3, 20, 1}};
    for (Vec3 p : points) {
        body->lookAt(p);
        const Vec3 want = glm::normalize(p - body->viewPosition());
        // A dot product above 0.99999 allows about a quarter of a degree of error.
        EXPECT_GT(glm::dot(body->viewForward(), want), 0.99999f) << p.x << " " << p.z;
    }
}

TEST_F(Body, WalksAtItsSpeedAndBoostLastsOneFrame) {
    buildHunter();
    frames(30);  // settle on the ground
    const float z0 = body->transform().position().z;
    for (int i = 0; i < 60; ++i) {
        // Both the move and the boost are given again before each frame. 60 frames are one second:
        // 4 m walking, 4 * 1.7 = 6.8 m boosted, and 4 m again once the boost is no longer
        // repeated.
        body->move({0, 0, 1});
        frames(1);
    }
    EXPECT_NEAR(body->transform().position().z - z0, 4.0f, 0.15f);
    const float z1 = body->transform().position().z;
    for (int i = 0; i < 60; ++i) {
        body->move({0, 0, 1});
        body->setBoostMultiplier(1.7f);
        frames(1);
    }
    EXPECT_NEAR(body->transform().position().z - z1, 6.8f, 0.15f);
    const float z2 = body->transform().position().z;
    for (int i = 0; i < 60; ++i) {
        body->move({0, 0, 1});
        frames(1);
    }
    EXPECT_NEAR(body->transform().position().z - z2, 4.0f, 0.15f);
}

TEST_F(Body, AimOnlyBodyDoesNotWalk) {
    buildHunter();
    body->canWalk = false;
    frames(1);
    const Vec3 start = body->transform().position();
    for (int i = 0; i < 30; ++i) {
        body->move({1, 0, 1});
        frames(1);
    }
    // Compared exactly, so the body may not drift in height either.
    EXPECT_EQ(body->transform().position(), start);
}

TEST_F(Body, JumpsOnlyFromTheGround) {
    buildHunter();
    frames(30);
    ASSERT_TRUE(body->isGrounded());
    const float ground = body->transform().position().y;
    body->setJumpInput(true);
    frames(1);
    float top = ground;
    for (int i = 0; i < 20; ++i) {
        // Held all the way up: no second jump in the air.
        body->setJumpInput(true);
        frames(1);
        top = std::max(top, body->transform().position().y);
    }
    // 5 m/s up against 9.81 m/s² rises about 1.27 m.
    EXPECT_NEAR(top - ground, 1.27f, 0.12f);
    // The whole flight takes 2 * 5 / 9.81, about 1.02 s; with the 21 frames above, 81 frames are
    // 1.35 s, enough to land.
    frames(60);
    EXPECT_NEAR(body->transform().position().y, ground, 0.05f);
}

TEST_F(Body, BreathEasesAtTwoPerSecond) {
    buildHunter();
    frames(1);
    body->setBreathHoldTarget(0);
    frames(15);  // 0.25 s
    EXPECT_NEAR(body->breath(), 0.5f, 0.02f);
    // Half a second more would carry the value from 0.5 to -0.5, so this also checks that it stops
    // at 0.
    frames(30);
    EXPECT_FLOAT_EQ(body->breath(), 0.0f);
    body->setBreathHoldTarget(1);
    frames(15);
    EXPECT_NEAR(body->breath(), 0.5f, 0.02f);
}

TEST_F(Body, SwayStopsWhileTheBreathIsHeld) {
    buildHunter();
    body->swayDegrees = 1.0f;
    frames(20);
    EXPECT_GT(glm::length(body->swayOffset()), 0.05f);
    body->setBreathHoldTarget(0);
    // Breath needs 0.5 s, or 30 frames, to reach 0; after 40 the sway must be gone entirely, not
    // just small.
    frames(40);
    EXPECT_FLOAT_EQ(glm::length(body->swayOffset()), 0.0f);
}

}  // namespace
}  // namespace wh::test
