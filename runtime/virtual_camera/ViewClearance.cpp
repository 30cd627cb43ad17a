// Keeping a follow view out of walls, trucks and animals. The physics offers rays
// only, so a sphere is stood in for by five parallel rays (the centre and four at the
// probe's radius around it): a thin post the centre ray misses still stops the view.
#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/virtual_camera.h"

namespace wh {

namespace {

bool ownedBy(const Collider& c, const GameObject* owner) {
    if (!owner) return false;
    const Transform& t = c.transform();
    return &t == &owner->transform() || t.isChildOf(owner->transform());
}

}  // namespace

Vec3 ClearViewPosition(Vec3 pivot, Vec3 desired, float radius, std::uint32_t layers,
                       const GameObject* ignore) {
    const Vec3 along = desired - pivot;
    const float length = glm::length(along);
    if (!std::isfinite(length) || length < 1e-4f) return desired;
    const Vec3 dir = along / length;
    radius = std::isfinite(radius) ? std::clamp(radius, 0.0f, 2.0f) : 0.0f;
    // Two directions across the probe, whatever way it points.
    Vec3 side = glm::cross(dir, Vec3(0, 1, 0));
    if (glm::dot(side, side) < 1e-6f) side = glm::cross(dir, Vec3(1, 0, 0));
    side = glm::normalize(side);
    const Vec3 up = glm::cross(side, dir);
    const Vec3 offsets[5] = {Vec3(0), side * radius, -side * radius, up * radius, -up * radius};

    float nearest = length;
    for (const Vec3& o : offsets) {
        for (const RaycastHit& hit : Physics::raycastAll(pivot + o, dir, length, layers)) {
            const Collider* c = hit.collider.get();
            if (!c || ownedBy(*c, ignore)) continue;
            nearest = std::min(nearest, hit.distance);
            break;
        }
    }
    if (nearest >= length) return desired;
    return pivot + dir * std::max(0.0f, nearest - radius);
}

VirtualCamera& MakeVirtualView(GameObject& view, int priority) {
    VirtualCamera* v = view.getComponent<VirtualCamera>();
    if (!v) v = &view.addComponent<VirtualCamera>();
    v->priority = priority;
    if (Camera* camera = view.getComponent<Camera>()) {
        v->lens.fieldOfView = camera->fieldOfView;
        v->lens.nearClipPlane = camera->nearClipPlane;
        v->lens.farClipPlane = camera->farClipPlane;
        camera->setEnabled(false);
    }
    return *v;
}

}  // namespace wh
