/*
 * Checks how a door flag on the animator picks the closed or lowered gate model and swings the
 * ramp between two angles. SetUp builds a bare truck whose ramp runs from 85 degrees lifted to -15
 * lowered in 0.5 s. Tests set OpenDoor, step frames, then compare the angle the gate reports with
 * the one on the ramp's transform.
 */
#include "content/vehicles/RearGate.h"

#include <cmath>
#include <limits>

#include "platform/vehicle.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class RearGateTest : public TestWorld {
protected:
    void SetUp() override {
        boot({scene("Yard", [this] {
            GameObject& truck = CreateObject("Truck");
            animator = &truck.addComponent<Animator>(MakeRearDoorController());
            closed = &CreateObject("Closed", &truck.transform());
            lowered = &CreateObject("Lowered", &truck.transform());
            ramp = &CreateObject("Ramp", &truck.transform());
            gate = &truck.addComponent<content::vehicles::RearGate>();
            gate->animator = *animator;
            gate->closedGate = *closed;
            gate->openGate = *lowered;
            gate->ramp = *ramp;
            gate->loweredAngle = -15.0f;
            gate->liftedAngle = 85.0f;
            gate->swingSeconds = 0.5f;
        })});
    }
    // The ramp's hinge angle about x as drawn, degrees.
    float hinge() const {
        // A turn by a about x has x = sin(a/2) and w = cos(a/2), so twice atan2(x, w) returns a
        // with its sign: -15 stays -15 instead of reading as 345.
        const Quat q = ramp->transform().localRotation();
        return glm::degrees(2.0f * std::atan2(q.x, q.w));
    }
    Animator* animator = nullptr;
    GameObject* closed = nullptr;
    GameObject* lowered = nullptr;
    GameObject* ramp = nullptr;
    content::vehicles::RearGate* gate = nullptr;
};

TEST_F(RearGateTest, ShowsTheGateModelOfTheDoorState) {
    for (bool open : {false, true, false}) {
        SCOPED_TRACE(open);
        animator->setBool("OpenDoor", open);
        frames(1);
        EXPECT_EQ(closed->activeSelf(), !open);
        EXPECT_EQ(lowered->activeSelf(), open);
    }
}

TEST_F(RearGateTest, ShutDoorStartsWithTheRampLifted) {
    // A swinging ramp turns about 3.3 degrees per frame, so 85 after one frame means it starts
    // lifted.
    frames(1);
    EXPECT_TRUE(gate->rampLifted());
    EXPECT_NEAR(hinge(), 85.0f, 0.01f);
}

TEST_F(RearGateTest, RampLowersAndLiftsWithinTheDoorsHalfSecond) {
    frames(1);
    // 100 degrees in 0.5 s: 30 frames of 1/60 s.
    animator->setBool("OpenDoor", true);
    frames(15);
    EXPECT_NEAR(gate->rampAngle(), 35.0f, 0.5f);
    EXPECT_NEAR(hinge(), 35.0f, 0.5f);
    // 28 frames turn 93.3 degrees, leaving the ramp at about -8.3; four more pass the 30 frames
    // needed.
    frames(13);
    EXPECT_FALSE(gate->rampLowered());
    frames(4);
    EXPECT_TRUE(gate->rampLowered());
    EXPECT_NEAR(hinge(), -15.0f, 0.01f);

    // Shutting the door lifts it again in the same time: still moving at 28 frames,
    // up by 32.
    animator->setBool("OpenDoor", false);
    frames(28);
    EXPECT_FALSE(gate->rampLifted());
    EXPECT_GT(gate->rampAngle(), 70.0f);
    frames(4);
    EXPECT_TRUE(gate->rampLifted());
    EXPECT_NEAR(hinge(), 85.0f, 0.01f);
}

TEST_F(RearGateTest, DoorShutHalfWayTurnsTheRampBackFromWhereItIs) {
    frames(1);
    animator->setBool("OpenDoor", true);
    frames(6);
    EXPECT_NEAR(gate->rampAngle(), 65.0f, 0.5f);
    animator->setBool("OpenDoor", false);
    // Three frames at 200 degrees per second add 10 to the 65; three more would reach 85, and the
    // fourth is slack.
    frames(3);
    EXPECT_NEAR(gate->rampAngle(), 75.0f, 0.5f);
    frames(4);
    EXPECT_TRUE(gate->rampLifted());
}

TEST_F(RearGateTest, NoSwingTimeSnapsTheRamp) {
    // NaN fails every ordered comparison, so it is tried apart from zero and a negative time.
    for (float seconds : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(seconds);
        gate->swingSeconds = seconds;
        animator->setBool("OpenDoor", true);
        frames(1);
        EXPECT_TRUE(gate->rampLowered());
        animator->setBool("OpenDoor", false);
        frames(1);
        EXPECT_TRUE(gate->rampLifted());
    }
}

}  // namespace
}  // namespace wh::test
