/*
 * Reads the animator's "OpenDoor" bool each late update, matches the two gate models to it and
 * turns the ramp towards that state's angle, with angle_ carrying the swing between frames.
 */
#include "content/vehicles/RearGate.h"

#include <algorithm>
#include <cmath>

namespace wh::content::vehicles {

void RearGate::onStart() {
    const Animator* a = animator.get();
    // Without an animator the ramp starts lifted.
    angle_ = a && a->getBool("OpenDoor") ? loweredAngle : liftedAngle;
    started_ = true;
    placeRamp();
}

void RearGate::onLateUpdate() {
    const Animator* a = animator.get();
    if (!a) return;
    const bool open = a->getBool("OpenDoor");
    if (GameObject* closed = closedGate.get(); closed && closed->activeSelf() == open)
        closed->setActive(!open);
    if (GameObject* lowered = openGate.get(); lowered && lowered->activeSelf() != open)
        lowered->setActive(open);

    const float goal = open ? loweredAngle : liftedAngle;
    if (!started_ || angle_ == goal) return;
    const float span = std::abs(loweredAngle - liftedAngle);
    // With the default angles the span is 100 degrees, so at 0.5 s a 0.02 s frame turns 4; a zero,
    // negative or non-finite swingSeconds covers the whole span at once.
    const float step = swingSeconds > 0 && std::isfinite(swingSeconds)
                           ? span * Time::deltaTime() / swingSeconds
                           : span;
    // A steady swing lands exactly on the end angle, so "lifted" is a plain comparison.
    if (std::abs(goal - angle_) <= step)
        angle_ = goal;
    else
        angle_ += goal > angle_ ? step : -step;
    placeRamp();
}

void RearGate::placeRamp() {
    if (GameObject* r = ramp.get())
        r->transform().setLocalRotation(math::AngleAxis(angle_, Vec3(1, 0, 0)));
}

}  // namespace wh::content::vehicles
