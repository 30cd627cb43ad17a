#include "game/menu/VerticalDrag.h"

namespace wh {

void VerticalDrag::OnMouseDown() {
    const Vec2 m = Input::mousePosition();
    initialPosition = {m.x, m.y, 0};
}

void VerticalDrag::OnMouseDrag() {
    Vec3 p = transform().position();
    p.y = Input::mousePosition().y;
    transform().setPosition(p);
}

}  // namespace wh
