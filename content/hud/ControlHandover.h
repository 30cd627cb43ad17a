#pragma once
// Keeps the player's objects in step with the control group on screen: the truck
// drives only while the driving controls show and the animal walks only while the
// animal controls show. Both read the same input axes, so without this a stick meant
// for the animal would also drive the truck. Put it on the level controller's object.
#include "platform/engine.h"

namespace wh::content::hud {

class ControlHandover : public Component {
    WH_COMPONENT(ControlHandover)
public:
    ControlHandover() = default;
    /// Hands input to whichever of the level controller's truck and animal has its
    /// control group showing (in the hierarchy, so nothing moves before play starts).
    void onUpdate() override;
};

}  // namespace wh::content::hud
