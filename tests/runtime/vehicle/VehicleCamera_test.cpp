/*
 * Checks where the rig puts its camera in each mode and how it follows. The tests move the target
 * by hand, run frames and compare the rig's position and forward vector with values worked out
 * from its settings. Third person is smoothed over time, so those checks wait or allow for a lag,
 * and snap() skips the wait.
 */
#include <cmath>

#include "runtime/vehicle/FollowRigFixture.h"

namespace wh::test {
namespace {

TEST_F(FollowRig, ThirdPersonSitsBehindAndAboveLookingAtTheTarget) {
    const VehicleCameraSettings& s = rig->settings;
    EXPECT_EQ(rig->mode(), VehicleCameraMode::ThirdPerson);
    EXPECT_NEAR(glm::length(camPos() - Vec3(0, s.height, -s.distance)), 0.0f, 1e-4f);
    Vec3 look = glm::normalize(Vec3(0, s.lookAtHeight, 0) - camPos());
    EXPECT_NEAR(glm::dot(camForward(), look), 1.0f, 1e-4f);
}

TEST_F(FollowRig, ThirdPersonCatchesUpWithAMovingTurningTarget) {
    // 10 m/s along +x, facing +x.
    target->transform().setRotation(math::AngleAxis(90, kUp));
    for (int i = 0; i < 180; ++i) {
        // One sixth of a metre per frame at 60 frames a second makes the 10 m/s.
        target->transform().setPosition({float(i) / 6.0f, 0, 0});
        frames(1);
        if (i == 5) {
            // Just after the turn the rig is still swinging round: not yet behind.
            EXPECT_GT(std::abs(camPos().z), 1.0f);
        }
    }
    Vec3 tp = target->transform().position();
    // The target faces +x, so behind it means a smaller x, not a smaller z.
    Vec3 behind = tp + Vec3(-rig->settings.distance, rig->settings.height, 0);
    // Critically damped smoothing trails a steady target by speed × smoothing time.
    float lag = 10.0f * rig->settings.positionSmoothing;
    EXPECT_NEAR(glm::length(camPos() - behind), lag, 0.1f * lag);
    EXPECT_LT(camPos().x, behind.x);
    EXPECT_GT(glm::dot(camForward(), Vec3(1, 0, 0)), 0.9f);
    // Stopped, it closes the gap.
    frames(120);
    EXPECT_LT(glm::length(camPos() - behind), 0.01f);
}

TEST_F(FollowRig, ModesPlaceTheCameraTheirWay) {
    target->transform().setPositionAndRotation({5, 0, 5}, math::AngleAxis(90, kUp));
    rig->setMode(VehicleCameraMode::TopDown);
    rig->snap();
    EXPECT_NEAR(glm::length(camPos() - Vec3(5, rig->settings.topDownHeight, 5)), 0.0f, 1e-4f);
    // Straight down, although the target is turned by 90 degrees.
    EXPECT_NEAR(camForward().y, -1.0f, 1e-4f);
    rig->setMode(VehicleCameraMode::Hood);
    // No snap() here: a single frame has to be enough to sit on the hood point.
    frames(1);
    Vec3 hood = target->transform().transformPoint(rig->settings.hoodOffset);
    EXPECT_NEAR(glm::length(camPos() - hood), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(camForward(), target->transform().forward()), 1.0f, 1e-4f);
    // The cycle runs from Hood round to ThirdPerson and then on to TopDown.
    rig->nextMode();
    EXPECT_EQ(rig->mode(), VehicleCameraMode::ThirdPerson);
    rig->nextMode();
    EXPECT_EQ(rig->mode(), VehicleCameraMode::TopDown);
}

TEST_F(FollowRig, LostTargetLeavesTheCameraWhereItIs) {
    Vec3 before = camPos();
    Destroy(*target);
    // Several frames pass so that the rig updates with its target already gone, and it must do so
    // without logging anything.
    frames(3);
    EXPECT_EQ(camPos(), before);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace wh::test
