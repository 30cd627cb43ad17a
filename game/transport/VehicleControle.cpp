/*
 * Feeds the saved scheme number through the same switch as a new choice on each enable, so both
 * get the same range check.
 */
#include "game/transport/VehicleControle.h"

#include "game/progress/SaveKeys.h"
#include "platform/vehicle.h"

namespace wh {

void VehicleControle::onEnable() {
    ChangeVehicleControles(SaveStore::ReadInt(keys::Rcc_cont));
}

void VehicleControle::ChangeVehicleControles(int value) {
    MobileController mode;
    Ref<Button> button;
    switch (value) {
        case 0:
            mode = MobileController::TouchScreen;
            button = Button_Control;
            break;
        case 1:
            mode = MobileController::SteeringWheel;
            button = Steering_Control;
            break;
        case 2:
            mode = MobileController::Gyro;
            button = Tilt_Control;
            break;
        default:
            // Leaving here skips the setting, the selection and the save, so a number such as 3 is
            // never stored.
            return;
    }
    VehicleSettings::setMobileController(mode);
    // The selection is what shows the chosen scheme's button as highlighted.
    if (Button* b = button.get()) ui::setSelected(&b->gameObject());
    // When called from onEnable, this writes back the value just read.
    SaveStore::WriteInt(keys::Rcc_cont, value);
}

}  // namespace wh
