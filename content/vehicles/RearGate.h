#pragma once
// The tail gate and ramp of a truck's bed, following the rear door. The gate is drawn
// closed while the door is shut and folded away while it is open. The ramp turns
// about its hinge at the bed's rear edge: lowered to the ground while the door is
// open, so an animal can walk up, and lifted up behind the bed while it is shut, so
// it never drags behind a moving truck. The ramp swings at a steady rate and takes
// swingSeconds from one end to the other, as long as the door's own blend.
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
    /// The ramp's hinge object (its origin on the bed's rear edge; the ramp lies along its
    /// -z); optional. Turned about its local x.
    Ref<GameObject> ramp;
    /// Hinge angles in degrees about x: lowered (negative tips the ramp's foot down to the
    /// ground, usually -10..-20) and lifted (positive raises it behind the bed, usually 80..90).
    float loweredAngle = -15.0f;
    float liftedAngle = 85.0f;
    /// Seconds of scaled game time for a full swing (the door's blend, 0.5); 0 snaps.
    float swingSeconds = 0.5f;

    /// The ramp's hinge angle now, degrees.
    float rampAngle() const { return angle_; }
    /// True when the ramp has reached the lifted angle.
    bool rampLifted() const { return angle_ == liftedAngle; }
    /// True when the ramp has reached the lowered angle.
    bool rampLowered() const { return angle_ == loweredAngle; }

    /// Places the ramp at the angle of the door's state without a swing.
    void onStart() override;
    /// Shows the gate model that matches "OpenDoor" this frame and swings the ramp.
    void onLateUpdate() override;

private:
    void placeRamp();
    float angle_ = 85.0f;
    bool started_ = false;
};

}  // namespace wh::content::vehicles
