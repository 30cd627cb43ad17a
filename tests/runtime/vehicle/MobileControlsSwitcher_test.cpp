/*
 * Checks that a panel of on-screen controls shows just the group that belongs to the chosen
 * steering scheme. The test ties three child objects to a switcher, changes the global setting and
 * reads which children are active, first with the panel shown and then after a change made while
 * it was hidden.
 */
#include "platform/vehicle.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class ControlsSwitcher : public TestWorld {};

TEST_F(ControlsSwitcher, ShowsOnlyTheGroupOfTheSchemeInForce) {
    boot();
    GameObject& panel = CreateObject("Panel");
    GameObject& buttons = CreateObject("Buttons", &panel.transform());
    GameObject& wheel = CreateObject("Wheel", &panel.transform());
    GameObject& tilt = CreateObject("Tilt", &panel.transform());
    auto& sw = panel.addComponent<MobileControlsSwitcher>();
    sw.touchButtons = Ref<GameObject>(buttons);
    sw.steeringWheel = Ref<GameObject>(wheel);
    sw.tilt = Ref<GameObject>(tilt);
    struct Case {
        MobileController mode;
        bool buttons, wheel, tilt;
    };
    for (Case c : {Case{MobileController::TouchScreen, true, false, false},
                   Case{MobileController::SteeringWheel, false, true, false},
                   Case{MobileController::Gyro, false, false, true}}) {
        SCOPED_TRACE(int(c.mode));
        VehicleSettings::setMobileController(c.mode);
        frames(1);
        EXPECT_EQ(buttons.activeSelf(), c.buttons);
        EXPECT_EQ(wheel.activeSelf(), c.wheel);
        EXPECT_EQ(tilt.activeSelf(), c.tilt);
    }
    // Shown again after being hidden, it applies the scheme at once.
    panel.setActive(false);
    VehicleSettings::setMobileController(MobileController::TouchScreen);
    // No frame runs between this call and the checks, so the switcher has to apply the scheme as
    // it is enabled, not in a later update.
    panel.setActive(true);
    EXPECT_TRUE(buttons.activeSelf());
    EXPECT_FALSE(tilt.activeSelf());
}

}  // namespace
}  // namespace wh::test
