#pragma once
// The physics service: owns the Bullet world and keeps it in step with the scene.
//
// Design: colliders and bodies register on enable and leave on disable, in a vector
// kept in registration order so every pass (and so Bullet's insertion order) is the
// same run after run. Before each step the scene is read: a collider finds the
// nearest enabled Rigidbody above it and joins that body's compound shape, or
// stands alone (static, trigger or controller) as its own collision object. Shape
// fields and poses are compared with what was built last time, so edits and moves
// made from outside (teleports, re-parenting) are picked up without any call.
// A sync looks only at the awake colliders: a collider that kept its place and shape for
// kQuietSyncs syncs (a rock, a wall, a hit zone that keeps its place on its animal), or a
// character or trigger for kMoverQuietSyncs (a far animal between two of its moves), is
// parked, counted in its transforms' parkedBelow_, and the first change to one of them
// (move, re-parent, layer) puts it back. A parked collider's own fields are read again
// when it wakes, or on Physics::syncTransforms. What a body carries is never parked.
// After the step dynamic bodies write their pose back, what they carry is placed again,
// then every trigger (parked or not, from a list of its own) runs a contact test at its
// own rate (real narrow-phase contact, not boxes) and the pair set is compared with the
// last step's to produce enter, stay and exit.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/physics.h"
#include "runtime/core/Service.h"

