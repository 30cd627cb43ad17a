/*
 * Checks how device tilt or held desktop keys become a steer value, read both from the component
 * and from the shared VehicleSettings mobile input. The fixture selects the Gyro controller, then
 * tests feed an axis or a key and run frames before reading the result.
 */
#include "platform/vehicle.h"
#include "runtime/input/InputService.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class TiltSteering : public TestWorld {
protected:
    void SetUp() override {
        boot();
        tilt = &CreateObject("Tilt").addComponent<VehicleTiltSteering>();
        VehicleSettings::setMobileController(MobileController::Gyro);
    }
    VehicleTiltSteering* tilt = nullptr;
};

TEST_F(TiltSteering, DeviceTiltSteersWithDeadZoneSensitivityAndClamp) {
    struct Case {
        float tilt, sensitivity, steer;
    };
    // The dead zone cuts but does not rescale: 0.04 gives 0, while 0.06 passes through as 0.06.
    // Sensitivity multiplies before the clamp, so 0.8 * 2 = 1.6 ends at 1.
    for (Case c : {Case{0.3f, 1, 0.3f}, Case{-0.3f, 1, -0.3f}, Case{0.04f, 1, 0},
                   Case{0.06f, 1, 0.06f}, Case{0.4f, 2, 0.8f}, Case{0.8f, 2, 1}}) {
        SCOPED_TRACE(c.tilt);
        tilt->sensitivity = c.sensitivity;
        InputService::get().setAxis("Tilt", c.tilt);
        frames(1);
        EXPECT_NEAR(tilt->steer(), c.steer, 1e-5f);
        EXPECT_NEAR(VehicleSettings::mobileInput().steer, c.steer, 1e-5f);
    }
}

TEST_F(TiltSteering, DesktopKeysEaseTheTiltInAndOut) {
    InputService::get().feedKey(tilt->rightKey, true);
    frames(6);  // 0.1 s at 3 units per second
    EXPECT_NEAR(tilt->steer(), 0.3f, 1e-4f);
    frames(30);
    EXPECT_EQ(tilt->steer(), 1.0f);
    InputService::get().feedKey(tilt->rightKey, false);
    InputService::get().feedKey(tilt->leftKey, true);
    // Full right to full left is 2 units, 40 frames at 3 units per second, so 60 frames leave
    // room.
    frames(60);
    EXPECT_EQ(tilt->steer(), -1.0f);
    InputService::get().feedKey(tilt->leftKey, false);
    frames(60);
    EXPECT_EQ(tilt->steer(), 0.0f);
}

TEST_F(TiltSteering, DisabledTiltReadsLevel) {
    InputService::get().setAxis("Tilt", 0.5f);
    frames(1);
    tilt->setEnabled(false);
    // No frame runs after disabling, so both values must drop to 0 without waiting for an update.
    EXPECT_EQ(tilt->steer(), 0.0f);
    EXPECT_EQ(VehicleSettings::mobileInput().steer, 0.0f);
}

}  // namespace
}  // namespace wh::test
