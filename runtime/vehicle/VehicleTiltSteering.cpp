#include <algorithm>
#include <cmath>

#include "runtime/vehicle/VehicleInputs.h"

namespace wh {

void VehicleTiltSteering::onEnable() {
    VehicleInputs::get().add(*this);
}

void VehicleTiltSteering::onDisable() {
    keyTilt_ = 0;
    steer_ = 0;
    if (VehicleInputs* r = VehicleInputs::find()) r->remove(*this);
}

void VehicleTiltSteering::onUpdate() {
    float keys = (Input::getKey(rightKey) ? 1.0f : 0.0f) - (Input::getKey(leftKey) ? 1.0f : 0.0f);
    // Keys ease like a phone being tipped, not a switch, so the desktop feels the same.
    keyTilt_ = math::MoveTowards(keyTilt_, keys, keySpeed * Time::unscaledDeltaTime());
    float tilt = std::clamp(Input::getAxis(tiltAxis) + keyTilt_, -1.0f, 1.0f);
    if (std::abs(tilt) < deadZone) tilt = 0;
    steer_ = std::clamp(tilt * sensitivity, -1.0f, 1.0f);
}

}  // namespace wh