namespace wh {

namespace physics_detail {

// The ground plane is a slab this many metres thick below its surface, this wide.
inline constexpr float kGroundHalfDepth = 2.0f;
inline constexpr float kGroundHalfWidth = 4000.0f;

// Placements and motions handed to Bullet stay inside these: anything not finite or
// beyond them (a map is a few kilometres across) breaks its broad phase.
/// Metres from the origin on any axis, and the largest shape size.
inline constexpr float kMaxCoordinate = 1.0e6f;
/// Metres per second (or radians per second) on any axis; also force and impulse sizes.
inline constexpr float kMaxMotion = 1.0e7f;

/// True when every component is finite and within limit.
bool soundVector(Vec3 v, float limit);
/// True when finite and of a usable length (not all zero).
bool soundRotation(Quat q);

struct RiderGroup;

/// The fields a collider's shape was built from. Most fit inside (a height field's
/// samples do not): comparing them each sync then reads no memory of its own.
class ShapeSignature {
public:
    /// True when v holds exactly these floats.
    bool equals(const std::vector<float>& v) const {
        if (v.size() != size_) return false;
        const float* mine = size_ <= kInline ? inline_.data() : heap_.data();
        for (std::size_t i = 0; i < size_; ++i)
            if (!(mine[i] == v[i])) return false;
        return true;
    }
    /// Keeps a copy of v.
    void assign(const std::vector<float>& v) {
        size_ = v.size();
        if (size_ <= kInline) {
            std::copy(v.begin(), v.end(), inline_.begin());
            heap_.clear();
        } else {
            heap_ = v;
        }
    }
    /// Forgets the fields: equal to nothing but an empty list.
    void clear() {
        size_ = 0;
        heap_.clear();
    }

private:
    static constexpr std::size_t kInline = 14;
    std::array<float, kInline> inline_{};
    std::size_t size_ = 0;
    std::vector<float> heap_;
};

struct ColliderState;

/// A value per transform in a flat open-addressing table (nullptr: none): a wake-up looks
/// at every transform it descends through, most with nothing there, and a miss here is
/// one probe into one array rather than a bucket and a node.
template <class V>
class TransformTable {
public:
    /// The value for t, or nullptr when t has none.
    V* find(const Transform* t) const {
        if (slots_.empty()) return nullptr;
        for (std::size_t i = home(t);; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.key == t) return s.head;
            if (!s.key) return nullptr;
        }
    }
    /// The value slot for t, made (holding nullptr) when t had none.
    V*& at(const Transform* t) {
        if ((used_ + 1) * 4 > slots_.size() * 3) grow();
        std::size_t i = home(t);
        for (; slots_[i].key && slots_[i].key != t; i = (i + 1) & mask_) {
        }
        if (!slots_[i].key) {
            slots_[i].key = t;
            slots_[i].head = nullptr;
            ++used_;
        }
        return slots_[i].head;
    }
    /// Forgets t's entry (none: nothing happens).
    void erase(const Transform* t) {
        if (slots_.empty()) return;
        std::size_t i = home(t);
        for (; slots_[i].key != t; i = (i + 1) & mask_)
            if (!slots_[i].key) return;
        // Backward shift: later entries of the same run move up, so no tombstones pile up
        // as a herd's animals come and go.
        for (std::size_t j = (i + 1) & mask_; slots_[j].key; j = (j + 1) & mask_) {
            const std::size_t want = home(slots_[j].key);
            // Moves up when its home is not cyclically within (i, j].
            if (((j - want) & mask_) >= ((j - i) & mask_)) {
                slots_[i] = slots_[j];
                i = j;
            }
        }
        slots_[i] = Slot{};
        --used_;
    }
    /// Entries held.
    std::size_t size() const { return used_; }

private:
    struct Slot {
        const Transform* key = nullptr;
        V* head = nullptr;
    };
    std::size_t home(const Transform* t) const {
        // Transforms are spread by their allocator: a multiply mixes the high bits down.
        const auto v = std::uint64_t(reinterpret_cast<std::uintptr_t>(t));
        return std::size_t((v * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
    }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        mask_ = slots_.size() - 1;
        used_ = 0;
        for (const Slot& s : old)
            if (s.key) at(s.key) = s.head;
    }
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
};

/// The first listed collider on each transform that has one.
using ParkedHeads = TransformTable<ColliderState>;

struct ColliderState {
    // Laid out by use: a sync's look at an awake collider reads the first few lines (what
    // it is, its stamps, its pose and shape fields), a trigger pass's rest the very first;
    // what only registration, parking and rebuilding touch comes last. Ten thousand
    // animals' states are far beyond the caches, so each line left unread is a wait saved.
    Collider* owner = nullptr;
    std::uint64_t order = 0;  // registration sequence; sorts everything
    // Trigger pairs (as of the last trigger pass) it is one side of: none, and leaving
    // needs no look through the pairs.
    int pairs = 0;
    mutable int kind = -1;  // which collider class, found once
    // Standalone collision object (static, trigger or controller), or none when the
    // collider is part of a body's compound.
    std::unique_ptr<btCollisionObject> object;
    Rigidbody* body = nullptr;      // compound this collider is in, if any
    Rigidbody* attached = nullptr;  // nearest enabled Rigidbody above (also for triggers)
    // Nearest character (controller) above, found with the body search: a plain solid
    // collider under one rides it as a child of its group's compound.
    const Transform* carrier = nullptr;
    RiderGroup* group = nullptr;
    // For a character: the rider group it carries as of groupsEpoch_ carriesEpoch.
    RiderGroup* carries = nullptr;
    std::uint64_t carriesEpoch = ~std::uint64_t(0);
    // World stamp at the last sync that looked at it: a character moves itself (and is
    // placed at once), so only this tells a still one from a walking one.
    std::uint64_t seenStamp = ~std::uint64_t(0);
    // Transform stamps and body epoch of the last attached-body search and placement,
    // so unchanged static colliders cost almost nothing per step.
    std::uint64_t searchStamp = ~std::uint64_t(0), searchEpoch = ~std::uint64_t(0);
    std::uint64_t placedStamp = ~std::uint64_t(0);
    std::uint64_t checkedStamp = ~std::uint64_t(0);
    // World scale as of scaleStamp: walking the chain for it every step costs more than
    // the rest of an unchanged collider's check.
    std::uint64_t scaleStamp = ~std::uint64_t(0);
    // stampBelow(carrier) when its place in the group's compound was last set.
    std::uint64_t rideStamp = ~std::uint64_t(0);
    // The group's scaleEpoch when scale was last worked out.
    std::uint64_t groupScaleEpoch = ~std::uint64_t(0);
    std::size_t awakeIndex = 0;
    // Ancestors seen by the last attached-body search: a moving animal's hit zones keep
    // their chain, so the search (a component lookup per ancestor) need not run again.
    std::vector<const Transform*> chain;
    Vec3 scale{1, 1, 1};
    // A still, standalone collider is parked after kQuietSyncs unchanged syncs (a
    // character or a trigger after kMoverQuietSyncs): off the awake list, counted in
    // parkedBelow_ of every transform of chain, until one of them changes. awakeIndex is
    // its entry in the awake list while awake.
    int quietSyncs = 0;
    bool parked = false;
    bool registered = false;
    // A registered Rigidbody is at or above it (as of the last body search): the body's
    // step can move it, so it is placed again after every step and never parked.
    bool underBody = false;
    bool posed = false;
    bool plane = false;  // an infinite ground plane (rays meet it exactly, not the slab)
    // The last world pose (and shape) fit for Bullet: while the Transform holds an
    // unsound value the collider stays where it last was, and one line says so.
    bool hasSound = false;
    bool unsound = false;
    // Its entry in the world's trigger list while it is a standalone trigger.
    bool listedTrigger = false;
    Vec3 soundPos{0, 0, 0};
    Quat soundRot{1, 0, 0, 0};
    Vec3 lastPos{0, 0, 0};
    Quat lastRot{1, 0, 0, 0};
    ShapeSignature signature;  // the fields the shape was built from

