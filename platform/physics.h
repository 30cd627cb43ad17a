#pragma once
// Physics as the game sees it: colliders, rigid bodies, the character controller,
// trigger volumes and scene queries (rays, sphere overlap, gravity).
//
// Units are metres, seconds, kilograms and degrees (angular velocity: radians per
// second). A collider's layer is its GameObject's layer (0..31). Colliders on an
// object with a Rigidbody, and on its children that have no Rigidbody of their own,
// form one compound body. Colliders without a Rigidbody above them are static and
// follow their Transform. The simulation runs once per fixed physics step, after the
// components' onPhysicsStep hooks; trigger hooks follow the simulation.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace wh {

class Rigidbody;
class CharacterController;
class PhysicsWorld;
namespace physics_detail {
struct ColliderState;
struct BodyState;
struct ControllerState;
}  // namespace physics_detail

/// An axis-aligned box in world space.
struct Bounds {
    Vec3 center{0, 0, 0};
    /// Half the size on each axis (metres).
    Vec3 extents{0, 0, 0};
    /// Lowest corner, metres.
    Vec3 min() const { return center - extents; }
    /// Highest corner, metres.
    Vec3 max() const { return center + extents; }
    /// Full size on each axis, metres.
    Vec3 size() const { return extents * 2.0f; }
    /// True when point lies inside or on the box.
    bool contains(Vec3 point) const;
    /// True when the two boxes overlap or touch.
    bool intersects(const Bounds& other) const;
};

/// Base of every collider. Enable/disable with Component::setEnabled. Shape fields are
/// read at each physics step while the collider or its transforms change; a collider
/// that stood still for 10 steps (a character controller or a trigger: 2) is read again
/// once it or an ancestor moves, is re-parented or changes layer, or after
/// Physics::syncTransforms. A still trigger is still tested at its own rate.
class Collider : public Component {
public:
    ~Collider() override;
    /// A trigger reports overlaps through onTriggerEnter/Stay/Exit and blocks nothing.
    bool isTrigger = false;
    /// Static walkable geometry: the navigation mesh is built from colliders with this set.
    bool navigationWalkable = false;
    /// For a trigger: physics steps from one contact test to the next (1, every step, is
    /// the usual; a far animal's bite zone takes up to 16). Between tests the overlaps
    /// found last stay as they were (no exit), so enter and exit come at most this many
    /// steps late. Values outside 1..64 count as the nearest of them.
    int triggerTestEvery = 1;

    /// World-space bounding box of the shape (an infinite plane reports a huge box).
    Bounds bounds() const;
    /// The Rigidbody this collider is part of (on this object or an ancestor), or nullptr.
    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    Collider();
    /// Copies the settings only; the copy builds its own physics state when enabled.
    Collider(const Collider& other);

private:
    friend class PhysicsWorld;
    std::unique_ptr<physics_detail::ColliderState> state_;
};

/// A box of size metres centred at center (local to the object, scaled by it).
class BoxCollider : public Collider {
    WH_COMPONENT(BoxCollider)
public:
    BoxCollider() = default;
    BoxCollider(Vec3 center_, Vec3 size_) : center(center_), size(size_) {}
    /// Box centre relative to the object, local metres.
    Vec3 center{0, 0, 0};
    /// Full edge lengths in metres (local units).
    Vec3 size{1, 1, 1};
};

/// A sphere of radius metres centred at center (scaled by the largest axis scale).
class SphereCollider : public Collider {
    WH_COMPONENT(SphereCollider)
public:
    SphereCollider() = default;
    SphereCollider(Vec3 center_, float radius_) : center(center_), radius(radius_) {}
    /// Sphere centre relative to the object, local metres.
    Vec3 center{0, 0, 0};
    /// Metres, usually 0.5.
    float radius = 0.5f;
};

/// Axis of a capsule's length, in the object's local axes.
enum class CapsuleAxis : int { X = 0, Y = 1, Z = 2 };

/// A capsule: height is the full length tip to tip (at least 2 × radius).
class CapsuleCollider : public Collider {
    WH_COMPONENT(CapsuleCollider)
public:
    CapsuleCollider() = default;
    /// Capsule centre relative to the object, local metres.
    Vec3 center{0, 0, 0};
    /// Metres, usually 0.5.
    float radius = 0.5f;
    /// Full length in metres including both caps, usually 2.
    float height = 2.0f;
    CapsuleAxis direction = CapsuleAxis::Y;
};

/// The ground: an infinite plane through center with the object's up as normal, or a
/// height field (rows × columns of heights in metres, cellSize metres apart, row-major
/// heights[row * columns + column]; column runs along local +x, row along local +z,
/// the first sample at the object's position + center).
class GroundCollider : public Collider {
    WH_COMPONENT(GroundCollider)
public:
    enum class Kind { Plane, HeightField };
    GroundCollider() = default;
    Kind kind = Kind::Plane;
    /// Plane point / first height sample relative to the object, local metres.
    Vec3 center{0, 0, 0};
    /// Width (x) and depth (z) in metres of plane the navigation mesh covers, centred on
    /// center; physics treats the plane as infinite.
    Vec2 navigationSize{200, 200};
    int columns = 0;
    int rows = 0;
    /// Metres between neighbouring samples, usually 1.
    float cellSize = 1.0f;
    std::vector<float> heights;

    /// Makes this a height field; heights.size() must be rows × columns (both ≥ 2).
    void setHeightField(int columns_, int rows_, float cellSize_, std::vector<float> heights_);
};

