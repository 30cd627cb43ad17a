#pragma once
// An object dragged up and down by the pointer: its world y follows the pointer's
// screen y, x and z stay. A 3D object is pressed through its collider (a ray from the
// main camera under the pointer) and dragged while the button stays held; an
// interface element through its pointer events.
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui.h"

namespace wh {

class VerticalDrag : public Component, public PointerDownHandler, public DragHandler {
    WH_COMPONENT(VerticalDrag)
public:
    VerticalDrag() = default;

    /// Pointer position (screen pixels, z 0) at the last press.
    Vec3 initialPosition{0, 0, 0};

    /// A press on the object: remembers the pointer position.
    void OnMouseDown();
    /// A drag on the object: y ← pointer's screen y.
    void OnMouseDrag();

    /// Pointer pressed on the element.
    void onPointerDown(const PointerEvent&) override { OnMouseDown(); }
    /// Pointer dragged after a press on the element.
    void onDrag(const PointerEvent&) override { OnMouseDrag(); }
    /// Forgets a press that was under way.
    void onEnable() override { colliderPressed_ = false; }
    /// Primary button pressed over the own collider, then held: the press and drag hooks.
    void onUpdate() override;

private:
    bool colliderPressed_ = false;
};

}  // namespace wh
