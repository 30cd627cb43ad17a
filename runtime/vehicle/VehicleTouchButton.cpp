#include "runtime/vehicle/VehicleInputs.h"

namespace wh {

void VehicleTouchButton::onPointerDown(const PointerEvent&) {
    held_ = true;
}

void VehicleTouchButton::onPointerUp(const PointerEvent&) {
    held_ = false;
}

void VehicleTouchButton::onEnable() {
    VehicleInputs::get().add(*this);
}

void VehicleTouchButton::onDisable() {
    // A button hidden while held would otherwise keep the pedal down.
    held_ = false;
    if (VehicleInputs* r = VehicleInputs::find()) r->remove(*this);
}

}  // namespace wh
