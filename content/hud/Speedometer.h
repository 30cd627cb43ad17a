#pragma once
// The truck's speed at a glance: a round dial whose needle sweeps from the lower left
// (standing) over the top to the lower right (full scale), and the whole km/h number
// under the hub.
#include <string>

#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {
class VehicleController;
}

namespace wh::content::hud {

class Speedometer : public Component {
    WH_COMPONENT(Speedometer)
public:
    Speedometer() = default;
    /// The vehicle read; empty follows the level controller's current truck.
    Ref<VehicleController> vehicle;
    /// The needle, turned about its pivot (the dial's centre); upright points to the top.
    Ref<RectTransform> needle;
    /// The number under the hub ("42").
    Ref<Text> readout;
    /// Speed at the end of the scale, km/h (usual 120); faster keeps the needle there.
    float fullScaleKmh = 120;

    /// Needle turn at standing, degrees counter-clockwise from upright.
    static constexpr float kZeroDegrees = 135;
    /// Needle turn at full scale, degrees counter-clockwise from upright.
    static constexpr float kFullDegrees = -135;
    /// The needle's turn for kmh on a dial that ends at fullScale km/h: kZeroDegrees at
    /// 0 (and for anything not a finite speed), kFullDegrees at fullScale and beyond.
    static float needleDegrees(float kmh, float fullScale);
    /// The readout for kmh: the whole number ("42"), "0" for anything not finite or
    /// below 0, at most "999".
    static std::string readoutText(float kmh);

    /// Follows the vehicle's speed.
    void onLateUpdate() override;

private:
    VehicleController* current() const;
    int shown_ = -1;
};

}  // namespace wh::content::hud