    // Rarely read from here on.
    // Its entry in the world's collider list, so leaving it costs no search.
    std::size_t index = 0;
    std::size_t triggerIndex = 0;
    // The other parked colliders on its own transform (a list kept by the world per
    // transform), so a wake-up there needs no look through the object's components.
    // It stays listed (parked or not) from its first parking until it leaves.
    ColliderState* parkedPrev = nullptr;
    ColliderState* parkedNext = nullptr;
    bool listed = false;
    // How many transforms of chain (from its own up) count it while parked: all of them,
    // or for a rider those below its character, whose motion the group follows anyway.
    std::size_t parkDepth = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<float> heightData;                    // kept alive for a height-field shape
    btTransform offset = btTransform::getIdentity();  // shape pose in the object's frame
};

/// Marks a RiderObject among Bullet's collision objects (its user index).
inline constexpr int kRiderGroupTag = 0x52494445;

/// The collision object of a rider group: it knows the character it rides.
struct RiderObject : btCollisionObject {
    const Transform* carrier = nullptr;
    /// Layers of its riders (bit per layer, a superset at worst): queries that take
    /// none of them skip the whole group without looking inside.
    std::uint32_t layers = 0;
};

// The colliders that ride one character (an animal's hit zones on its parts) are one
// compound collision object placed at the character: moving the character moves one
// broad-phase entry, and a zone costs nothing while it keeps its place on the body.
struct RiderGroup {
    const Transform* carrier = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<RiderObject> object;
    std::vector<ColliderState*> members;  // registration order
    bool dirty = true;                    // membership or shapes changed: rebuild
    bool inWorld = false;
    std::uint64_t placedStamp = ~std::uint64_t(0);
    Vec3 pos{0, 0, 0};
    Quat rot{1, 0, 0, 0};
    bool unsound = false;
    // The carrier's world stamp as of this sync, its world scale, and a number that grows
    // when that scale changes: a rider that kept its place knows its own scale from it.
    std::uint64_t carrierStamp = ~std::uint64_t(0);
    Vec3 scale{1, 1, 1};
    std::uint64_t scaleEpoch = 0;
    // Some rider moved on the body since the last sync.
    bool membersMoved = false;
    // On the world's list of groups the next group pass looks at.
    bool due = false;
    // Parked riders counted through each child of the carrier (the first transform of
    // their chains below it): a change to the carrier or above leaves them where they
    // are on it, and what else is parked below is found without looking at them.
    std::vector<std::pair<const Transform*, std::uint32_t>> parkedThrough;
    /// Parked riders counted in child's parkedBelow_ (child of the carrier).
    std::uint32_t ridersThrough(const Transform* child) const {
        for (const auto& [t, n] : parkedThrough)
            if (t == child) return n;
        return 0;
    }
    // The carrier's changedBelow_ as of the end of the last sync: while it is unchanged no
    // rider moved on the body or changed layer, and a sync passes them by.
    std::uint64_t seenBelow = ~std::uint64_t(0);
};

struct BodyState {
    Rigidbody* owner = nullptr;
    std::uint64_t order = 0;
    bool registered = false;
    bool dirty = true;  // membership or shapes changed: rebuild the compound
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderState*> members;
    std::vector<float> memberSignature;
    // Centre of mass in the object's frame: the Bullet body sits there, the object
    // at comShift's inverse from it.
    btVector3 comShift{0, 0, 0};
    Vec3 lastPos{0, 0, 0};
    Quat lastRot{1, 0, 0, 0};
    // Settings as last applied.
    float mass = -1, drag = -1, angularDrag = -1;
    bool kinematic = false, gravity = true, inWorld = false;
    std::uint32_t constraints = 0xFFFFFFFFu;
    // Kept while there is no Bullet body (disabled), so set-then-enable works.
    Vec3 velocity{0, 0, 0}, angularVelocity{0, 0, 0};
    // The Transform holds an unsound pose (lastPos/lastRot stay), or a caller handed an
    // unsound motion: logged once until sound again.
    bool unsound = false;
    bool unsoundMotion = false;
    // Awake after the last step: one going to sleep gets its box refreshed once.
    bool wasActive = false;
};

struct ControllerState {
    CollisionFlags flags = CollisionFlags::None;
    Vec3 velocity{0, 0, 0};
    // An unsound displacement was refused and logged; quiet until a sound one.
    bool unsoundMove = false;
    // A still move (zero displacement) of a grounded controller that has not moved since
    // needs no sweep; the ground below is probed again every kStillProbeEvery of them.
    std::uint64_t movedStamp = ~std::uint64_t(0);
    int stillMoves = 0;
};

/// Logs once per episode that obj's motion was refused; true when motion is sound.
bool checkMotion(const Component& who, const char* what, Vec3 motion, bool& warned);

}  // namespace physics_detail

class PhysicsWorld : public Service {
public:
    /// Runs in the Simulation phase of each pass (runtime/core/Service.h).
    ServicePhase phase() const override { return ServicePhase::Simulation; }
    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The current Application's physics world, created on first use.
    static PhysicsWorld& get();
    /// The current Application's physics world, or nullptr when none was made.
    static PhysicsWorld* find();

