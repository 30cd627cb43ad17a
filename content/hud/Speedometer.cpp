/*
 * Reads one vehicle's speed late in the frame and shows it as a needle angle and a whole number.
 * Both conversions are static and clamp their input, so a missing vehicle simply reads as standing
 * still.
 */
#include "content/hud/Speedometer.h"

#include <algorithm>
#include <cmath>

#include "game/transport/GameManager_DinoTransport.h"
#include "platform/vehicle.h"

namespace wh::content::hud {

float Speedometer::needleDegrees(float kmh, float fullScale) {
    if (!std::isfinite(kmh) || !std::isfinite(fullScale) || fullScale <= 0) return kZeroDegrees;
    // With a 120 scale, 60 km/h gives t = 0.5 and 135 - 270 * 0.5 = 0 degrees, needle upright.
    const float t = std::clamp(kmh / fullScale, 0.0f, 1.0f);
    return kZeroDegrees + (kFullDegrees - kZeroDegrees) * t;
}

std::string Speedometer::readoutText(float kmh) {
    if (!std::isfinite(kmh) || kmh <= 0) return "0";
    return std::to_string(int(std::lround(std::min(kmh, 999.0f))));
}

// An assigned vehicle wins; otherwise the truck is looked up on each call, so a truck change is
// followed.
VehicleController* Speedometer::current() const {
    if (VehicleController* v = vehicle.get()) return v;
    GameManager_DinoTransport* gm = GameManager_DinoTransport::Instance->get();
    GameObject* truck = gm ? gm->CurrentTruck_Player.get() : nullptr;
    return truck ? truck->getComponent<VehicleController>() : nullptr;
}

void Speedometer::onLateUpdate() {
    VehicleController* v = current();
    const float kmh = v ? v->speed() : 0.0f;
    if (RectTransform* n = needle.get())
        n->transform().setLocalRotation(
            math::AngleAxis(needleDegrees(kmh, fullScaleKmh), Vec3(0, 0, 1)));
    // The text is rewritten only when the whole number changes.
    const std::string text = readoutText(kmh);
    // Safe to parse because readoutText returns plain digits for any input.
    const int whole = std::stoi(text);
    if (Text* t = readout.get(); t && whole != shown_) {
        t->setText(text);
        shown_ = whole;
    }
}

}  // namespace wh::content::hud
