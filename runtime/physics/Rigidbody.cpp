/*
 * Couples a component's motion settings to a Bullet body that it has only while registered with
 * PhysicsWorld. Enabling adds it to the world; disabling, destroying and the destructor take it
 * out. Velocities are read from the live body while registered and from the copy in BodyState
 * otherwise. Setters and pushes first pass checkMotion, which can refuse the value, and then reach
 * the body only if it is registered and not kinematic.
 */
#include "platform/engine.h"
#include "platform/physics.h"
#include "runtime/physics/PhysicsConvert.h"
#include "runtime/physics/PhysicsWorld.h"

namespace wh {

namespace {
// Builds a per-axis multiplier, 0 for a frozen axis and 1 for a free one. With only
// FreezePositionY set the mask is (1, 0, 1), so a push of (3, 5, 2) becomes (3, 0, 2).
Vec3 linearMask(RigidbodyConstraints c) {
    return {hasFlags(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            hasFlags(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            hasFlags(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}
Vec3 angularMask(RigidbodyConstraints c) {
    return {hasFlags(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            hasFlags(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            hasFlags(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}
}  // namespace

Rigidbody::Rigidbody() : state_(std::make_unique<physics_detail::BodyState>()) {}

// The copy gets a fresh BodyState instead of sharing the other's, so two components never drive
// one body. Settings carry over, but velocity and registration do not; the copy joins the world
// through its own onEnable.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      isKinematic(other.isKinematic),
      useGravity(other.useGravity),
      constraints(other.constraints),
      state_(std::make_unique<physics_detail::BodyState>()) {}

Rigidbody::~Rigidbody() {
    // Covers an object destroyed while still registered, which would otherwise leave the world
    // holding a dangling reference. The world may already be gone, hence find() and the null test.
    if (state_->registered)
        if (PhysicsWorld* w = PhysicsWorld::find()) w->remove(*this);
}

void Rigidbody::onEnable() {
    PhysicsWorld::get().add(*this);
}

void Rigidbody::onDisable() {
    if (PhysicsWorld* w = PhysicsWorld::find()) w->remove(*this);
}

void Rigidbody::onDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::find()) w->remove(*this);
}

Vec3 Rigidbody::velocity() const {
    if (state_->registered) return physics::toVec(state_->body->getLinearVelocity());
    return state_->velocity;
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (state_->registered && state_->body)
        return physics::toVec(state_->body->getCenterOfMassPosition());
    return transform().position();
}

// The masked velocity is stored even when no body can take it, so an unregistered component still
// reports what was set.
void Rigidbody::setVelocity(Vec3 v) {
    if (!physics_detail::checkMotion(*this, "velocity", v, state_->unsoundMotion)) return;
    v *= linearMask(constraints);
    state_->velocity = v;
    if (state_->registered && !isKinematic) {
        state_->body->setLinearVelocity(physics::toBt(v));
        // Bullet does not move a sleeping body, so without waking it the new velocity would have
        // no effect until something else did.
        state_->body->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (state_->registered) return physics::toVec(state_->body->getAngularVelocity());
    return state_->angularVelocity;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    if (!physics_detail::checkMotion(*this, "angular velocity", w, state_->unsoundMotion)) return;
    w *= angularMask(constraints);
    state_->angularVelocity = w;
    if (state_->registered && !isKinematic) {
        state_->body->setAngularVelocity(physics::toBt(w));
        state_->body->activate(true);
    }
}

// Unlike setVelocity, nothing is kept for later: a force on an unregistered or kinematic body is
// dropped. Bullet sums forces and applies them over the step, whereas addImpulse changes the
// velocity at once.
void Rigidbody::addForce(Vec3 force) {
    if (!physics_detail::checkMotion(*this, "force", force, state_->unsoundMotion)) return;
    if (!state_->registered || isKinematic) return;
    state_->body->applyCentralForce(physics::toBt(force * linearMask(constraints)));
    state_->body->activate(true);
}

void Rigidbody::addImpulse(Vec3 impulse) {
    if (!physics_detail::checkMotion(*this, "impulse", impulse, state_->unsoundMotion)) return;
    if (!state_->registered || isKinematic) return;
    state_->body->applyCentralImpulse(physics::toBt(impulse * linearMask(constraints)));
    state_->body->activate(true);
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 worldPoint) {
    if (!physics_detail::checkMotion(*this, "force", force, state_->unsoundMotion) ||
        !physics_detail::checkMotion(*this, "point", worldPoint, state_->unsoundMotion))
        return;
    if (!state_->registered || isKinematic) return;
    // The lever arm from the body's origin to the point, in world axes. The turn is arm cross
    // force: an arm of (1, 0, 0) with a force of (0, 0, 10) gives a torque of (0, -10, 0).
    btVector3 rel = physics::toBt(worldPoint) - state_->body->getWorldTransform().getOrigin();
    // Bullet would drop the turn along with a frozen push; a pinned body still turns.
    state_->body->applyCentralForce(physics::toBt(force * linearMask(constraints)));
    state_->body->applyTorque(rel.cross(physics::toBt(force)));
    state_->body->activate(true);
}

void Rigidbody::addImpulseAtPosition(Vec3 impulse, Vec3 worldPoint) {
    if (!physics_detail::checkMotion(*this, "impulse", impulse, state_->unsoundMotion) ||
        !physics_detail::checkMotion(*this, "point", worldPoint, state_->unsoundMotion))
        return;
    if (!state_->registered || isKinematic) return;
    btVector3 rel = physics::toBt(worldPoint) - state_->body->getWorldTransform().getOrigin();
    state_->body->applyCentralImpulse(physics::toBt(impulse * linearMask(constraints)));
    // The cross product takes the unmasked impulse for the same reason as in addForceAtPosition:
    // masking it first would lose the turn on a position-frozen body.
    state_->body->applyTorqueImpulse(rel.cross(physics::toBt(impulse)));
    state_->body->activate(true);
}

void Rigidbody::addTorque(Vec3 torque) {
    if (!physics_detail::checkMotion(*this, "torque", torque, state_->unsoundMotion)) return;
    if (!state_->registered || isKinematic) return;
    state_->body->applyTorque(physics::toBt(torque * angularMask(constraints)));
    state_->body->activate(true);
}

// An unregistered body counts as not sleeping, so false does not prove that it is being simulated.
bool Rigidbody::isSleeping() const {
    return state_->registered && !state_->body->isActive();
}

void Rigidbody::wakeUp() {
    if (state_->registered) state_->body->activate(true);
}

}  // namespace wh