    void onPhysicsStep(float dt) override;

    void add(Collider& c);
    void remove(Collider& c);
    void add(Rigidbody& rb);
    void remove(Rigidbody& rb);

    /// Brings the Bullet world up to date with the scene if anything may have changed
    /// since the last sync (new frame, new step, registrations); force does it anyway.
    void sync(bool force = false);

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 g);

    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask,
                 QueryTriggers triggers, RaycastHit* hit);
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                       std::uint32_t mask, QueryTriggers triggers);
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, std::uint32_t mask,
                                         QueryTriggers triggers);
    /// World-space box of a collider's current shape.
    Bounds boundsOf(const Collider& c);

    /// Moves a controller; the algorithm lives in CharacterController.cpp.
    /// A parked one is woken here, before it is placed.
    CollisionFlags moveController(CharacterController& cc, Vec3 displacement);

    btDiscreteDynamicsWorld& world() { return *world_; }
    /// Steps simulated so far.
    std::uint64_t stepCount() const { return steps_; }
    /// Controller sweeps cast so far (tests and benches).
    std::uint64_t sweepCount() const { return sweeps_; }
    /// Trigger contact tests run so far (tests and benches).
    std::uint64_t triggerTestCount() const { return triggerTests_; }
    /// Full re-balances of the broad phase so far (tests and benches).
    std::uint64_t rebalanceCount() const { return rebalances_; }
    /// Broad-phase placements of collision objects so far (tests and benches).
    std::uint64_t placementCount() const { return placements_; }
    /// Still moves between two probes of the ground below a standing controller.
    static constexpr int kStillProbeEvery = 10;
    /// Metres of slack around the broad-phase box of a collision object the service places
    /// itself (a controller, a trigger, a rider group): a move that keeps its shape inside
    /// the box it was last given costs Bullet's broad phase nothing. Queries still meet the
    /// shape where it is: the box only picks candidates, the narrow phase uses the pose.
    static constexpr float kPlacementSlack = 0.2f;
    /// A new box also reaches this many times the object's latest move further ahead along
    /// it (up to kMaxPlacementLead metres per axis), so a steady mover keeps its box for a
    /// few moves: a far animal moves about a metre at a time.
    static constexpr float kPlacementLead = 2.0f;
    /// Metres: the most a box reaches ahead of its shape.
    static constexpr float kMaxPlacementLead = 2.0f;
    /// Unchanged syncs after which a still collider is parked (looked at no more until its
    /// transform or an ancestor changes).
    static constexpr int kQuietSyncs = 10;
    /// The same for a character controller and a trigger: a far animal walks once every
    /// 4 or 16 steps, and a step has two syncs (the first move's and the step's own), so
    /// two that found it where it was mean it kept still for a whole step.
    static constexpr int kMoverQuietSyncs = 2;
    /// Fewest physics steps between two full re-balances of the broad phase (each walks
    /// every proxy) while colliders keep coming and going.
    static constexpr std::uint64_t kRebalanceEvery = 10;
    /// Largest number of steps between two contact tests of one trigger.
    static constexpr int kMaxTriggerTestEvery = 64;
    /// Colliders looked at by the per-step syncs so far (tests and benches): parked ones
    /// cost nothing.
    std::uint64_t colliderVisits() const { return visits_; }
    /// Colliders parked now.
    std::size_t parkedCount() const { return parkedCount_; }
    /// Rider groups looked at by the group passes so far (tests and benches): only those
    /// whose character may have moved or whose riders changed.
    std::uint64_t groupVisits() const { return groupVisits_; }
    /// Puts every parked collider back on the awake list, so the next sync reads its
    /// fields again (Physics::syncTransforms).
    void wakeAll();

    /// Registered colliders in registration order; an entry left by a collider that went
    /// since the last sync is nullptr.
    const std::vector<physics_detail::ColliderState*>& colliders() const { return colliders_; }
    /// Registered ground planes (as of the last sync).
    const std::vector<physics_detail::ColliderState*>& planes() const { return planes_; }
    /// The collider a Bullet hit refers to (compound child index, or -1).
    physics_detail::ColliderState* colliderOf(const btCollisionObject* o, int childIndex) const;

