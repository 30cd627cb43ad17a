// On-screen joystick, button and key, fed into Input from UI pointer events.
#include <algorithm>
#include <cmath>

#include "platform/touch_controls.h"
#include "runtime/input/InputService.h"

namespace wh {

// ---- TouchJoystick ----
void TouchJoystick::moveTo(Vec2 screen) {
    // A point that cannot be mapped into the rectangle, or a reach of zero, leaves the axes, the
    // knob and held_ as they were.
    auto* rt = gameObject().getComponent<RectTransform>();
    Vec2 local;
    if (!rt || !rt->screenPointToLocal(screen, local)) return;
    Rect r = rt->rect();
    // Without a set radius the reach is half the width: a base 200 wide gives full deflection 100
    // units from its centre.
    float reach = radius > 0 ? radius : r.width * 0.5f;
    if (reach <= 0) return;
    Vec2 offset = local - r.center();
    Vec2 v = offset / reach;
    float len = glm::length(v);
    if (len > 1) v /= len;
    // len is still the length before shortening. The rest of the range is not rescaled: with a
    // dead zone of 0.2, 0.1 becomes 0 but 0.5 stays 0.5.
    if (len < deadZone) v = {0, 0};
    value_ = v;
    // Set inside the dead zone too, so release() hands back the axes written below.
    held_ = true;
    InputService& input = InputService::get();
    input.setAxis(horizontalAxis, v.x);
    input.setAxis(verticalAxis, v.y);
    if (RectTransform* k = knob.get()) {
        // The knob keeps inside the base's circle, whatever the reach of the axes.
        float travel = knobTravel;
        // A base 200 wide with a knob 80 wide gives a travel of 60, which brings the knob's edge
        // to the base's edge.
        if (!(travel > 0)) travel = std::max(0.0f, (r.width - k->rect().width) * 0.5f);
        k->setAnchoredPosition(knobOffset(v, travel));
    }
}

Vec2 TouchJoystick::knobOffset(Vec2 value, float travel) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y) || !(travel > 0)) return {0, 0};
    Vec2 offset = value * travel;
    // Shortens without turning: value (3, 4) with travel 60 gives (180, 240), length 300, scaled
    // by 0.2 to (36, 48).
    const float len = glm::length(offset);
    if (len > travel) offset *= travel / len;
    return offset;
}

void TouchJoystick::release() {
    value_ = {0, 0};
    if (RectTransform* k = knob.get()) k->setAnchoredPosition({0, 0});
    // The knob is centred in any case, but the axes are released once per hold, even when pointer
    // up is followed by onDisable.
    if (!held_) return;
    held_ = false;
    if (InputService* input = InputService::find()) {
        input->releaseAxis(horizontalAxis);
        input->releaseAxis(verticalAxis);
    }
}

void TouchJoystick::onPointerDown(const PointerEvent& e) {
    moveTo(e.position);
}
void TouchJoystick::onDrag(const PointerEvent& e) {
    moveTo(e.position);
}
void TouchJoystick::onPointerUp(const PointerEvent&) {
    release();
}
void TouchJoystick::onDisable() {
    release();
}

// ---- TouchButton ----
void TouchButton::onPointerDown(const PointerEvent&) {
    // held_ pairs each press fed to the input with one release; a second pointer down changes
    // nothing.
    if (held_) return;
    held_ = true;
    InputService::get().feedButton(buttonName, true);
}
void TouchButton::onPointerUp(const PointerEvent&) {
    if (!held_) return;
    held_ = false;
    InputService::get().feedButton(buttonName, false);
}
void TouchButton::onDisable() {
    // Ends a press that is still held when the button is disabled. A pointer up arriving later
    // finds held_ false and feeds nothing.
    if (!held_) return;
    held_ = false;
    if (InputService* input = InputService::find()) input->feedButton(buttonName, false);
}

// ---- TouchKey ----
void TouchKey::onPointerDown(const PointerEvent&) {
    if (held_) return;
    held_ = true;
    InputService::get().feedKey(keyCode, true);
}
void TouchKey::onPointerUp(const PointerEvent&) {
    if (!held_) return;
    held_ = false;
    InputService::get().feedKey(keyCode, false);
}
void TouchKey::onDisable() {
    // As for TouchButton, a key still held must be let go here, or the input would keep it down.
    if (!held_) return;
    held_ = false;
    if (InputService* input = InputService::find()) input->feedKey(keyCode, false);
}

}  // namespace wh
