/*
 * Switches groups of on-screen controls to match the controller mode in the settings, checked on
 * enable and again at each update.
 */
#include "platform/vehicle.h"

namespace wh {

void MobileControlsSwitcher::show() {
    MobileController mode = VehicleSettings::mobileController();
    auto set = [](const Ref<GameObject>& group, bool on) {
        // Skips an empty Ref and a state that already matches.
        if (GameObject* g = group.get(); g && g->activeSelf() != on) g->setActive(on);
    };
    set(touchButtons, mode == MobileController::TouchScreen);
    set(steeringWheel, mode == MobileController::SteeringWheel);
    set(tilt, mode == MobileController::Gyro);
}

void MobileControlsSwitcher::onEnable() {
    show();
}

void MobileControlsSwitcher::onUpdate() {
    show();
}

}  // namespace wh
