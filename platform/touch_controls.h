#pragma once
// On-screen touch controls: a joystick that feeds two named axes, a button that
// feeds a named button and a key that feeds a key code. Each is a UI element (put
// it on an object with a RectTransform and a raycast-target Image) and works with
// the mouse as well as with fingers.
#include <string>

#include "platform/input.h"
#include "platform/ui.h"

namespace wh {

/// A stick: pressing or dragging inside its rectangle sets the axes to the offset
/// from its centre over radius (each -1..1, length at most 1); releasing snaps both
/// back to 0 and hands the axes back to the keyboard.
class TouchJoystick : public Component,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public DragHandler {
    WH_COMPONENT(TouchJoystick)
public:
    TouchJoystick() = default;
    /// Copies the settings; a copy starts released.
    TouchJoystick(const TouchJoystick& o)
        : Component(o),
          horizontalAxis(o.horizontalAxis),
          verticalAxis(o.verticalAxis),
          radius(o.radius),
          deadZone(o.deadZone),
          knob(o.knob),
          knobTravel(o.knobTravel) {}
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    /// Offset in canvas units that reads as full deflection; 0 uses half the rect width.
    float radius = 0;
    /// Deflections shorter than this fraction (0..1) read 0.
    float deadZone = 0;
    /// The knob moved with the stick (optional).
    Ref<RectTransform> knob;
    /// Farthest the knob's centre moves from the base's centre, canvas units; 0 keeps
    /// the whole knob inside the round base (half the base's width minus half the
    /// knob's).
    float knobTravel = 0;
    /// Where the knob sits for a deflection (length at most 1) with the knob's centre
    /// free to move travel canvas units: value times travel, never beyond travel.
    static Vec2 knobOffset(Vec2 value, float travel);

    /// Current deflection, each axis -1..1.
    Vec2 value() const { return value_; }
    /// True while a pointer holds the stick.
    bool pressed() const { return held_; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onDisable() override;

private:
    void moveTo(Vec2 screen);
    void release();
    Vec2 value_{0, 0};
    bool held_ = false;
};

/// Holds a named button ("Jump", "Fire1", ...) down while pressed.
class TouchButton : public Component, public PointerDownHandler, public PointerUpHandler {
    WH_COMPONENT(TouchButton)
public:
    TouchButton() = default;
    explicit TouchButton(std::string name) : buttonName(std::move(name)) {}
    /// Copies the settings; a copy starts released.
    TouchButton(const TouchButton& o) : Component(o), buttonName(o.buttonName) {}
    std::string buttonName = "Jump";
    /// True while a pointer holds the button.
    bool pressed() const { return held_; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onDisable() override;

private:
    bool held_ = false;
};

/// Holds a key (KeyCode) down while pressed.
class TouchKey : public Component, public PointerDownHandler, public PointerUpHandler {
    WH_COMPONENT(TouchKey)
public:
    TouchKey() = default;
    explicit TouchKey(int code) : keyCode(code) {}
    /// Copies the settings; a copy starts released.
    TouchKey(const TouchKey& o) : Component(o), keyCode(o.keyCode) {}
    int keyCode = KeyCode::Space;
    /// True while a pointer holds the key.
    bool pressed() const { return held_; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onDisable() override;

private:
    bool held_ = false;
};

}  // namespace wh