private:
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;  // collider orders, low first
    struct Pair {
        Ref<Collider> a, b;
    };
    enum class Hook { Enter, Stay, Exit };

    void syncColliders();
    void syncBodies();
    void writeBack();
    // Re-balances the broad phase's trees now, or owes it while the last was too recent.
    void rebalance();
    void updateTriggers();
    void rebuildShape(physics_detail::ColliderState& s);
    // The fields a collider's shape is built from, into sig.
    // stamp is the collider's Transform::worldStamp(), read once by the caller.
    void signatureOf(const Collider& c, std::uint64_t stamp, std::vector<float>& sig) const;
    void placeStandalone(physics_detail::ColliderState& s, bool force);
    void placeStandalone(physics_detail::ColliderState& s, bool force, std::uint64_t stamp);
    // Gives the broad phase a box kPlacementSlack wider than o's shape at its pose (and
    // reaching ahead along motion, its latest move), unless the shape is still inside the
    // box it has (fresh: always a new box).
    void placeInBroadphase(btCollisionObject& o, bool fresh, Vec3 motion = Vec3(0));
    void makeStandalone(physics_detail::ColliderState& s);
    void dropStandalone(physics_detail::ColliderState& s);
    void rebuildBody(physics_detail::BodyState& b);
    void applySettings(physics_detail::BodyState& b, bool force);
    void deliver(const Pair& pair, Hook hook);
    // Adds delta to both sides' pair counts.
    static void countPair(const Pair& pair, int delta);
    // Closes the gaps colliders that left have made in colliders_, keeping the order.
    void compactColliders();
    // Parking: park takes a still collider off the awake list, wake puts it back at the
    // end; wakeBelow wakes every parked collider at or below t.
    void park(physics_detail::ColliderState& s);
    void wake(physics_detail::ColliderState& s);
    void wakeBelow(Transform& t);
    void wakeGroup(physics_detail::RiderGroup& g);
    // Takes a leaving collider off its transform's list of parked ones.
    void unlist(physics_detail::ColliderState& s);
    // The group a character carries (none: nullptr), looked up again only when groups
    // came or went.
    physics_detail::RiderGroup* carriedBy(physics_detail::ColliderState& s);
    // Every collider at or below root searches for its body and character again at the
    // next sync (a character came or went there); parked ones wake.
    void researchBelow(Transform& root);
    static void onParkedMoved(Transform& t);
    void joinAwake(physics_detail::ColliderState& s);
    void leaveAwake(physics_detail::ColliderState& s);
    // Standalone triggers, tested at their own rate whether parked or not.
    void joinTriggers(physics_detail::ColliderState& s);
    void leaveTriggers(physics_detail::ColliderState& s);
    // The rider group whose character is t, or nullptr.
    physics_detail::RiderGroup* groupAt(const Transform* t) const;
    // True when t is one of the transforms s is counted in while parked.
    static bool countedIn(const physics_detail::ColliderState& s, const Transform* t);
    void deliverTo(Collider& self, Collider& other, Hook hook);
    bool hasMover(const physics_detail::ColliderState& s) const;
    // Brings s.soundPos/soundRot up to date for stamp; false while there never was a
    // sound pose. An unsound Transform is logged once and leaves the last sound pose.
    bool refreshPose(physics_detail::ColliderState& s, std::uint64_t stamp);
    // The collider's shape pose in world space, from its last sound pose.
    btTransform shapePose(physics_detail::ColliderState& s);
    // The body's pose from its Transform, or its last sound pose while that is unsound.
    void bodyPose(physics_detail::BodyState& b, Vec3& p, Quat& q);
    // Rider groups: membership, rebuilding and placement once per sync.
    void joinGroup(physics_detail::ColliderState& s, const Transform* carrier);
    void leaveGroup(physics_detail::ColliderState& s);
    void syncGroups();
    // Puts g on the list the next group pass looks at.
    void markDue(physics_detail::RiderGroup& g);
    // g's character was looked at: its place and scale as of now, riders woken when the
    // scale changed.
    void noteCarrier(physics_detail::RiderGroup& g);
    void rebuildGroup(physics_detail::RiderGroup& g);
    // The group's pose from its carrier, or the last sound one.
    void groupPose(physics_detail::RiderGroup& g, Vec3& p, Quat& q);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<physics_detail::ColliderState*> colliders_;  // registration order
    // Entries of colliders_ emptied since the last compaction: many colliders leaving
    // together then cost one pass over the list, not one each.
    std::size_t colliderGaps_ = 0;
    // The colliders a sync looks at: every registered one except the parked, in the
    // order they joined it; gaps as in colliders_.
    std::vector<physics_detail::ColliderState*> awake_;
    std::size_t awakeGaps_ = 0;
    // Standalone triggers in the order they became one; gaps as in colliders_.
    std::vector<physics_detail::ColliderState*> triggers_;
    std::size_t triggerGaps_ = 0;
    // Awake standalone colliders below a registered body, as of the last sync: the only
    // ones a step can move, placed again after it.
    std::vector<physics_detail::ColliderState*> riding_;
    std::vector<Transform*> wakeStack_;  // reused by every wake-up below a transform
    // The first listed collider on each transform that has one.
    physics_detail::ParkedHeads parkedOn_;
    // Grows whenever a rider group is made or dropped.
    std::uint64_t groupsEpoch_ = 0;
    // A character being moved and its group: a wake-up at its transform needs no look-up.
    const Transform* hintCarrier_ = nullptr;
    physics_detail::RiderGroup* hintGroup_ = nullptr;
    std::size_t parkedCount_ = 0;
    std::uint64_t visits_ = 0;
    std::uint64_t groupVisits_ = 0;
    std::vector<physics_detail::BodyState*> bodies_;
    std::vector<physics_detail::ColliderState*> planes_;
    // Rider groups by carrier, in the order they were made (kept sorted by creation).
    std::vector<std::unique_ptr<physics_detail::RiderGroup>> groups_;
    physics_detail::TransformTable<physics_detail::RiderGroup> groupOf_;
    // Groups the next group pass looks at (each once), filled by the collider sync.
    std::vector<physics_detail::RiderGroup*> groupsDue_;
    // Component handles copied by each nesting level of trigger delivery, kept between
    // deliveries; deliverDepth_ levels are in use now.
    std::vector<std::unique_ptr<std::vector<HandleId>>> deliverScratch_;
    std::size_t deliverDepth_ = 0;
    std::vector<float> sigScratch_;                             // reused by every sync
    std::vector<physics_detail::ColliderState*> foundScratch_;  // reused by every trigger test
    // Trigger pairs as of the last trigger pass, sorted by key.
    std::vector<std::pair<PairKey, Pair>> pairs_;
    std::vector<std::pair<PairKey, Pair>> nowScratch_;  // reused by every trigger pass
    std::vector<std::uint64_t> restingScratch_;         // reused by every trigger pass
    std::vector<std::pair<Pair, Hook>> eventsScratch_;  // reused by every trigger pass
    std::uint64_t nextOrder_ = 1;
    std::uint64_t bodiesEpoch_ = 0;  // grows whenever a rigid body joins or leaves
    std::uint64_t steps_ = 0;
    std::uint64_t sweeps_ = 0;
    std::uint64_t triggerTests_ = 0;
    std::uint64_t placements_ = 0;
    bool structureDirty_ = true;
    int optimizeSteps_ = 0;  // steps left that re-balance the broad phase after changes
    // Re-balancing: whether it ever ran, the step it last ran at, and whether one is owed.
    bool rebalanced_ = false;
    std::uint64_t lastRebalance_ = 0;
    bool rebalanceOwed_ = false;
    std::uint64_t rebalances_ = 0;
    std::uint64_t syncedFrame_ = ~0ull;
    std::uint64_t syncedStep_ = ~0ull;
    Vec3 gravity_{0, -9.81f, 0};
};

}  // namespace wh
