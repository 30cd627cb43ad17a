#pragma once
// A camera orbiting a target: the pointer's motion turns it around (pitch kept
// within limits), the scroll wheel zooms.
#include "platform/engine.h"
#include "platform/input.h"

namespace wh {

class PlanetMouseOrbit : public Component {
    WH_COMPONENT(PlanetMouseOrbit)
public:
    PlanetMouseOrbit() = default;

    /// What the camera circles; nothing moves while empty.
    Ref<GameObject> target;
    /// Metres from the target.
    float distance = 10.0f;
    /// Yaw in degrees.
    float x = 0.0f;
    /// Pitch in degrees.
    float y = 0.0f;
    /// Pitch limits in degrees.
    int yMaxLimit = 80;
    int yMinLimit = -20;
    /// Degrees per pointer-axis unit, before the 0.02 factor.
    float xSpeed = 250.0f;
    float ySpeed = 120.0f;
    /// Zoom rate: distance change per scroll unit and second, relative to the distance.
    int zoomRate = 25;

    /// Wraps angle (degrees) once into -360..360, then clamps it to min..max.
    static float ClampAngle(float angle, float min, float max);

    /// Takes yaw and pitch (degrees) from the object's current rotation.
    void onStart() override;
    /// Applies the pointer axes, clamps the pitch and places the camera around the target.
    void onLateUpdate() override;
};

}  // namespace wh
