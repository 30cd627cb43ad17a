// Character controller: a kinematic capsule moved by convex sweeps.
//
// A move is done in three passes so slopes and steps behave predictably:
//   up    lift by stepOffset (only when grounded and moving sideways) plus any upward
//         part of the displacement;
//   side  slide the horizontal part along what it meets: walkable slopes are climbed
//         along their plane, steeper surfaces act as vertical walls;
//   down  drop by the lift plus any downward part; landing on a walkable surface
//         sets Below, a steep one pushes the capsule off it.
// Every sweep stops skinWidth short of the surface, so the next move starts clear.
#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/physics.h"
#include "runtime/core/Application.h"
#include "runtime/physics/PhysicsConvert.h"
#include "runtime/physics/PhysicsWorld.h"

namespace wh {

namespace {

struct SweepResult {
    bool hit = false;
    float distance = 0;  // metres to first contact along the sweep
    Vec3 normal{0, 1, 0};
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* me,
                  const Transform& carrier_, const btVector3& dir)
        : ClosestConvexResultCallback(from, to), self(me), carrier(carrier_), direction(dir) {}
    const btCollisionObject* self;
    const Transform& carrier;
    btVector3 direction;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self) return false;
        // The parts riding a character move with it: never in its own way.
        if (o->getUserIndex() == physics_detail::kRiderGroupTag &&
            static_cast<const physics_detail::RiderObject*>(o)->carrier->isChildOf(carrier))
            return false;
        // What the character carries (an animal's hit zones on its parts) moves with it
        // and never blocks it. Standalone colliders keep their state as user pointer.
        if (auto* s = static_cast<const physics_detail::ColliderState*>(o->getUserPointer());
            s && s->owner && s->owner->transform().isChildOf(carrier))
            return false;
        return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        // Surfaces we are moving away from or sliding along do not stop the move.
        if (n.dot(direction) >= -1e-4f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, true);
    }
};

}  // namespace

CharacterController::CharacterController()
    : ccState_(std::make_unique<physics_detail::ControllerState>()) {}

CharacterController::CharacterController(const CharacterController& other)
    : Collider(other),
      radius(other.radius),
      height(other.height),
      center(other.center),
      slopeLimit(other.slopeLimit),
      stepOffset(other.stepOffset),
      skinWidth(other.skinWidth),
      ccState_(std::make_unique<physics_detail::ControllerState>()) {}

CharacterController::~CharacterController() = default;

void CharacterController::onEnable() {
    isTrigger = false;
    Collider::onEnable();
}

void CharacterController::onDisable() {
    ccState_->flags = CollisionFlags::None;
    Collider::onDisable();
}

CollisionFlags CharacterController::move(Vec3 displacement) {
    if (!isActiveAndEnabled()) return CollisionFlags::None;
    return PhysicsWorld::get().moveController(*this, displacement);
}

bool CharacterController::isGrounded() const {
    return any(ccState_->flags, CollisionFlags::Below);
}

CollisionFlags CharacterController::collisionFlags() const {
    return ccState_->flags;
}

Vec3 CharacterController::velocity() const {
    return ccState_->velocity;
}

