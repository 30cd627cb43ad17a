#include <cmath>

#include "platform/render.h"
#include "platform/vehicle.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// A rig following a plain object moved by hand at 60 frames per second.
class FollowRig : public TestWorld {
protected:
    void SetUp() override {
        boot();
        target = &CreateObject("Target");
        GameObject& camObject = CreateObject("Rig");
        camera = &camObject.addComponent<Camera>();
        rig = &camObject.addComponent<VehicleCamera>();
        rig->setTarget(target);
        frames(1);
    }
    Vec3 camPos() const { return rig->transform().position(); }
    // Where the rig looks, as a unit vector.
    Vec3 camForward() const { return rig->transform().forward(); }
    GameObject* target = nullptr;
    Camera* camera = nullptr;
    VehicleCamera* rig = nullptr;
};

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
        target->transform().setPosition({float(i) / 6.0f, 0, 0});
        frames(1);
        if (i == 5) {
            // Just after the turn the rig is still swinging round: not yet behind.
            EXPECT_GT(std::abs(camPos().z), 1.0f);
        }
    }
    Vec3 tp = target->transform().position();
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
    EXPECT_NEAR(camForward().y, -1.0f, 1e-4f);
    rig->setMode(VehicleCameraMode::Hood);
    frames(1);
    Vec3 hood = target->transform().transformPoint(rig->settings.hoodOffset);
    EXPECT_NEAR(glm::length(camPos() - hood), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(camForward(), target->transform().forward()), 1.0f, 1e-4f);
    rig->nextMode();
    EXPECT_EQ(rig->mode(), VehicleCameraMode::ThirdPerson);
    rig->nextMode();
    EXPECT_EQ(rig->mode(), VehicleCameraMode::TopDown);
}

TEST_F(FollowRig, LostTargetLeavesTheCameraWhereItIs) {
    Vec3 before = camPos();
    Destroy(*target);
    frames(3);
    EXPECT_EQ(camPos(), before);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FollowRig, ConfigOnATruckReappliesItsSettingsAndTakesTheRig) {
    GameObject& other = CreateObject("Animal");
    rig->setTarget(&other);
    rig->setMode(VehicleCameraMode::TopDown);
    GameObject& truck = CreateObject("Truck");
    truck.transform().setPosition({20, 0, 0});
    auto& config = truck.addComponent<VehicleCameraConfig>();
    config.applyOnStart = false;
    config.settings.distance = 12;
    config.settings.height = 4;
    config.settings.fieldOfView = 50;
    frames(1);
    EXPECT_EQ(rig->target.get(), &other) << "not applied before asked";
    ASSERT_TRUE(config.apply());
    EXPECT_EQ(rig->target.get(), &truck);
    EXPECT_EQ(rig->mode(), VehicleCameraMode::ThirdPerson);
    EXPECT_EQ(rig->settings.distance, 12.0f);
    frames(120);
    EXPECT_NEAR(glm::length(camPos() - Vec3(20, 4, -12)), 0.0f, 0.01f);
    EXPECT_EQ(camera->fieldOfView, 50.0f);
}

TEST_F(FollowRig, ConfigFindsAHiddenRigAndWarnsWithoutOne) {
    rig->gameObject().setActive(false);
    GameObject& truck = CreateObject("Truck");
    auto& config = truck.addComponent<VehicleCameraConfig>();
    frames(1);  // applies on its first frame
    EXPECT_EQ(rig->target.get(), &truck);
    DestroyImmediate(rig->gameObject());
    EXPECT_FALSE(config.apply());
    EXPECT_TRUE(log.contains("no VehicleCamera in the scene"));
}

}  // namespace
}  // namespace wh::test