/// Axes a rigid body may not move along or turn about (world axes). Combine with |.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(std::uint32_t(a) | std::uint32_t(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(std::uint32_t(a) & std::uint32_t(b));
}
/// True when every flag of b is set in a.
constexpr bool hasFlags(RigidbodyConstraints a, RigidbodyConstraints b) {
    return (std::uint32_t(a) & std::uint32_t(b)) == std::uint32_t(b);
}

/// A simulated body. Dynamic bodies write their pose to the Transform after each step;
/// kinematic ones follow their Transform. Moving the Transform from outside (teleport,
/// re-parenting) moves the body. Fields are read at every physics step.
class Rigidbody : public Component {
    WH_COMPONENT(Rigidbody)
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    /// Kilograms, usually 1.
    float mass = 1.0f;
    /// Linear damping per second (0 = none, usually 0..1).
    float drag = 0.0f;
    /// Angular damping per second, usually 0.05.
    float angularDrag = 0.05f;
    /// Moved only by its Transform; pushes dynamic bodies, is not pushed.
    bool isKinematic = false;
    bool useGravity = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    /// Metres per second, world axes.
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    /// The body's centre of mass in world space (metres); the object's position until
    /// the body has joined the world.
    Vec3 worldCenterOfMass() const;
    /// Radians per second about world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    /// Newtons at the centre, applied over the next physics step.
    void addForce(Vec3 force);
    /// Newton-seconds at the centre, changing the velocity at once.
    void addImpulse(Vec3 impulse);
    /// Newtons at a world point, over the next physics step.
    void addForceAtPosition(Vec3 force, Vec3 worldPoint);
    /// Newton-seconds at a world point, at once.
    void addImpulseAtPosition(Vec3 impulse, Vec3 worldPoint);
    /// Newton-metres about world axes, over the next physics step.
    void addTorque(Vec3 torque);
    /// True while the body sleeps (no motion for a while).
    bool isSleeping() const;
    /// Wakes the body.
    void wakeUp();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    std::unique_ptr<physics_detail::BodyState> state_;
};

/// Which sides of the controller touched something during the last move. Combine with |.
enum class CollisionFlags : std::uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(std::uint32_t(a) | std::uint32_t(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(std::uint32_t(a) & std::uint32_t(b));
}
/// True when any flag of b is set in a.
constexpr bool any(CollisionFlags a, CollisionFlags b) {
    return (std::uint32_t(a) & std::uint32_t(b)) != 0;
}

/// A kinematic capsule moved by move(); slides along walls, climbs steps up to
/// stepOffset and slopes up to slopeLimit. It counts as a collider (rays hit it,
/// triggers see it) and is never a trigger itself.
class CharacterController : public Collider {
    WH_COMPONENT(CharacterController)
public:
    CharacterController();
    CharacterController(const CharacterController& other);
    ~CharacterController() override;

    /// Capsule radius in metres, usually 0.5.
    float radius = 0.5f;
    /// Full capsule height in metres, usually 2.
    float height = 2.0f;
    /// Capsule centre relative to the object, local axes (unscaled).
    Vec3 center{0, 0, 0};
    /// Steepest walkable slope in degrees, usually 45.
    float slopeLimit = 45.0f;
    /// Tallest step climbed without jumping, metres, usually 0.3.
    float stepOffset = 0.3f;
    /// Gap kept to surfaces, metres, usually 0.02.
    float skinWidth = 0.02f;

    /// Moves by displacement (metres, world axes) with collision; returns what was
    /// touched. Does nothing while disabled or inactive.
    CollisionFlags move(Vec3 displacement);
    /// Touched ground during the last move.
    bool isGrounded() const;
    /// Flags of the last move.
    CollisionFlags collisionFlags() const;
    /// Metres per second of the last move (displacement done / step length).
    Vec3 velocity() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    std::unique_ptr<physics_detail::ControllerState> ccState_;
};

/// Whether a query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

/// One ray hit.
struct RaycastHit {
    /// World point of the hit.
    Vec3 point{0, 0, 0};
    /// Surface normal at the hit (unit length).
    Vec3 normal{0, 1, 0};
    /// Metres from the ray origin.
    float distance = 0;
    Ref<Collider> collider;
    /// The hit collider's Rigidbody, or nullptr.
    Rigidbody* rigidbody() const;
    /// The hit collider's Transform; throws MissingReference once the collider is gone.
    Transform& transform() const;
};

namespace Physics {
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
/// Every layer except "Ignore Raycast" (2).
inline constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// Closest hit along a ray; direction need not be unit length. maxDistance in metres.
bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
             std::uint32_t layerMask = kDefaultRaycastLayers,
             QueryTriggers triggers = QueryTriggers::Ignore);
/// True when the ray hits anything.
bool raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
             std::uint32_t layerMask = kDefaultRaycastLayers,
             QueryTriggers triggers = QueryTriggers::Ignore);
/// Every hit along the ray, nearest first.
std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                   std::uint32_t layerMask = kDefaultRaycastLayers,
                                   QueryTriggers triggers = QueryTriggers::Ignore);
/// Colliders touching or inside a sphere (metres), in a stable order.
std::vector<Collider*> overlapSphere(Vec3 center, float radius,
                                     std::uint32_t layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Ignore);
/// Metres per second squared; default (0, -9.81, 0).
Vec3 gravity();
void setGravity(Vec3 g);
/// Pushes Transform changes to the physics state now. Queries pick up changes once per
/// frame and per physics step by themselves; call this after teleporting objects when a
/// query in the same frame must already see them there, or after editing the shape fields
/// of a collider that stands still.
void syncTransforms();
}  // namespace Physics

}  // namespace wh
