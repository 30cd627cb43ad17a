// The aim ray, shared by bullets and the sight test. The hunter's own capsule and
// anything under the body's object are passed through: the view starts inside them.
#include "platform/engine.h"
#include "platform/rifle_kit.h"

namespace wh {

Vec3 GunHandler::aimOrigin() const {
    if (const FirstPersonBody* b = body.get()) return b->viewPosition();
    return transform().position();
}

Vec3 GunHandler::aimDirection() const {
    const FirstPersonBody* b = body.get();
    Vec3 forward = b ? b->viewForward() : transform().forward();
    if (offset_.x == 0 && offset_.y == 0) return glm::normalize(forward);
    Vec3 right = glm::cross(kUp, forward);
    if (glm::length(right) < 1e-5f) right = kRight;
    right = glm::normalize(right);
    const Vec3 up = glm::cross(forward, right);
    const Quat turn = math::AngleAxis(offset_.x, up) * math::AngleAxis(-offset_.y, right);
    return glm::normalize(turn * forward);
}

bool GunHandler::castAim(float range, std::uint32_t layers, RaycastHit& hit) const {
    const Transform* own = body ? &body->transform() : nullptr;
    for (RaycastHit& h : Physics::raycastAll(aimOrigin(), aimDirection(), range, layers)) {
        Collider* c = h.collider.get();
        if (!c) continue;
        const Transform& t = c->transform();
        if ((own && t.isChildOf(*own)) || t.isChildOf(transform())) continue;
        hit = h;
        return true;
    }
    return false;
}

bool GunHandler::runSightTest() {
    sightOnTarget_ = false;
    sightObject_ = nullptr;
    const Gun* gun = currentGun();
    if (!gun) return false;
    RaycastHit hit;
    const float reach = gun->animated ? kAnimatedSightReach : kPlainSightReach;
    if (!castAim(reach, sightLayers, hit)) return false;
    GameObject& struck = hit.transform().gameObject();
    sightObject_ = Ref<GameObject>(struck);
    if (gun->animated) {
        sightOnTarget_ = struck.layer() == kSightTargetLayer;
    } else {
        for (const Transform* t = &struck.transform(); t && !sightOnTarget_; t = t->parent())
            sightOnTarget_ = t->gameObject().tag() == "Target";
    }
    return sightOnTarget_;
}

}  // namespace wh
