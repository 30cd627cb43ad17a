/*
 * Keeps yaw and pitch as running angles, seeded from the starting rotation so the view does not
 * snap, and rebuilds the whole pose from them each late update.
 */
#include "game/menu/PlanetMouseOrbit.h"

#include <algorithm>
#include <cmath>

namespace wh {

float PlanetMouseOrbit::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

void PlanetMouseOrbit::onStart() {
    const Vec3 euler = transform().eulerAngles();
    x = euler.y;
    y = euler.x;
}

void PlanetMouseOrbit::onLateUpdate() {
    GameObject* centre = target.get();
    if (!centre) return;
    x += Input::getAxis("Mouse X") * xSpeed * 0.02f;
    y -= Input::getAxis("Mouse Y") * ySpeed * 0.02f;
    // Scaling by the distance makes zoom steps proportional: scroll 0.1 over 0.02 s at rate 25
    // moves a distance of 10 by 0.5.
    distance -= Input::getAxis("Mouse ScrollWheel") * Time::deltaTime() * float(zoomRate) *
                std::abs(distance);
    y = ClampAngle(y, float(yMinLimit), float(yMaxLimit));
    const Quat rotation = math::Euler({y, x, 0});
    transform().setRotation(rotation);
    transform().setPosition(centre->transform().position() + rotation * Vec3{0, 0, -distance});
}

}  // namespace wh