CollisionFlags PhysicsWorld::moveController(CharacterController& cc, Vec3 displacement) {
    physics_detail::ControllerState& cs = *cc.ccState_;
    if (!physics_detail::checkMotion(cc, "move", displacement, cs.unsoundMove)) return cs.flags;
    // Standing still on ground, untouched since the last move: nothing to sweep for.
    if (displacement == Vec3(0) && any(cs.flags, CollisionFlags::Below) &&
        cc.transform().worldStamp() == cs.movedStamp && ++cs.stillMoves < kStillProbeEvery) {
        cs.velocity = Vec3(0);
        return cs.flags;
    }
    cs.stillMoves = 0;
    sync();
    physics_detail::ColliderState& s = *cc.state_;
    if (!s.object || !s.shape) sync(true);
    if (!s.object || !s.shape) return CollisionFlags::None;
    auto* capsule = static_cast<btConvexShape*>(s.shape.get());
    Transform& t = cc.transform();
    // From the last sound placement: an unsound Transform is put back there.
    if (!refreshPose(s, t.worldStamp())) return CollisionFlags::None;
    const Vec3 base = s.soundPos;
    Vec3 start = base + s.soundRot * cc.center;
    Vec3 pos = start;
    float skin = std::max(1e-4f, cc.skinWidth);
    float walkableCos = std::cos(glm::radians(std::clamp(cc.slopeLimit, 0.0f, 90.0f)));
    CollisionFlags flags = CollisionFlags::None;
    bool wasGrounded = cc.isGrounded();

    auto sweep = [&](Vec3 from, Vec3 delta) {
        SweepResult out;
        float len = glm::length(delta);
        if (len < 1e-6f) return out;
        btVector3 dir = physics::toBt(delta / len);
        btTransform a(btQuaternion::getIdentity(), physics::toBt(from));
        btTransform b(btQuaternion::getIdentity(), physics::toBt(from + delta));
        SweepCallback cb(a.getOrigin(), b.getOrigin(), s.object.get(), t, dir);
        ++sweeps_;
        world_->convexSweepTest(capsule, a, b, cb, 0);
        if (cb.hasHit()) {
            out.hit = true;
            out.distance = float(cb.m_closestHitFraction) * len;
            btVector3 n = cb.m_hitNormalWorld;
            out.normal = n.length2() > 0 ? physics::toVec(n.normalized()) : Vec3(0, 1, 0);
        }
        return out;
    };
    // Moves pos by motion, sliding up to four times; returns the normal of a walkable
    // landing when moving down.
    auto slide = [&](Vec3 motion, bool down) {
        for (int iteration = 0; iteration < 4; ++iteration) {
            float len = glm::length(motion);
            if (len < 1e-5f) return;
            Vec3 dir = motion / len;
            SweepResult hit = sweep(pos, motion);
            if (!hit.hit) {
                pos += motion;
                return;
            }
            float advance = std::max(0.0f, hit.distance - skin);
            pos += dir * advance;
            Vec3 rest = motion - dir * advance;
            Vec3 n = hit.normal;
            bool walkable = n.y >= walkableCos - 1e-5f;
            if (n.y < -0.3f) flags = flags | CollisionFlags::Above;
            if (down) {
                if (walkable) {
                    flags = flags | CollisionFlags::Below;
                    return;
                }
                flags = flags | CollisionFlags::Sides;
                rest -= n * glm::dot(rest, n);
            } else if (walkable && n.y > 0) {
                rest -= n * glm::dot(rest, n);
            } else {
                flags = flags | CollisionFlags::Sides;
                Vec3 wall{n.x, 0, n.z};
                if (glm::length(wall) < 1e-5f) return;
                wall = glm::normalize(wall);
                rest -= wall * glm::dot(rest, wall);
                rest.y = 0;
            }
            motion = rest;
        }
    };

    Vec3 horizontal{displacement.x, 0, displacement.z};
    float lift = 0;
    if (wasGrounded && cc.stepOffset > 0 && glm::length(horizontal) > 1e-6f) {
        SweepResult up = sweep(pos, Vec3(0, cc.stepOffset, 0));
        lift = up.hit ? std::max(0.0f, up.distance - skin) : cc.stepOffset;
        pos.y += lift;
    }
    if (displacement.y > 0) {
        SweepResult up = sweep(pos, Vec3(0, displacement.y, 0));
        float rise = displacement.y;
        if (up.hit) {
            rise = std::max(0.0f, up.distance - skin);
            flags = flags | CollisionFlags::Above;
        }
        pos.y += rise;
    }
    slide(horizontal, false);
    float drop = lift + std::max(0.0f, -displacement.y);
    // A short probe below keeps a resting controller grounded between moves.
    float probe = drop > 0 ? drop : 0;
    if (probe > 0) {
        slide(Vec3(0, -probe, 0), true);
    } else if (displacement.y <= 0) {
        SweepResult below = sweep(pos, Vec3(0, -2 * skin, 0));
        if (below.hit && below.normal.y >= walkableCos - 1e-5f)
            flags = flags | CollisionFlags::Below;
    }

    Vec3 moved = pos - start;
    // Woken here rather than through its transform, and any wake-up the move still makes
    // below it (the bite zone at its jaws) knows its group without a look-up.
    wake(s);
    physics_detail::RiderGroup* carried = carriedBy(s);
    hintCarrier_ = &t;
    hintGroup_ = carried;
    t.setPosition(base + moved);
    hintCarrier_ = nullptr;
    hintGroup_ = nullptr;
    placeStandalone(s, false);
    Application& app = Application::current();
    float dt = app.clock().inPhysicsStep ? kFixedStep : app.clock().deltaTime;
    cc.ccState_->velocity = dt > 0 ? moved / dt : Vec3(0);
    cc.ccState_->flags = flags;
    cs.movedStamp = t.worldStamp();
    return flags;
}

}  // namespace wh
