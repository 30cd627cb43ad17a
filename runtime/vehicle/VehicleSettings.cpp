/*
 * Gathers the on-screen driving controls into one VehicleInput, which VehicleController adds to
 * its axis input in a physics step. The scheme in force decides only which controls may steer;
 * gas, brake and handbrake buttons count under every scheme. Controls join and leave the current
 * Application's registry as they are enabled and disabled, and their state is read afresh on each
 * call.
 */
#include <algorithm>

#include "runtime/core/Application.h"
#include "runtime/vehicle/VehicleInputs.h"

namespace wh {

namespace {
// One scheme per run: the steering choice is re-applied by the game from the save
// store, so a new run starting at touch buttons is what the player expects.
AppStatic<MobileController> gMobileController{MobileController::TouchScreen};
}  // namespace

void VehicleSettings::setMobileController(MobileController mode) {
    int m = int(mode);
    // A value cast from an integer outside 0 to 2 leaves the scheme in force as it was.
    if (m < 0 || m > 2) {
        Log::warning("VehicleSettings: unknown mobile controller " + std::to_string(m) +
                     " ignored");
        return;
    }
    gMobileController = mode;
}

MobileController VehicleSettings::mobileController() {
    return gMobileController;
}

VehicleInput VehicleSettings::mobileInput() {
    // get() needs a current Application, so without one the caller receives a default input
    // instead.
    if (!Application::currentOrNull()) return {};
    return VehicleInputs::get().combined(gMobileController);
}

VehicleInputs& VehicleInputs::get() {
    return Application::current().serviceOrCreate<VehicleInputs>();
}

// Null without an Application as well as without a registry, so onDisable tests the result before
// removing a control.
VehicleInputs* VehicleInputs::find() {
    Application* app = Application::currentOrNull();
    return app ? app->service<VehicleInputs>() : nullptr;
}

VehicleInput VehicleInputs::combined(MobileController mode) const {
    VehicleInput in;
    for (const Ref<VehicleTouchButton>& r : buttons_) {
        VehicleTouchButton* b = r.get();
        if (!b || !b->isActiveAndEnabled() || !b->pressed()) continue;
        switch (b->role) {
            case VehicleButtonRole::Gas:
                // Assigned, not added: two held gas buttons still give 1.
                in.throttle = 1;
                break;
            case VehicleButtonRole::Brake:
                in.brake = 1;
                break;
            case VehicleButtonRole::Handbrake:
                in.handbrake = true;
                break;
            case VehicleButtonRole::Left:
                // Left and right held together cancel to 0; two lefts reach -2, which the final
                // clamp brings back to -1.
                if (mode == MobileController::TouchScreen) in.steer -= 1;
                break;
            case VehicleButtonRole::Right:
                if (mode == MobileController::TouchScreen) in.steer += 1;
                break;
        }
    }
    if (mode == MobileController::SteeringWheel)
        for (const Ref<VehicleSteeringWheel>& r : wheels_)
            if (VehicleSteeringWheel* w = r.get(); w && w->isActiveAndEnabled())
                in.steer += w->steer();
    if (mode == MobileController::Gyro)
        for (const Ref<VehicleTiltSteering>& r : tilts_)
            if (VehicleTiltSteering* t = r.get(); t && t->isActiveAndEnabled())
                in.steer += t->steer();
    in.steer = std::clamp(in.steer, -1.0f, 1.0f);
    return in;
}

}  // namespace wh
