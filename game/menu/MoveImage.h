#pragma once
// An interface element that follows the pointer's height while pressed, keeping
// its own x.
#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {

class MoveImage : public Component {
    WH_COMPONENT(MoveImage)
public:
    MoveImage() = default;

    /// True between OnPointerDown and OnPointerUp.
    bool isPressed = false;
    /// This element's RectTransform (taken from the object when left empty).
    Ref<RectTransform> rsTransform;
    /// Pointer position in screen pixels last seen while pressed.
    Vec2 mp{0, 0};

    /// Bound to the element's pointer-down event.
    void OnPointerDown();
    /// Bound to the element's pointer-up event.
    void OnPointerUp();

    /// Takes the own RectTransform when none was set.
    void onCreate() override;
    /// While pressed: world y follows the pointer's screen y (x kept, z 0).
    void onUpdate() override;
};

}  // namespace wh
