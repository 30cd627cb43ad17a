/*
 * Drags an element by polling the pointer each frame between press and release. The press stores
 * the gap between element and pointer, and each update adds it back, so the element keeps its grip
 * point instead of jumping to the pointer.
 */
#include "game/menu/MoveAndClampImage.h"

#include <algorithm>

#include "platform/input.h"

namespace wh {

void MoveAndClampImage::onCreate() {
    if (!rectTransform) rectTransform = getComponent<RectTransform>();
}

Vec3 MoveAndClampImage::PointerWorldPoint() {
    const Vec2 m = Input::mousePosition();
    return {m.x, m.y, 0};
}

void MoveAndClampImage::OnPointerDown() {
    isPressed = true;
    offset = transform().position() - PointerWorldPoint();
}

void MoveAndClampImage::OnPointerUp() {
    isPressed = false;
}

void MoveAndClampImage::onUpdate() {
    if (!isPressed) return;
    RectTransform& own = *rectTransform;
    const Vec3 wanted = PointerWorldPoint() + offset;
    RectTransform* parent = own.parentRect();
    if (!parent) {
        transform().setPosition(wanted);
        return;
    }
    // Clamped in the parent's rectangle space so the parent may sit anywhere on screen;
    // z is the pointer's and stays unclamped.
    const Rect bounds = parent->rect();
    const Rect self = own.rect();
    Vec3 local = parent->worldToLocal(wanted);
    const float halfW = self.width / 2, halfH = self.height / 2;
    // The limits are sorted because std::clamp needs low <= high. An element 300 wide in a parent
    // spanning 0 to 200 gives limits 150 and 50, so x stays within 50..150.
    local.x = std::clamp(local.x, std::min(bounds.xMin() + halfW, bounds.xMax() - halfW),
                         std::max(bounds.xMin() + halfW, bounds.xMax() - halfW));
    local.y = std::clamp(local.y, std::min(bounds.yMin() + halfH, bounds.yMax() - halfH),
                         std::max(bounds.yMin() + halfH, bounds.yMax() - halfH));
    Vec3 world = parent->localToWorld(local);
    world.z = wanted.z;
    transform().setPosition(world);
}

}  // namespace wh
