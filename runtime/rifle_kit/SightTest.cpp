// The aim ray, shared by bullets and the sight test. The hunter's own capsule and
// anything under the body's object are passed through: the view starts inside them.
#include "platform/engine.h"
#include "platform/rifle_kit.h"
#include "runtime/physics/PhysicsWorld.h"

namespace wh {

namespace {
// Turns of the aim below this many radians keep the last sight answer for a frame.
constexpr float kSightSameAimRadians = 1e-4f;
}  // namespace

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
    auto isOwn = [&](const Collider& c) {
        const Transform& t = c.transform();
        return (own && t.isChildOf(*own)) || t.isChildOf(transform());
    };
    const Vec3 origin = aimOrigin();
    const Vec3 direction = aimDirection();
    // The nearest hit is usually someone else's: one closest-hit ray then answers, and
    // only a ray that meets the hunter's own parts first lists every hit behind them.
    RaycastHit nearest;
    if (!Physics::raycast(origin, direction, nearest, range, layers)) return false;
    if (const Collider* c = nearest.collider.get(); c && !isOwn(*c)) {
        hit = nearest;
        return true;
    }
    for (RaycastHit& h : Physics::raycastAll(origin, direction, range, layers)) {
        const Collider* c = h.collider.get();
        if (!c || isOwn(*c)) continue;
        hit = h;
        return true;
    }
    return false;
}

bool GunHandler::sightTestDue() const {
    const SightKey& k = sightKey_;
    if (!k.valid) return true;
    // A frame between two physics steps moved nothing the physics knows of: the answer of
    // the frame before stands while the aim is where it was. Only one such frame in a row,
    // so a paused game still looks again every other frame.
    const PhysicsWorld* world = PhysicsWorld::find();
    const std::uint64_t step = world ? world->stepCount() : 0;
    if (step != k.step || Time::frameCount() != k.frame + 1) return true;
    // The struck object went away: what stood behind it shows now.
    if (k.struck && !sightObject_) return true;
    const Gun* gun = currentGun();
    if (!gun || gun->handle() != k.gun) return true;
    const float reach = gun->animated ? kAnimatedSightReach : kPlainSightReach;
    if (reach != k.reach || sightLayers != k.layers || aimOrigin() != k.origin) return true;
    // The breathing sway turns the view a little every frame; far less than a line of the
    // narrowest zoom (2 degrees over some thousand lines) is the same aim for one frame.
    const Vec3 direction = aimDirection();
    return glm::dot(direction, k.direction) <= 0 ||
           glm::length(glm::cross(direction, k.direction)) > kSightSameAimRadians;
}

bool GunHandler::runSightTest() {
    sightOnTarget_ = false;
    sightObject_ = nullptr;
    sightKey_.valid = false;
    const Gun* gun = currentGun();
    if (!gun) return false;
    RaycastHit hit;
    const float reach = gun->animated ? kAnimatedSightReach : kPlainSightReach;
    const PhysicsWorld* world = PhysicsWorld::find();
    sightKey_ = {aimOrigin(),        aimDirection(), reach,
                 sightLayers,        gun->handle(),  world ? world->stepCount() : 0,
                 Time::frameCount(), false,          true};
    if (!castAim(reach, sightLayers, hit)) return false;
    GameObject& struck = hit.transform().gameObject();
    sightObject_ = Ref<GameObject>(struck);
    sightKey_.struck = true;
    if (gun->animated) {
        sightOnTarget_ = struck.layer() == kSightTargetLayer;
    } else {
        for (const Transform* t = &struck.transform(); t && !sightOnTarget_; t = t->parent())
            sightOnTarget_ = t->gameObject().tag() == "Target";
    }
    return sightOnTarget_;
}

}  // namespace wh
