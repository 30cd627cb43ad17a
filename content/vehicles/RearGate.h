#pragma once
// The tail gate of a truck's bed, drawn closed while the rear door is shut and folded
// away while it is open. It only follows the door; it blocks nothing (the animal rides
// parented to the bed with its own collisions off).
#include "platform/animation.h"
#include "platform/engine.h"

namespace wh::content::vehicles {

class RearGate : public Component {
    WH_COMPONENT(RearGate)
public:
    RearGate() = default;
    /// The truck's animator with the bool "OpenDoor".
    Ref<Animator> animator;
    /// Drawn while the door is closed.
    Ref<GameObject> closedGate;
    /// Drawn while the door is open (the gate lowered flat on the ramp).
    Ref<GameObject> openGate;

    /// Shows the gate model that matches "OpenDoor" this frame.
    void onLateUpdate() override;
};

}  // namespace wh::content::vehicles
