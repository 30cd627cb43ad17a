#include "game/menu/MoveImage.h"

#include "platform/input.h"

namespace wh {

void MoveImage::onCreate() {
    if (!rsTransform) rsTransform = getComponent<RectTransform>();
}

void MoveImage::OnPointerDown() {
    isPressed = true;
}

void MoveImage::OnPointerUp() {
    isPressed = false;
}

void MoveImage::onUpdate() {
    if (!isPressed) return;
    mp = Input::mousePosition();
    RectTransform& rect = *rsTransform;
    // The layout may not have been written into the Transform yet this frame.
    rect.syncLayout();
    Transform& t = rect.gameObject().transform();
    t.setPosition({t.position().x, mp.y, 0});
}

}  // namespace wh
