#pragma once
// An object dragged up and down by the pointer: its world y follows the pointer's
// screen y, x and z stay. Pressed and dragged through the pointer events of its
// object (the press and drag hooks below can also be called directly).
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

    void onPointerDown(const PointerEvent&) override { OnMouseDown(); }
    void onDrag(const PointerEvent&) override { OnMouseDrag(); }
};

}  // namespace wh
