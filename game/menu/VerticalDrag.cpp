/*
 * Two routes lead to the same press and drag hooks: pointer events, and a per-frame poll for
 * objects with a collider. In the poll, colliderPressed_ carries a press that hit over to the
 * following frames.
 */
#include "game/menu/VerticalDrag.h"

#include "platform/physics.h"
#include "platform/render.h"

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

void VerticalDrag::onUpdate() {
    if (Input::getMouseButtonDown(0)) {
        // Cleared before the ray is cast, so a press that misses, or finds no camera, cannot leave
        // an earlier drag running.
        colliderPressed_ = false;
        Camera* camera = Camera::main();
        if (!camera) return;
        const Vec2 m = Input::mousePosition();
        const ScreenRay ray = camera->screenPointToRay({m.x, m.y, 0});
        RaycastHit hit;
        if (Physics::raycast(ray.origin, ray.direction, hit) && hit.collider &&
            &hit.collider->gameObject() == &gameObject()) {
            colliderPressed_ = true;
            OnMouseDown();
        }
        return;
    }
    if (!colliderPressed_) return;
    // Tested before the drag, so the release frame no longer moves the object.
    if (!Input::getMouseButton(0)) {
        colliderPressed_ = false;
        return;
    }
    OnMouseDrag();
}

}  // namespace wh
