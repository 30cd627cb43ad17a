#pragma once
// An interface element the pointer drags freely, kept with its centre inside its
// parent's rectangle (half its own size in from every edge).
#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {

class MoveAndClampImage : public Component {
    WH_COMPONENT(MoveAndClampImage)
public:
    MoveAndClampImage() = default;

    /// True between OnPointerDown and OnPointerUp.
    bool isPressed = false;
    /// This element's RectTransform (taken from the object when left empty).
    Ref<RectTransform> rectTransform;
    /// Element world position minus the pointer's world point at the press.
    Vec3 offset{0, 0, 0};

    /// Bound to the element's pointer-down event: starts following the pointer.
    void OnPointerDown();
    /// Bound to the element's pointer-up event: stops following.
    void OnPointerUp();

    /// The pointer's world point: on our overlay canvases world space is screen
    /// pixels, so it is the pointer position with z 0.
    static Vec3 PointerWorldPoint();

    /// Takes the own RectTransform when none was set.
    void onCreate() override;
    /// While pressed: follows the pointer plus offset, clamped into the parent.
    void onUpdate() override;
};

}  // namespace wh
