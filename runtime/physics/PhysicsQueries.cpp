// Ray casts and sphere overlap. Bullet reports candidates; each is mapped back to its
// collider (compound children by child index) and filtered by layer and trigger flag.
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/engine.h"
#include "platform/physics.h"
#include "runtime/physics/PhysicsConvert.h"
#include "runtime/physics/PhysicsWorld.h"

namespace wh {

using physics_detail::ColliderState;

namespace {

// Longest ray Bullet is asked for: float precision along the ray degrades beyond it.
constexpr float kLongestRay = 5000.0f;

// A rider group is looked into only when one of its riders' layers is asked for.
bool groupWanted(const btCollisionObject* o, std::uint32_t mask) {
    // The mask joins the layers of all riders, so a pass here is only a first sieve; accepts()
    // still checks the rider that was met.
    return o->getUserIndex() != physics_detail::kRiderGroupTag ||
           (static_cast<const physics_detail::RiderObject*>(o)->layers & mask) != 0;
}

bool accepts(const ColliderState* s, std::uint32_t mask, QueryTriggers triggers) {
    if (!s || !s->registered || !s->owner) return false;
    // A character controller passes even when flagged as a trigger, because the world always
    // builds it as a solid object.
    if (s->owner->isTrigger && triggers == QueryTriggers::Ignore &&
        !dynamic_cast<const CharacterController*>(s->owner))
        return false;
    int layer = s->owner->gameObject().layer();
    // The range is checked before the shift, which would be undefined for a negative layer or one
    // past 31. Layer 5 tests bit 32 of the mask.
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

struct RayHitRecord {
    // Share of the cast's clamped length, from 0 to 1, not of the distance the caller asked for.
    float fraction;
    btVector3 normal;
    ColliderState* collider;
};

// Works in two modes. For the closest hit it lowers m_closestHitFraction, so Bullet drops whatever
// lies farther; for all hits it leaves the fraction alone, so farther ones keep coming.
struct RayCollector : btCollisionWorld::RayResultCallback {
    const PhysicsWorld* world = nullptr;
    std::uint32_t mask = 0;
    QueryTriggers triggers = QueryTriggers::Ignore;
    bool all = false;
    std::vector<RayHitRecord>& hits;
    explicit RayCollector(std::vector<RayHitRecord>& out) : hits(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!groupWanted(o, mask)) return false;
        if (auto* s = static_cast<const ColliderState*>(o->getUserPointer()))
            return !s->plane && accepts(s, mask, triggers);
        // No user pointer means a compound (a body or a rider group), whose parts can differ in
        // layer and trigger flag: addSingleResult decides for each part.
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // For a compound Bullet passes the child index in m_triangleIndex. colliderOf ignores it
        // for an object that has its own user pointer.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* s = world->colliderOf(r.m_collisionObject, child);
        // Planes are met exactly below; the slab standing in for them is skipped.
        if (!accepts(s, mask, triggers) || s->plane) return m_closestHitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        if (all) {
            hits.push_back({float(r.m_hitFraction), n, s});
            return m_closestHitFraction;
        }
        // Bullet reports only hits nearer than the current fraction, so the newest record replaces
        // the last.
        hits.assign(1, {float(r.m_hitFraction), n, s});
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        return r.m_hitFraction;
    }
};

RaycastHit toHit(const RayHitRecord& h, Vec3 origin, Vec3 dir, float reach) {
    RaycastHit hit;
    // With a fraction of 0.25 and a reach of 40 the hit is 10 along the ray. This relies on dir
    // having unit length.
    hit.distance = h.fraction * reach;
    hit.point = origin + dir * hit.distance;
    btVector3 n = h.normal.length2() > 0 ? h.normal.normalized() : btVector3(0, 1, 0);
    hit.normal = physics::toVec(n);
    hit.collider = h.collider->owner;
    return hit;
}

// Casts one ray; fills all (every collider once, nearest first) or one (the closest).
bool castRay(PhysicsWorld& w, Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask,
             QueryTriggers triggers, std::vector<RaycastHit>* all, RaycastHit* one) {
    float len = glm::length(direction);
    // Negated comparisons turn away NaN as well as a zero direction or distance.
    if (!(len > 1e-8f) || !(maxDistance > 0)) return false;
    w.sync();
    Vec3 dir = direction / len;
    // An infinite maxDistance is fine and becomes kLongestRay. Every fraction below is relative to
    // this clamped reach.
    float reach = std::min(maxDistance, kLongestRay);
    btVector3 from = physics::toBt(origin), to = physics::toBt(origin + dir * reach);
    // Reused between casts: a cast must not allocate in the common case.
    thread_local std::vector<RayHitRecord> scratch;
    // Clearing keeps the capacity, so later casts on this thread reuse the memory.
    scratch.clear();
    RayCollector cb(scratch);
    cb.world = &w;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.all = all != nullptr;
    w.world().rayTest(from, to, cb);
    for (ColliderState* s : w.planes()) {
        if (!s->object || !accepts(s, mask, triggers)) continue;
        btTransform pose = s->object->getWorldTransform();
        // The plane's normal is the object's local Y axis, and its surface is the top face of the
        // slab, half a depth above the slab's centre. The slab's width is not checked, so for rays
        // the plane has no edge.
        btVector3 n = pose.getBasis().getColumn(1);
        btVector3 top = pose * btVector3(0, physics_detail::kGroundHalfDepth, 0);
        btScalar facing = n.dot(physics::toBt(dir));
        if (facing >= 0) continue;  // one-sided, seen from above
        // Distance along the ray, as dir has unit length. From 10 above level ground straight
        // down, -10 / -1 gives 10; at a slant with facing -0.5 it gives 20. An origin below the
        // surface gives a negative t and is skipped.
        btScalar t = n.dot(top - from) / facing;
        if (t < 0 || t > reach) continue;
        RayHitRecord h{float(t / reach), n, s};
        // The strict comparison leaves an equally near hit from Bullet in place.
        if (all)
            scratch.push_back(h);
        else if (scratch.empty() || h.fraction < scratch.front().fraction)
            scratch.assign(1, h);
    }
    if (scratch.empty()) return false;
    if (!all) {
        // Written only on a hit, so after a miss the caller's struct is as it was.
        if (one) *one = toHit(scratch.front(), origin, dir, reach);
        return true;
    }
    // Hits at the same fraction are ordered by registration, which keeps the result independent of
    // the order Bullet found them in.
    std::sort(scratch.begin(), scratch.end(), [](const RayHitRecord& a, const RayHitRecord& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction
                                        : a.collider->order < b.collider->order;
    });
    // One hit per collider, its nearest.
    for (std::size_t i = 0; i < scratch.size(); ++i) {
        // The list is sorted by now, so the first record of a collider is its nearest and later
        // ones are dropped.
        bool seen = false;
        for (std::size_t j = 0; j < i && !seen; ++j)
            seen = scratch[j].collider == scratch[i].collider;
        if (!seen) all->push_back(toHit(scratch[i], origin, dir, reach));
    }
    return true;
}

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld* world = nullptr;
    std::uint32_t mask = 0;
    QueryTriggers triggers = QueryTriggers::Ignore;
    const btCollisionObject* probe = nullptr;
    // Keyed by registration order: a collider touched at several points is kept once, and the
    // results come out in a stable order.
    std::map<std::uint64_t, ColliderState*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!groupWanted(o, mask)) return false;
        // Planes are not turned away as they are for rays: the sphere is tested against their
        // slab.
        if (auto* s = static_cast<const ColliderState*>(o->getUserPointer()))
            return accepts(s, mask, triggers);
        return true;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // A positive distance means the surfaces are still apart.
        if (cp.getDistance() > 0) return 0;
        // Bullet may hand the pair over either way round.
        bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
        int index = probeFirst ? i1 : i0;
        ColliderState* s = nullptr;
        // For a part of a compound this is the child's own shape, which carries its collider's
        // state; the compound itself has none, and then the child index is used.
        if (other->getCollisionShape())
            s = static_cast<ColliderState*>(other->getCollisionShape()->getUserPointer());
        if (!s) s = world->colliderOf(other->getCollisionObject(), index);
        if (accepts(s, mask, triggers)) found.emplace(s->order, s);
        return 0;
    }
};

}  // namespace

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask,
                           QueryTriggers triggers, RaycastHit* hit) {
    return castRay(*this, origin, direction, maxDistance, mask, triggers, nullptr, hit);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 std::uint32_t mask, QueryTriggers triggers) {
    std::vector<RaycastHit> out;
    castRay(*this, origin, direction, maxDistance, mask, triggers, &out, nullptr);
    return out;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, std::uint32_t mask,
                                                   QueryTriggers triggers) {
    std::vector<Collider*> out;
    if (!(radius > 0)) return out;
    sync();
    btSphereShape sphere(radius);
    // The probe lives only for this call and is never added to the world, so other queries and the
    // simulation do not meet it.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), physics::toBt(center)));
    OverlapCollector cb;
    cb.probe = &probe;
    cb.world = this;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
    cb.m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    world_->contactTest(&probe, cb);
    for (auto& [order, s] : cb.found)
        out.push_back(s->owner);
    return out;
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.get();
    // Null when the collider is gone or has no enabled body on its object or above it.
    return c ? c->attachedRigidbody() : nullptr;
}

