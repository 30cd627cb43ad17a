/*
 * Checks how a truck's camera settings reach the follow rig. A config applied by hand or on its
 * first frame makes its truck the rig's target and passes on its settings, and apply() reports
 * failure when no rig exists.
 */
#include "runtime/vehicle/FollowRigFixture.h"

namespace wh::test {
namespace {

TEST_F(FollowRig, ConfigOnATruckReappliesItsSettingsAndTakesTheRig) {
    GameObject& other = CreateObject("Animal");
    rig->setTarget(&other);
    rig->setMode(VehicleCameraMode::TopDown);
    GameObject& truck = CreateObject("Truck");
    truck.transform().setPosition({20, 0, 0});
    auto& config = truck.addComponent<VehicleCameraConfig>();
    // Must be cleared before the first frame runs, or the config would take the rig on its own.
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
    // The truck stands at x = 20 facing +z, so 4 up and 12 behind gives (20, 4, -12).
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
