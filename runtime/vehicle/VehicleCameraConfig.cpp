#include "platform/vehicle.h"

namespace wh {

namespace {
// The scene's rig: an active one first; a hidden one still takes the settings so it
// is right when it is shown again.
VehicleCamera* sceneRig() {
    if (VehicleCamera* c = FindObjectOfType<VehicleCamera>()) return c;
    return FindObjectOfType<VehicleCamera>(true);
}
}  // namespace

bool VehicleCameraConfig::apply() {
    VehicleCamera* rig = camera ? camera.get() : sceneRig();
    if (!rig) {
        Log::warning("VehicleCameraConfig on " + gameObject().path() +
                     ": no VehicleCamera in the scene");
        return false;
    }
    rig->settings = settings;
    rig->setTarget(&gameObject());
    if (resetMode) rig->setMode(VehicleCameraMode::ThirdPerson);
    return true;
}

void VehicleCameraConfig::onStart() {
    if (applyOnStart) apply();
}

}  // namespace wh
