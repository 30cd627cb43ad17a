/*
 * Turns a pointer dragged around the wheel's centre into a steering angle, clockwise positive and
 * held within maxAngle either way. Each drag adds only the turn since the last accepted position,
 * so touching the rim does not make the wheel jump. After release, onUpdate winds the angle back
 * to zero.
 */
#include <algorithm>
#include <cmath>

#include "runtime/vehicle/VehicleInputs.h"

namespace wh {

namespace {
// Closer to the hub than this the pointer's angle jumps wildly; such moves are ignored.
constexpr float kMinRadiusPixels = 4.0f;
}  // namespace

Vec2 VehicleSteeringWheel::centre() const {
    if (RectTransform* rt = getComponent<RectTransform>()) return rt->screenRect().center();
    Vec3 p = transform().position();
    return {p.x, p.y};
}

void VehicleSteeringWheel::setAngle(float degrees) {
    angle_ = std::clamp(degrees, -maxAngle, maxAngle);
    showAngle();
}

void VehicleSteeringWheel::showAngle() {
    // Clockwise on screen is a negative turn about the view axis.
    transform().setLocalRotation(math::AngleAxis(-angle_, kForward));
}

void VehicleSteeringWheel::onPointerDown(const PointerEvent& e) {
    held_ = true;
    last_ = e.position - centre();
}

void VehicleSteeringWheel::onPointerUp(const PointerEvent&) {
    held_ = false;
}

void VehicleSteeringWheel::onDrag(const PointerEvent& e) {
    if (!held_) return;
    Vec2 now = e.position - centre();
    if (glm::length(now) < kMinRadiusPixels) return;
    // After a press inside the hub, the first move outside it only sets last_ and turns nothing.
    if (glm::length(last_) >= kMinRadiusPixels) {
        // The signed shortest turn, so crossing 180 degrees causes no jump: from (10, 0) to (0,
        // 10), cross 100 and dot 0 give 90, which is taken off angle_.
        float cross = last_.x * now.y - last_.y * now.x;
        float dot = glm::dot(last_, now);
        float ccw = glm::degrees(std::atan2(cross, dot));
        setAngle(angle_ - ccw);
    }
    last_ = now;
}

void VehicleSteeringWheel::onEnable() {
    VehicleInputs::get().add(*this);
}

void VehicleSteeringWheel::onDisable() {
    held_ = false;
    angle_ = 0;
    showAngle();
    if (VehicleInputs* r = VehicleInputs::find()) r->remove(*this);
}

void VehicleSteeringWheel::onUpdate() {
    if (held_ || angle_ == 0) return;
    setAngle(math::MoveTowards(angle_, 0.0f, returnSpeed * Time::unscaledDeltaTime()));
}

}  // namespace wh
