#pragma once
// The steering-scheme selector of the driving controls panel: three buttons choose
// touch buttons, the steering wheel or tilt; the choice is saved and re-applied each
// time the panel is shown.
#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {

class VehicleControle : public Component {
    WH_COMPONENT(VehicleControle)
public:
    VehicleControle() = default;
    /// Chooses the steering wheel (scheme 1).
    Ref<Button> Steering_Control;
    /// Chooses the touch-screen buttons (scheme 0).
    Ref<Button> Button_Control;
    /// Chooses tilt (scheme 2).
    Ref<Button> Tilt_Control;

    /// Selects scheme value: 0 touch buttons, 1 steering wheel, 2 tilt; applies it to the
    /// vehicle package, selects its button and saves it under "Rcc_cont". Any other
    /// value changes nothing.
    void ChangeVehicleControles(int value);

    void onEnable() override;
};

}  // namespace wh
