/*
 * Ties a collider component to the physics world: enabling registers it, while disabling or
 * destroying takes it out again. Each collider owns its state object, and a copy gets a fresh one,
 * so it starts unregistered whatever the source was. Bounds come from the Bullet shape held in
 * that state, after a sync has brought it up to date.
 */
#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/physics.h"
#include "runtime/physics/PhysicsConvert.h"
#include "runtime/physics/PhysicsWorld.h"

namespace wh {

bool Bounds::contains(Vec3 p) const {
    Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

bool Bounds::intersects(const Bounds& o) const {
    Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z &&
           b0.z <= a1.z;
}

Collider::Collider() : state_(std::make_unique<physics_detail::ColliderState>()) {}

Collider::Collider(const Collider& other)
    : Component(other),
      isTrigger(other.isTrigger),
      navigationWalkable(other.navigationWalkable),
      triggerTestEvery(other.triggerTestEvery),
      state_(std::make_unique<physics_detail::ColliderState>()) {}

Collider::~Collider() {
    // find() may give null, whereas get() would create the service again just to leave it.
    if (state_->registered)
        if (PhysicsWorld* w = PhysicsWorld::find()) w->remove(*this);
}

void Collider::onEnable() {
    PhysicsWorld::get().add(*this);
}

void Collider::onDisable() {
    if (PhysicsWorld* w = PhysicsWorld::find()) w->remove(*this);
}

void Collider::onDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::find()) w->remove(*this);
}

Bounds Collider::bounds() const {
    return PhysicsWorld::get().boundsOf(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The search starts at the collider's own object and skips disabled bodies, so one higher up
    // can still be found.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (Rigidbody* rb : t->gameObject().getComponents<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void GroundCollider::setHeightField(int columns_, int rows_, float cellSize_,
                                    std::vector<float> heights_) {
    kind = Kind::HeightField;
    columns = columns_;
    rows = rows_;
    cellSize = cellSize_;
    heights = std::move(heights_);
}

Bounds PhysicsWorld::boundsOf(const Collider& c) {
    sync();
    physics_detail::ColliderState& s = *c.state_;
    // An unregistered collider still answers from its fields.
    if (!s.registered || !s.shape) {
        s.owner = const_cast<Collider*>(&c);
        // Rebuilt on each call, as no sync follows the fields of an unregistered collider.
        if (!s.registered) rebuildShape(s);
    }
    const Transform& t = c.transform();
    if (!s.shape) return Bounds{t.position(), Vec3(0)};
    // The offset holds the scaled centre: a box centred at (0, 1, 0) under scale 2 sits 2 above
    // its transform.
    btTransform pose = physics::toBt(t.position(), t.rotation()) * s.offset;
    btVector3 lo, hi;
    s.shape->getAabb(pose, lo, hi);
    Vec3 a = physics::toVec(lo), b = physics::toVec(hi);
    Bounds out;
    out.center = (a + b) * 0.5f;
    out.extents = glm::max((b - a) * 0.5f, Vec3(0));
    return out;
}

}  // namespace wh