Transform& RaycastHit::transform() const {
    // Call this only while the collider still exists; unlike rigidbody() it does not check.
    return collider->transform();
}

namespace Physics {

bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
             std::uint32_t layerMask, QueryTriggers triggers) {
    return PhysicsWorld::get().raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

bool raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
             QueryTriggers triggers) {
    // Without a place for the hit, only the yes or no is worked out.
    return PhysicsWorld::get().raycast(origin, direction, maxDistance, layerMask, triggers,
                                       nullptr);
}

std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                   std::uint32_t layerMask, QueryTriggers triggers) {
    return PhysicsWorld::get().raycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> overlapSphere(Vec3 center, float radius, std::uint32_t layerMask,
                                     QueryTriggers triggers) {
    return PhysicsWorld::get().overlapSphere(center, radius, layerMask, triggers);
}

Vec3 gravity() {
    return PhysicsWorld::get().gravity();
}

void setGravity(Vec3 g) {
    // Also wakes the dynamic bodies that use gravity, so sleeping ones feel the change.
    PhysicsWorld::get().setGravity(g);
}

void syncTransforms() {
    // Also the fields of colliders that stood still, which a sync no longer reads.
    PhysicsWorld::get().wakeAll();
    // Forced, because sync otherwise returns at once when it has already run for this frame and
    // step and nothing was added or removed.
    PhysicsWorld::get().sync(true);
}

}  // namespace Physics
}  // namespace wh
