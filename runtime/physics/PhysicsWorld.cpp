#include "runtime/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <string>

#include "runtime/core/Application.h"
#include "runtime/physics/PhysicsConvert.h"

namespace wh {

using physics_detail::BodyState;
using physics_detail::ColliderState;
using physics_detail::kGroundHalfDepth;
using physics_detail::kGroundHalfWidth;
using physics_detail::RiderGroup;

namespace {

// Triggers sit in a group no other object pairs with, so the simulation never builds
// contact pairs for them; the trigger pass asks for contacts itself.
constexpr int kTriggerGroup = 1 << 6;

Vec3 absScale(const Transform& t) {
    return glm::abs(t.lossyScale());
}

std::string vecText(Vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%g, %g, %g)", double(v.x), double(v.y), double(v.z));
    return buf;
}

// Every float of a shape signature must be finite and of a size Bullet can bound.
bool soundFloats(const std::vector<float>& v) {
    for (float x : v)
        if (!(std::fabs(x) <= physics_detail::kMaxCoordinate)) return false;
    return true;
}

// The broad phase, with one shortcut: in this world every pair the simulation can make
// has a dynamic body on one side (statics, rider groups and kinematic bodies, characters
// and triggers are set up never to pair among themselves). So a collider the service
// moves looks for new pairs among the few dynamic bodies, not through both trees, which
// in a herd means walking past every neighbour only to drop it. A proxy of any other
// kind in the world, or many dynamic bodies, and every move goes Bullet's way.
class ServiceBroadphase : public btDbvtBroadphase {
public:
    btBroadphaseProxy* createProxy(const btVector3& lo, const btVector3& hi, int shapeType,
                                   void* user, int group, int mask,
                                   btDispatcher* dispatcher) override {
        btBroadphaseProxy* p =
            btDbvtBroadphase::createProxy(lo, hi, shapeType, user, group, mask, dispatcher);
        if (group & btBroadphaseProxy::DefaultFilter)
            dynamics_.push_back(static_cast<btDbvtProxy*>(p));
        else if (!known(group, mask))
            ++unknown_;
        return p;
    }
    void destroyProxy(btBroadphaseProxy* p, btDispatcher* dispatcher) override {
        if (p->m_collisionFilterGroup & btBroadphaseProxy::DefaultFilter)
            std::erase(dynamics_, static_cast<btDbvtProxy*>(p));
        else if (!known(p->m_collisionFilterGroup, p->m_collisionFilterMask))
            --unknown_;
        btDbvtBroadphase::destroyProxy(p, dispatcher);
    }
    void setAabb(btBroadphaseProxy* absproxy, const btVector3& lo, const btVector3& hi,
                 btDispatcher* dispatcher) override {
        auto* proxy = static_cast<btDbvtProxy*>(absproxy);
        if (unknown_ > 0 || dynamics_.size() > kFewDynamics ||
            (proxy->m_collisionFilterGroup & btBroadphaseProxy::DefaultFilter) ||
            m_deferedcollide) {
            btDbvtBroadphase::setAabb(absproxy, lo, hi, dispatcher);
            return;
        }
        // The leaf moves within the tree it is in (within its fattened volume when it
        // can). Bullet would move a leaf of the still tree to the moving one and back again
        // two steps after it stops; both trees answer every query and no pair search here
        // walks either, so an animal that walks a few steps and stands costs no such trip.
        const bool still = proxy->stage == STAGECOUNT;
        btDbvt& tree = m_sets[still ? 1 : 0];
        btDbvtVolume aabb = btDbvtVolume::FromMM(lo, hi);
        bool moved = true;
        if (!still) ++m_updates_call;
        if (Intersect(proxy->leaf->volume, aabb)) {
            const btVector3 delta = lo - proxy->m_aabbMin;
            btVector3 velocity(((proxy->m_aabbMax - proxy->m_aabbMin) / 2) * m_prediction);
            for (int i = 0; i < 3; ++i)
                if (delta[i] < 0) velocity[i] = -velocity[i];
            moved = tree.update(proxy->leaf, aabb, velocity, gDbvtMargin);
        } else {
            tree.update(proxy->leaf, aabb);
        }
        if (moved && !still) ++m_updates_done;
        proxy->m_aabbMin = lo;
        proxy->m_aabbMax = hi;
        if (!still) {
            unlink(proxy, m_stageRoots[proxy->stage]);
            proxy->stage = m_stageCurrent;
            link(proxy, m_stageRoots[m_stageCurrent]);
        }
        if (!moved) return;
        m_needcleanup = true;
        for (btDbvtProxy* d : dynamics_) {
            if (!Intersect(proxy->leaf->volume, d->leaf->volume)) continue;
            // The pair cache orders the two sides itself (by proxy id), so a pair found
            // this way is the very pair Bullet's tree walk would have made.
            m_paircache->addOverlappingPair(proxy, d);
            ++m_newpairs;
        }
    }

private:
    // Up to this many dynamic bodies are looked at one by one.
    static constexpr std::size_t kFewDynamics = 32;
    // The filters the service gives what is not a dynamic body; none of them pairs with
    // another of them.
    static bool known(int group, int mask) {
        using P = btBroadphaseProxy;
        return (group == P::StaticFilter && mask == (P::AllFilter ^ P::StaticFilter)) ||
               (group == P::StaticFilter && mask == P::DefaultFilter) ||
               (group == P::KinematicFilter &&
                mask == (P::AllFilter ^ P::StaticFilter ^ P::KinematicFilter)) ||
               (group == kTriggerGroup && mask == 0);
    }
    // Bullet's stage lists: links[0] is the one before, links[1] the one after.
    static void link(btDbvtProxy* item, btDbvtProxy*& list) {
        item->links[0] = nullptr;
        item->links[1] = list;
        if (list) list->links[0] = item;
        list = item;
    }
    static void unlink(btDbvtProxy* item, btDbvtProxy*& list) {
        if (item->links[0])
            item->links[0]->links[1] = item->links[1];
        else
            list = item->links[1];
        if (item->links[1]) item->links[1]->links[0] = item->links[0];
    }
    std::vector<btDbvtProxy*> dynamics_;
    int unknown_ = 0;
};

// Bullet's own pass over the boxes before each step visits every collision object; the
// service places controllers, triggers, rider groups and still colliders itself when they
// move, so the pass only needs the rigid bodies Bullet moves (dynamic and kinematic ones;
// static ones are never in that list). A sleeping body does not move, and one woken
// during the step is active by the next.
class ServiceWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isActive()) updateSingleAabb(body);
        }
    }
};

}  // namespace

// The layer bit of a collider's object (none for a layer out of range).
static std::uint32_t layerBit(const Collider& c) {
    const int layer = c.gameObject().layer();
    return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}

namespace physics_detail {

bool soundVector(Vec3 v, float limit) {
    // Written so NaN fails every comparison.
    return std::fabs(v.x) <= limit && std::fabs(v.y) <= limit && std::fabs(v.z) <= limit;
}

bool soundRotation(Quat q) {
    const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) &&
           n > 1e-6f && n < 1e6f;
}

bool checkMotion(const Component& who, const char* what, Vec3 motion, bool& warned) {
    if (soundVector(motion, kMaxMotion)) {
        warned = false;
        return true;
    }
    if (!warned)
        Log::warning(who.gameObject().path() + ": " + who.typeName() + " " + what + " " +
                     vecText(motion) + " is not finite or absurdly large; ignored.");
    warned = true;
    return false;
}

}  // namespace physics_detail

using physics_detail::kMaxCoordinate;
using physics_detail::soundRotation;
using physics_detail::soundVector;

bool PhysicsWorld::refreshPose(ColliderState& s, std::uint64_t stamp) {
    if (stamp == s.checkedStamp) return s.hasSound;
    s.checkedStamp = stamp;
    const Transform& t = s.owner->transform();
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    if (soundVector(p, kMaxCoordinate) && soundRotation(q)) {
        s.soundPos = p;
        s.soundRot = q;
        s.hasSound = true;
        s.unsound = false;
        return true;
    }
    if (!s.unsound)
        Log::warning(s.owner->gameObject().path() + ": " + s.owner->typeName() + " placement " +
                     vecText(p) +
                     " is not finite or absurdly far; physics keeps its last sound placement.");
    s.unsound = true;
    return s.hasSound;
}

btTransform PhysicsWorld::shapePose(ColliderState& s) {
    refreshPose(s, s.owner->transform().worldStamp());
    return physics::toBt(s.soundPos, s.soundRot) * s.offset;
}

void PhysicsWorld::bodyPose(BodyState& b, Vec3& p, Quat& q) {
    const Transform& t = b.owner->transform();
    p = t.position();
    q = t.rotation();
    if (soundVector(p, kMaxCoordinate) && soundRotation(q)) {
        b.unsound = false;
        return;
    }
    if (!b.unsound)
        Log::warning(b.owner->gameObject().path() + ": Rigidbody placement " + vecText(p) +
                     " is not finite or absurdly far; physics keeps its last sound placement.");
    b.unsound = true;
    p = b.lastPos;
    q = b.lastRot;
}

PhysicsWorld::PhysicsWorld() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<ServiceBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<ServiceWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                            config_.get());
    world_->setGravity(physics::toBt(gravity_));
    Transform::parkedMoved_ = &PhysicsWorld::onParkedMoved;
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave before the service dies; detach whatever is left so
    // Bullet never holds pointers into freed state, and no transform counts a parked one.
    wakeAll();
    Transform::parkedMoved_ = nullptr;
    for (BodyState* b : bodies_)
        if (b->body && b->inWorld) {
            world_->removeRigidBody(b->body.get());
            b->inWorld = false;
        }
    compactColliders();
    for (ColliderState* s : colliders_)
        if (s->object) {
            world_->removeCollisionObject(s->object.get());
            s->object.reset();
        }
    for (auto& g : groups_)
        if (g->inWorld) world_->removeCollisionObject(g->object.get());
    for (ColliderState* s : colliders_)
        s->group = nullptr;
}

PhysicsWorld& PhysicsWorld::get() {
    return Application::current().serviceOrCreate<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::find() {
    Application* app = Application::currentOrNull();
    return app ? app->service<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::setGravity(Vec3 g) {
    gravity_ = g;
    world_->setGravity(physics::toBt(g));
    for (BodyState* b : bodies_)
        if (b->body && b->gravity && !b->kinematic) {
            b->body->setGravity(physics::toBt(g));
            b->body->activate(true);
        }
}

// ---- registration ----

void PhysicsWorld::add(Collider& c) {
    ColliderState& s = *c.state_;
    if (s.registered) return;
    s.owner = &c;
    s.registered = true;
    s.order = nextOrder_++;
    s.posed = false;
    s.signature.clear();
    s.body = nullptr;
    s.attached = nullptr;
    s.searchStamp = s.searchEpoch = s.placedStamp = s.scaleStamp = ~std::uint64_t(0);
    s.chain.clear();
    s.kind = -1;
    s.carrier = nullptr;
    s.group = nullptr;
    s.index = colliders_.size();
    s.pairs = 0;
    s.parked = false;
    s.quietSyncs = 0;
    colliders_.push_back(&s);
    joinAwake(s);
    // Colliders below a new character (parked ones too) may ride it from now on: only
    // they look again, so a herd's comings and goings don't send every zone searching.
    if (dynamic_cast<const CharacterController*>(&c)) researchBelow(c.transform());
    structureDirty_ = true;
}

void PhysicsWorld::joinAwake(ColliderState& s) {
    s.awakeIndex = awake_.size();
    awake_.push_back(&s);
}

void PhysicsWorld::leaveAwake(ColliderState& s) {
    if (s.awakeIndex < awake_.size() && awake_[s.awakeIndex] == &s) {
        awake_[s.awakeIndex] = nullptr;
        ++awakeGaps_;
    } else {
        std::erase(awake_, &s);
        for (std::size_t i = 0; i < awake_.size(); ++i)
            if (awake_[i]) awake_[i]->awakeIndex = i;
    }
}

void PhysicsWorld::joinTriggers(ColliderState& s) {
    if (s.listedTrigger) return;
    s.listedTrigger = true;
    s.triggerIndex = triggers_.size();
    triggers_.push_back(&s);
}

void PhysicsWorld::leaveTriggers(ColliderState& s) {
    if (!s.listedTrigger) return;
    s.listedTrigger = false;
    if (s.triggerIndex < triggers_.size() && triggers_[s.triggerIndex] == &s) {
        triggers_[s.triggerIndex] = nullptr;
        ++triggerGaps_;
    } else {
        std::erase(triggers_, &s);
        for (std::size_t i = 0; i < triggers_.size(); ++i)
            if (triggers_[i]) triggers_[i]->triggerIndex = i;
    }
}

void PhysicsWorld::park(ColliderState& s) {
    // The chain as it is now: a change to any of these transforms wakes it.
    s.chain.clear();
    s.parkDepth = 0;
    for (const Transform* t = &s.owner->transform(); t; t = t->parent()) {
        s.chain.push_back(t);
        if (s.group && t == s.group->carrier) s.parkDepth = s.chain.size() - 1;
    }
    if (!s.group) s.parkDepth = s.chain.size();
    for (std::size_t i = 0; i < s.parkDepth; ++i)
        ++const_cast<Transform*>(s.chain[i])->parkedBelow_;
    // Listed once on its transform and kept there while registered: a character that
    // parks and wakes every few steps costs no list work each time.
    if (!s.listed) {
        s.listed = true;
        s.parkedPrev = nullptr;
        s.parkedNext = nullptr;
        ColliderState*& head = parkedOn_.at(s.chain.front());
        if (head) {
            s.parkedNext = head;
            head->parkedPrev = &s;
        }
        head = &s;
    }
    if (s.group && s.parkDepth > 0) {
        const Transform* through = s.chain[s.parkDepth - 1];
        auto& list = s.group->parkedThrough;
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const auto& e) { return e.first == through; });
        if (it == list.end())
            list.emplace_back(through, 1u);
        else
            ++it->second;
    }
    s.parked = true;
    ++parkedCount_;
    leaveAwake(s);
}

void PhysicsWorld::wake(ColliderState& s) {
    if (!s.parked) return;
    // Every transform of the chain is still alive: an ancestor cannot go without this
    // collider leaving first, nor be left without a change that wakes it.
    for (std::size_t i = 0; i < s.parkDepth; ++i)
        --const_cast<Transform*>(s.chain[i])->parkedBelow_;
    if (s.group && s.parkDepth > 0) {
        // A parked rider stays in its group (leaving one wakes it first).
        const Transform* through = s.chain[s.parkDepth - 1];
        auto& list = s.group->parkedThrough;
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const auto& e) { return e.first == through; });
        assert(it != list.end());
        if (it != list.end() && --it->second == 0) list.erase(it);
    }
    s.parked = false;
    s.quietSyncs = 0;
    --parkedCount_;
    joinAwake(s);
}

bool PhysicsWorld::countedIn(const ColliderState& s, const Transform* t) {
    for (std::size_t i = 0; i < s.parkDepth && i < s.chain.size(); ++i)
        if (s.chain[i] == t) return true;
    return false;
}

RiderGroup* PhysicsWorld::groupAt(const Transform* t) const {
    if (!t->watchBelow_) return nullptr;
    if (t == hintCarrier_) return hintGroup_;
    return groupOf_.find(t);
}

void PhysicsWorld::wakeBelow(Transform& root) {
    if (root.parkedBelow_ == 0) return;
    // Only what root's change can move wakes. A rider is counted in the transforms between
    // it and its character, so below a character that moves its riders keep their place
    // on it: the descent passes every child whose count is all that character's riders
    // (an animal's parts with their zones) and goes only where something else is parked
    // (the bite zone at its jaws).
    // root's count is exactly what its change wakes: the walk ends when it is down to 0.
    std::vector<Transform*>& stack = wakeStack_;
    stack.clear();
    stack.push_back(&root);
    while (!stack.empty() && root.parkedBelow_ > 0) {
        Transform* t = stack.back();
        stack.pop_back();
        for (ColliderState* p = parkedOn_.find(t); p; p = p->parkedNext)
            if (p->parked && countedIn(*p, &root)) wake(*p);
        if (root.parkedBelow_ == 0) break;
        const RiderGroup* g = groupAt(t);
        for (Transform* child : t->children()) {
            std::uint32_t others = child->parkedBelow_;
            if (g && others) others -= std::min(others, g->ridersThrough(child));
            if (others) stack.push_back(child);
        }
    }
}

void PhysicsWorld::researchBelow(Transform& root) {
    std::vector<Transform*> stack{&root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        for (Component* c : t->gameObject().components())
            if (auto* col = dynamic_cast<Collider*>(c); col && col->state_->registered) {
                ColliderState& st = *col->state_;
                st.searchEpoch = ~std::uint64_t(0);
                wake(st);
            }
        for (Transform* child : t->children())
            stack.push_back(child);
    }
}

void PhysicsWorld::unlist(ColliderState& s) {
    if (!s.listed) return;
    s.listed = false;
    if (s.parkedPrev) {
        s.parkedPrev->parkedNext = s.parkedNext;
    } else if (s.parkedNext) {
        parkedOn_.at(&s.owner->transform()) = s.parkedNext;
    } else {
        parkedOn_.erase(&s.owner->transform());
    }
    if (s.parkedNext) s.parkedNext->parkedPrev = s.parkedPrev;
    s.parkedPrev = nullptr;
    s.parkedNext = nullptr;
}

void PhysicsWorld::wakeGroup(RiderGroup& g) {
    for (ColliderState* m : g.members)
        wake(*m);
}

void PhysicsWorld::onParkedMoved(Transform& t) {
    if (PhysicsWorld* w = find()) w->wakeBelow(t);
}

void PhysicsWorld::wakeAll() {
    for (ColliderState* s : colliders_)
        if (s && s->parked) wake(*s);
    // Riders passed by while their character's parts kept still are read again too.
    for (auto& g : groups_)
        g->seenBelow = ~std::uint64_t(0);
}

void PhysicsWorld::compactColliders() {
    if (colliderGaps_ == 0) return;
    std::erase(colliders_, nullptr);
    for (std::size_t i = 0; i < colliders_.size(); ++i)
        colliders_[i]->index = i;
    colliderGaps_ = 0;
}

void PhysicsWorld::remove(Collider& c) {
    ColliderState& s = *c.state_;
    if (!s.registered) return;
    // Partners see the pair end now, while this collider still exists to be named.
    std::vector<Pair> ended;
    if (s.pairs > 0)
        std::erase_if(pairs_, [&](const std::pair<PairKey, Pair>& kp) {
            if (kp.first.first != s.order && kp.first.second != s.order) return false;
            ended.push_back(kp.second);
            countPair(kp.second, -1);
            return true;
        });
    s.pairs = 0;
    wake(s);
    unlist(s);
    leaveAwake(s);
    // The riders of a character that goes look for their place again.
    if (RiderGroup* g = groupOf_.find(&c.transform())) wakeGroup(*g);
    s.registered = false;
    // Only the body whose compound holds this collider changes.
    BodyState* body = s.body && s.body->state_->registered ? s.body->state_.get() : nullptr;
    s.body = nullptr;
    s.attached = nullptr;
    s.carrier = nullptr;
    leaveGroup(s);
    // Only what was below the character can have ridden it.
    if (dynamic_cast<const CharacterController*>(&c)) researchBelow(c.transform());
    dropStandalone(s);
    if (s.index < colliders_.size() && colliders_[s.index] == &s) {
        colliders_[s.index] = nullptr;
        ++colliderGaps_;
    } else {
        std::erase(colliders_, &s);
    }
    planes_.erase(std::remove(planes_.begin(), planes_.end(), &s), planes_.end());
    if (body) {
        auto m = std::find(body->members.begin(), body->members.end(), &s);
        if (m != body->members.end()) body->members.erase(m);
        // The compound may still point at this collider's shape: rebuild before Bullet runs.
        rebuildBody(*body);
    }
    structureDirty_ = true;
    for (const Pair& p : ended)
        deliver(p, Hook::Exit);
}

void PhysicsWorld::add(Rigidbody& rb) {
    BodyState& b = *rb.state_;
    if (b.registered) return;
    b.owner = &rb;
    b.registered = true;
    ++bodiesEpoch_;
    // Parked colliders below a new body become its parts: they look again, riders of a
    // character under it too.
    wakeBelow(rb.transform());
    for (auto& g : groups_)
        if (g->carrier->isChildOf(rb.transform())) wakeGroup(*g);
    b.order = nextOrder_++;
    b.dirty = true;
    b.mass = -1;  // forces the settings to be applied
    b.constraints = 0xFFFFFFFFu;
    if (!b.compound) b.compound = std::make_unique<btCompoundShape>(true, 0);
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(rb.mass, nullptr, b.compound.get());
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(nullptr);
    }
    {
        // A body that never had a sound pose starts at the origin.
        Vec3 p{0, 0, 0};
        Quat q{1, 0, 0, 0};
        b.lastPos = p;
        b.lastRot = q;
        bodyPose(b, p, q);
        b.lastPos = p;
        b.lastRot = q;
    }
    b.comShift = btVector3(0, 0, 0);
    b.body->setWorldTransform(physics::toBt(b.lastPos, b.lastRot));
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.body->setLinearVelocity(physics::toBt(b.velocity));
    b.body->setAngularVelocity(physics::toBt(b.angularVelocity));
    bodies_.push_back(&b);
    structureDirty_ = true;
}

void PhysicsWorld::remove(Rigidbody& rb) {
    BodyState& b = *rb.state_;
    if (!b.registered) return;
    if (b.body) {
        b.velocity = physics::toVec(b.body->getLinearVelocity());
        b.angularVelocity = physics::toVec(b.body->getAngularVelocity());
        if (b.inWorld) world_->removeRigidBody(b.body.get());
        b.inWorld = false;
        while (b.compound->getNumChildShapes() > 0)
            b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    }
    for (ColliderState* s : b.members)
        s->body = nullptr;
    for (ColliderState* s : colliders_)
        if (s && s->attached == &rb) s->attached = nullptr;
    b.members.clear();
    b.registered = false;
    ++bodiesEpoch_;
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), &b));
    structureDirty_ = true;
}

// ---- shapes ----

namespace {
enum ColliderKind { kBox, kSphere, kCapsule, kGround, kController, kOther };
int kindOf(const Collider& c) {
    if (dynamic_cast<const BoxCollider*>(&c)) return kBox;
    if (dynamic_cast<const SphereCollider*>(&c)) return kSphere;
    if (dynamic_cast<const CapsuleCollider*>(&c)) return kCapsule;
    if (dynamic_cast<const GroundCollider*>(&c)) return kGround;
    if (dynamic_cast<const CharacterController*>(&c)) return kController;
    return kOther;
}
}  // namespace

namespace {
// The fields a collider's shape is built from, with its world scale sc.
void fieldsSignature(const Collider& c, int kind, Vec3 sc, std::vector<float>& sig) {
    sig.assign({sc.x, sc.y, sc.z});
    switch (kind) {
        case kBox: {
            auto& box = static_cast<const BoxCollider&>(c);
            sig.insert(sig.end(), {1, box.center.x, box.center.y, box.center.z, box.size.x,
                                   box.size.y, box.size.z});
            break;
        }
        case kSphere: {
            auto& sp = static_cast<const SphereCollider&>(c);
            sig.insert(sig.end(), {2, sp.center.x, sp.center.y, sp.center.z, sp.radius});
            break;
        }
        case kCapsule: {
            auto& cap = static_cast<const CapsuleCollider&>(c);
            sig.insert(sig.end(), {3, cap.center.x, cap.center.y, cap.center.z, cap.radius,
                                   cap.height, float(int(cap.direction))});
            break;
        }
        case kGround: {
            auto& g = static_cast<const GroundCollider&>(c);
            sig.insert(sig.end(),
                       {4, g.center.x, g.center.y, g.center.z, float(int(g.kind)), float(g.columns),
                        float(g.rows), g.cellSize, float(g.heights.size())});
            if (g.kind == GroundCollider::Kind::HeightField)
                sig.insert(sig.end(), g.heights.begin(), g.heights.end());
            break;
        }
        case kController: {
            auto& cc = static_cast<const CharacterController&>(c);
            sig.insert(sig.end(), {5, cc.center.x, cc.center.y, cc.center.z, cc.radius, cc.height});
            break;
        }
        default:
            break;
    }
    sig.push_back(c.isTrigger ? 1.0f : 0.0f);
}
}  // namespace

void PhysicsWorld::signatureOf(const Collider& c, std::uint64_t stamp,
                               std::vector<float>& sig) const {
    ColliderState& s = *c.state_;
    if (s.kind < 0) s.kind = kindOf(c);
    if (stamp != s.scaleStamp) {
        s.scale = absScale(c.transform());
        s.scaleStamp = stamp;
    }
    fieldsSignature(c, s.kind, s.scale, sig);
}

void PhysicsWorld::rebuildShape(ColliderState& s) {
    const Collider& c = *s.owner;
    Vec3 sc = absScale(c.transform());
    float maxScale = std::max({sc.x, sc.y, sc.z});
    s.offset = btTransform::getIdentity();
    s.shape.reset();
    s.heightData.clear();
    s.plane = false;
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        Vec3 half = glm::max(glm::abs(box->size) * sc * 0.5f, Vec3(1e-4f));
        s.shape = std::make_unique<btBoxShape>(physics::toBt(half));
        s.offset.setOrigin(physics::toBt(box->center * c.transform().lossyScale()));
    } else if (auto* sp = dynamic_cast<const SphereCollider*>(&c)) {
        s.shape = std::make_unique<btSphereShape>(std::max(1e-4f, sp->radius * maxScale));
        s.offset.setOrigin(physics::toBt(sp->center * c.transform().lossyScale()));
    } else if (auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
        int axis = std::clamp(int(cap->direction), 0, 2);
        float along = sc[axis];
        float across = 0;
        for (int i = 0; i < 3; ++i)
            if (i != axis) across = std::max(across, sc[i]);
        float r = std::max(1e-4f, cap->radius * across);
        float straight = std::max(0.0f, cap->height * along - 2 * r);
        if (axis == 0)
            s.shape = std::make_unique<btCapsuleShapeX>(r, straight);
        else if (axis == 2)
            s.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
        else
            s.shape = std::make_unique<btCapsuleShape>(r, straight);
        s.offset.setOrigin(physics::toBt(cap->center * c.transform().lossyScale()));
    } else if (auto* g = dynamic_cast<const GroundCollider*>(&c)) {
        Vec3 centre = g->center * c.transform().lossyScale();
        bool field = g->kind == GroundCollider::Kind::HeightField;
        if (field && (g->columns < 2 || g->rows < 2 ||
                      g->heights.size() != std::size_t(g->columns) * std::size_t(g->rows))) {
            Log::warning("GroundCollider on " + c.gameObject().path() +
                         ": height field needs rows x columns heights (both at least 2); "
                         "using a flat plane");
            field = false;
        }
        if (!field) {
            // A wide slab rather than Bullet's plane shape: the plane keeps one contact
            // per child, so long compound bodies rock and sink into it.
            s.shape = std::make_unique<btBoxShape>(
                btVector3(kGroundHalfWidth, kGroundHalfDepth, kGroundHalfWidth));
            s.offset.setOrigin(physics::toBt(centre - Vec3(0, kGroundHalfDepth, 0)));
            s.plane = true;
        } else {
            s.heightData = g->heights;
            auto [lo, hi] = std::minmax_element(s.heightData.begin(), s.heightData.end());
            float minH = *lo, maxH = *hi;
            if (maxH - minH < 1e-3f) maxH = minH + 1e-3f;
            auto hf = std::make_unique<btHeightfieldTerrainShape>(
                g->columns, g->rows, s.heightData.data(), 1.0f, minH, maxH, 1, PHY_FLOAT, false);
            float cell = std::max(1e-3f, g->cellSize);
            hf->setLocalScaling(btVector3(cell * sc.x, sc.y, cell * sc.z));
            // Bullet centres the field on its box; our first sample sits at the origin.
            Vec3 mid{(g->columns - 1) * cell * 0.5f * sc.x, (minH + maxH) * 0.5f * sc.y,
                     (g->rows - 1) * cell * 0.5f * sc.z};
            s.offset.setOrigin(physics::toBt(centre + mid));
            s.shape = std::move(hf);
        }
    } else if (auto* cc = dynamic_cast<const CharacterController*>(&c)) {
        float r = std::max(1e-3f, cc->radius);
        s.shape = std::make_unique<btCapsuleShape>(r, std::max(0.0f, cc->height - 2 * r));
        s.offset.setOrigin(physics::toBt(cc->center));
    } else {
        s.shape = std::make_unique<btSphereShape>(1e-4f);
    }
    s.shape->setUserPointer(&s);
}

bool PhysicsWorld::hasMover(const ColliderState& s) const {
    if (s.attached) return true;
    if (s.kind < 0) s.kind = kindOf(*s.owner);
    return s.kind == kController;
}

void PhysicsWorld::makeStandalone(ColliderState& s) {
    if (s.object) {
        leaveTriggers(s);
        world_->removeCollisionObject(s.object.get());
    }
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape.get());
    s.object->setUserPointer(&s);
    s.object->setWorldTransform(shapePose(s));
    bool controller = dynamic_cast<const CharacterController*>(s.owner) != nullptr;
    if (s.owner->isTrigger && !controller) {
        s.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                    btCollisionObject::CF_STATIC_OBJECT);
        world_->addCollisionObject(s.object.get(), kTriggerGroup, 0);
        joinTriggers(s);
    } else if (controller) {
        s.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        s.object->setActivationState(DISABLE_DEACTIVATION);
        // Two characters never push each other through the simulation (their sweeps see
        // each other by themselves): a pair of them would only cost a contact manifold
        // per step, and a herd standing close makes thousands.
        world_->addCollisionObject(s.object.get(), btBroadphaseProxy::KinematicFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^
                                       btBroadphaseProxy::KinematicFilter);
    } else {
        s.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world_->addCollisionObject(s.object.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    // Bullet boxes a new object tightly, and once placed with its contact margin: the box
    // rays have always been tested against, which they keep while it stands still.
    world_->updateSingleAabb(s.object.get());
    s.lastPos = s.soundPos;
    s.lastRot = s.soundRot;
    s.posed = true;
}

void PhysicsWorld::dropStandalone(ColliderState& s) {
    if (!s.object) return;
    leaveTriggers(s);
    world_->removeCollisionObject(s.object.get());
    s.object.reset();
}

void PhysicsWorld::placeStandalone(ColliderState& s, bool force) {
    if (!s.object) return;
    placeStandalone(s, force, s.owner->transform().worldStamp());
}

void PhysicsWorld::placeStandalone(ColliderState& s, bool force, std::uint64_t stamp) {
    if (!s.object) return;
    if (!force && s.posed && stamp == s.placedStamp) return;
    s.placedStamp = stamp;
    if (!refreshPose(s, stamp)) return;
    Vec3 p = s.soundPos;
    Quat q = s.soundRot;
    if (!force && s.posed && p == s.lastPos && q == s.lastRot) return;
    const Vec3 motion = s.posed ? p - s.lastPos : Vec3(0);
    s.lastPos = p;
    s.lastRot = q;
    s.posed = true;
    s.object->setWorldTransform(physics::toBt(p, q) * s.offset);
    placeInBroadphase(*s.object, false, motion);
}

void PhysicsWorld::placeInBroadphase(btCollisionObject& o, bool fresh, Vec3 motion) {
    btBroadphaseProxy* proxy = o.getBroadphaseHandle();
    if (!proxy) return;
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    // Bullet keeps this margin around every box for its contact thresholds.
    const btVector3 contact(gContactBreakingThreshold, gContactBreakingThreshold,
                            gContactBreakingThreshold);
    lo -= contact;
    hi += contact;
    if (!fresh && proxy->m_aabbMin.x() <= lo.x() && proxy->m_aabbMin.y() <= lo.y() &&
        proxy->m_aabbMin.z() <= lo.z() && proxy->m_aabbMax.x() >= hi.x() &&
        proxy->m_aabbMax.y() >= hi.y() && proxy->m_aabbMax.z() >= hi.z())
        return;
    const btVector3 slack(kPlacementSlack, kPlacementSlack, kPlacementSlack);
    lo -= slack;
    hi += slack;
    // Ahead along the way it just moved the box reaches further: a far animal that moves a
    // metre at a time then needs a new box every other move or so, not every move.
    for (int i = 0; i < 3; ++i) {
        const float ahead =
            std::clamp(motion[i] * kPlacementLead, -kMaxPlacementLead, kMaxPlacementLead);
        if (ahead > 0)
            hi[i] += ahead;
        else if (ahead < 0)
            lo[i] += ahead;
    }
    ++placements_;
    broadphase_->setAabb(proxy, lo, hi, dispatcher_.get());
}

// ---- per-step sync ----

void PhysicsWorld::syncColliders() {
    compactColliders();
    planes_.clear();
    riding_.clear();
    // Most of an unchanged collider's check is waiting for its scattered state, object
    // and parents to arrive from memory: ask for them ahead, each from what an earlier ask
    // brought (the state far ahead; its collider, chain list and group nearer; the
    // transforms of its chain nearest), so no ask itself waits for memory.
    constexpr std::size_t kAhead = 4;
    // Only the awake list: parked colliders cost nothing here until a change to their
    // transforms wakes them. Parking adds gaps; a character whose scale changed wakes its
    // riders, which join the end and are looked at in this same pass. The list closes its
    // gaps as it goes (w: the next place to keep), while each state is at hand anyway.
    std::size_t w = 0;
    for (std::size_t i = 0; i < awake_.size(); ++i) {
        const std::size_t count = awake_.size();
        if (i + 3 * kAhead < count && awake_[i + 3 * kAhead]) {
            // The part of the state a check reads: from its start to its shape fields.
            const ColliderState* far = awake_[i + 3 * kAhead];
            const char* from = reinterpret_cast<const char*>(far);
            const char* to = reinterpret_cast<const char*>(&far->signature + 1);
            for (const char* line = from; line < to; line += 64)
                __builtin_prefetch(line);
            // States are not line-aligned: the last line may start past from + k * 64.
            __builtin_prefetch(to - 1);
        }
        if (i + 2 * kAhead < count && awake_[i + 2 * kAhead]) {
            const ColliderState* ahead = awake_[i + 2 * kAhead];
            __builtin_prefetch(ahead->owner);
            __builtin_prefetch(&ahead->owner->isTrigger);
            if (!ahead->chain.empty()) __builtin_prefetch(ahead->chain.data());
            if (ahead->group) __builtin_prefetch(ahead->group);
        }
        if (i + kAhead < count && awake_[i + kAhead]) {
            const ColliderState* ahead = awake_[i + kAhead];
            if (!ahead->chain.empty()) {
                __builtin_prefetch(ahead->chain.front());
                if (ahead->chain.size() > 1) __builtin_prefetch(ahead->chain[1]);
            }
            if (ahead->group) __builtin_prefetch(ahead->group->carrier);
        }
        ColliderState* s = awake_[i];
        if (!s) continue;
        // The one kept last was parked by its own check: its place is free again.
        if (w > 0 && !awake_[w - 1]) --w;
        if (w != i) {
            awake_[w] = s;
            awake_[i] = nullptr;
        }
        s->awakeIndex = w++;
        // Nothing below its character changed since the last sync: a rider kept its place
        // and layer, so it is as it was (its other fields are read again on wake-up or
        // Physics::syncTransforms, as a parked collider's are).
        if (RiderGroup* g = s->group;
            g && g->carrier->changedBelow_ == g->seenBelow && s->rideStamp != ~std::uint64_t(0) &&
            !s->unsound && bodiesEpoch_ == s->searchEpoch && g->scaleEpoch == s->groupScaleEpoch) {
            if (++s->quietSyncs >= kQuietSyncs) park(*s);
            continue;
        }
        ++visits_;
        Collider& c = *s->owner;
        if (s->kind < 0) s->kind = kindOf(c);
        // A character that carries riders is looked at whenever it may have moved (it wakes
        // when it does): its group's place and scale are brought up to date from here.
        if (s->kind == kController)
            if (RiderGroup* g = carriedBy(*s)) noteCarrier(*g);
        if (RiderGroup* g = s->group) {
            // Something below its character changed: the group's note of it is renewed.
            markDue(*g);
            // A rider that kept its place on its character: its pose is the group's, so
            // only its own fields can have changed.
            const std::uint64_t ride = c.transform().stampBelow(*g->carrier);
            if (ride != s->rideStamp) {
                g->membersMoved = true;
            } else if (!s->unsound && bodiesEpoch_ == s->searchEpoch &&
                       g->scaleEpoch == s->groupScaleEpoch) {
                // A layer changed since the group was built widens its mask.
                g->object->layers |= layerBit(c);
                fieldsSignature(c, s->kind, s->scale, sigScratch_);
                if (s->signature.equals(sigScratch_)) {
                    // Kept its place on the body for a while: parked until a part of
                    // the body between it and the character moves (a dead pose).
                    if (++s->quietSyncs >= kQuietSyncs) park(*s);
                    continue;
                }
            }
        }
        // The chain walk behind the stamp is most of an unchanged collider's cost: once.
        const std::uint64_t stamp = c.transform().worldStamp();
        const bool still = stamp == s->seenStamp;
        s->seenStamp = stamp;
        // An unsound placement or shape leaves everything as last built. A rider's
        // placement is its group's, checked there.
        if ((!s->group && !refreshPose(*s, stamp)) || s->unsound) {
            if (s->plane && s->object) planes_.push_back(s);
            continue;
        }
        signatureOf(c, stamp, sigScratch_);
        if (!soundFloats(sigScratch_)) {
            if (!s->unsound)
                Log::warning(c.gameObject().path() + ": " + c.typeName() +
                             " size or scale is not finite or absurdly large; physics keeps "
                             "its last sound shape.");
            s->unsound = true;
            s->checkedStamp = ~std::uint64_t(0);
            if (s->plane && s->object) planes_.push_back(s);
            continue;
        }
        // Nearest enabled Rigidbody on this object or above it.
        Rigidbody* attached = s->attached;
        if (stamp != s->searchStamp && bodiesEpoch_ == s->searchEpoch) {
            // Moved, but under the same ancestors and with the same bodies registered:
            // the nearest body is the one found before.
            std::size_t k = 0;
            const Transform* t = &c.transform();
            for (; t && k < s->chain.size() && s->chain[k] == t; t = t->parent())
                ++k;
            if (!t && k == s->chain.size()) s->searchStamp = stamp;
        }
        if (stamp != s->searchStamp || bodiesEpoch_ != s->searchEpoch) {
            s->chain.clear();
            for (const Transform* t = &c.transform(); t; t = t->parent())
                s->chain.push_back(t);
            attached = nullptr;
            s->carrier = nullptr;
            s->underBody = false;
            for (const Transform* t = &c.transform(); t && !s->underBody; t = t->parent())
                if (Rigidbody* rb = t->gameObject().getComponent<Rigidbody>();
                    rb && rb->state_->registered) {
                    s->underBody = true;
                    // A character is never a body's part, though a body may carry it.
                    if (s->kind != kController) attached = rb;
                }
            // Solid boxes, spheres and capsules below a character ride it.
            if (!attached && (s->kind == kBox || s->kind == kSphere || s->kind == kCapsule)) {
                for (const Transform* t = c.transform().parent(); t && !s->carrier; t = t->parent())
                    if (auto* cc = t->gameObject().getComponent<CharacterController>();
                        cc && cc->state_->registered)
                        s->carrier = t;
            }
            s->searchStamp = stamp;
            s->searchEpoch = bodiesEpoch_;
        }
        bool reshaped = !s->signature.equals(sigScratch_);
        const bool stood = !reshaped && s->posed && s->placedStamp == stamp;
        Rigidbody* compoundOf = (attached && !c.isTrigger) ? attached : nullptr;
        const Transform* ride = (!attached && !c.isTrigger) ? s->carrier : nullptr;
        const Transform* riding = s->group ? s->group->carrier : nullptr;
        if (reshaped || compoundOf != s->body || ride != riding) {
            // Out of its group before its shape can be freed.
            leaveGroup(*s);
            if (s->body) {
                // Detach from the old compound before its shape can be freed.
                BodyState& old = *s->body->state_;
                old.members.erase(std::remove(old.members.begin(), old.members.end(), s),
                                  old.members.end());
                rebuildBody(old);
                s->body = nullptr;
            }
            if (reshaped) {
                dropStandalone(*s);
                rebuildShape(*s);
                s->signature.assign(sigScratch_);
            }
            if (compoundOf) {
                BodyState& nb = *compoundOf->state_;
                auto at = std::lower_bound(nb.members.begin(), nb.members.end(), s,
                                           [](const ColliderState* a, const ColliderState* b) {
                                               return a->order < b->order;
                                           });
                nb.members.insert(at, s);
                nb.dirty = true;
                dropStandalone(*s);
            } else if (ride) {
                dropStandalone(*s);
                joinGroup(*s, ride);
            } else if (!s->object) {
                // Leaving a group: its own placement is checked again from here on.
                s->checkedStamp = ~std::uint64_t(0);
                if (!refreshPose(*s, stamp)) continue;
                makeStandalone(*s);
            }
            s->body = compoundOf;
        }
        s->attached = attached;
        if (s->group) {
            // Its scale was just worked out from the whole chain, at the group's scale.
            s->groupScaleEpoch = s->group->scaleEpoch;
            if (s->rideStamp != c.transform().stampBelow(*s->group->carrier))
                s->group->membersMoved = true;
        }
        placeStandalone(*s, false, stamp);
        if (s->plane && s->object) planes_.push_back(s);
        if (s->object && s->underBody) riding_.push_back(s);
        // A collider that stands alone and kept its place and shape for a while is parked;
        // parts of bodies and what a body carries, riders and planes never are. A character
        // places itself as it moves, so it counts as still only where the last sync saw it.
        const bool mover = s->kind == kController || c.isTrigger;
        const bool parkable = stood && (still || !mover) && s->object && !s->group && !s->body &&
                              !s->attached && !s->underBody && !s->plane && !s->unsound;
        if (!parkable)
            s->quietSyncs = 0;
        else if (++s->quietSyncs >= (mover ? kMoverQuietSyncs : kQuietSyncs))
            park(*s);
    }
    if (w > 0 && !awake_[w - 1]) --w;
    awake_.resize(w);
    awakeGaps_ = 0;
    for (RiderGroup* g : groupsDue_)
        if (!g->members.empty()) g->seenBelow = g->carrier->changedBelow_;
}

RiderGroup* PhysicsWorld::carriedBy(ColliderState& s) {
    if (s.carriesEpoch != groupsEpoch_) {
        s.carries = groupAt(&s.owner->transform());
        s.carriesEpoch = groupsEpoch_;
    }
    return s.carries;
}

void PhysicsWorld::markDue(RiderGroup& g) {
    if (g.due) return;
    g.due = true;
    groupsDue_.push_back(&g);
}

void PhysicsWorld::noteCarrier(RiderGroup& g) {
    markDue(g);
    if (g.members.empty()) return;
    const std::uint64_t stamp = g.carrier->worldStamp();
    if (stamp == g.carrierStamp) return;
    g.carrierStamp = stamp;
    const Vec3 sc = absScale(*g.carrier);
    if (sc != g.scale) {
        g.scale = sc;
        ++g.scaleEpoch;
        wakeGroup(g);
    }
}

void PhysicsWorld::rebuildBody(BodyState& b) {
    b.dirty = false;
    bool wasInWorld = b.inWorld;
    if (wasInWorld) world_->removeRigidBody(b.body.get());
    b.inWorld = false;
    while (b.compound->getNumChildShapes() > 0)
        b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    if (!b.owner) return;
    Vec3 ownerPos;
    Quat ownerRot;
    bodyPose(b, ownerPos, ownerRot);
    btTransform inv = physics::toBt(ownerPos, ownerRot).inverse();
    b.memberSignature.clear();
    std::vector<btTransform> locals;
    // Centre of mass: children weighted by the volume of their boxes.
    btVector3 weighted(0, 0, 0);
    btScalar total = 0;
    for (ColliderState* s : b.members) {
        if (!s->shape) continue;
        btTransform local = inv * shapePose(*s);
        locals.push_back(local);
        const btVector3& o = local.getOrigin();
        b.memberSignature.insert(b.memberSignature.end(),
                                 {float(o.x()), float(o.y()), float(o.z())});
        btVector3 lo, hi;
        s->shape->getAabb(local, lo, hi);
        btVector3 size = hi - lo;
        btScalar volume = std::max(btScalar(1e-6), size.x() * size.y() * size.z());
        if (!s->shape->isConvex()) volume = 1e-6;  // planes and fields weigh nothing
        weighted += o * volume;
        total += volume;
    }
    b.comShift = total > 0 ? weighted / total : btVector3(0, 0, 0);
    std::size_t i = 0;
    for (ColliderState* s : b.members) {
        if (!s->shape) continue;
        btTransform local = locals[i++];
        local.setOrigin(local.getOrigin() - b.comShift);
        b.compound->addChildShape(local, s->shape.get());
    }
    b.compound->recalculateLocalAabb();
    btTransform pose =
        physics::toBt(ownerPos, ownerRot) * btTransform(btQuaternion::getIdentity(), b.comShift);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    int flags = b.body->getCollisionFlags();
    if (b.members.empty())
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    else
        flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.body->setCollisionFlags(flags);
    b.body->setCollisionShape(b.compound.get());
    applySettings(b, true);
}

void PhysicsWorld::applySettings(BodyState& b, bool force) {
    Rigidbody& rb = *b.owner;
    btRigidBody& body = *b.body;
    std::uint32_t cons = std::uint32_t(rb.constraints);
    bool structural = force || rb.mass != b.mass || rb.isKinematic != b.kinematic ||
                      rb.useGravity != b.gravity || cons != b.constraints;
    if (structural) {
        if (b.inWorld) world_->removeRigidBody(&body);
        b.inWorld = false;
        float mass = std::max(1e-4f, rb.mass);
        int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (rb.isKinematic) {
            body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setMassProps(0, btVector3(0, 0, 0));
            body.setActivationState(DISABLE_DEACTIVATION);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        } else {
            body.setCollisionFlags(flags);
            btVector3 inertia(0, 0, 0);
            if (!b.members.empty()) b.compound->calculateLocalInertia(mass, inertia);
            body.setMassProps(mass, inertia);
            if (body.getActivationState() == DISABLE_DEACTIVATION)
                body.forceActivationState(ACTIVE_TAG);
        }
        body.updateInertiaTensor();
        auto axis = [&](RigidbodyConstraints f) {
            return hasFlags(rb.constraints, f) ? 0.0f : 1.0f;
        };
        body.setLinearFactor(btVector3(axis(RigidbodyConstraints::FreezePositionX),
                                       axis(RigidbodyConstraints::FreezePositionY),
                                       axis(RigidbodyConstraints::FreezePositionZ)));
        body.setAngularFactor(btVector3(axis(RigidbodyConstraints::FreezeRotationX),
                                        axis(RigidbodyConstraints::FreezeRotationY),
                                        axis(RigidbodyConstraints::FreezeRotationZ)));
        // Frozen axes also lose the motion they already had.
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
        body.setFlags(rb.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
        world_->addRigidBody(&body);
        b.inWorld = true;
        body.setGravity(rb.useGravity && !rb.isKinematic ? physics::toBt(gravity_)
                                                         : btVector3(0, 0, 0));
        body.activate(true);
        b.mass = rb.mass;
        b.kinematic = rb.isKinematic;
        b.gravity = rb.useGravity;
        b.constraints = cons;
    }
    if (force || rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
        // Our drag slows by 1 / (1 + drag * dt) per physics step; Bullet wants the
        // fraction lost per second.
        auto perSecond = [](float d) {
            return std::clamp(
                1.0f - std::pow(1.0f + kFixedStep * std::max(0.0f, d), -1.0f / kFixedStep), 0.0f,
                1.0f);
        };
        body.setDamping(perSecond(rb.drag), perSecond(rb.angularDrag));
        b.drag = rb.drag;
        b.angularDrag = rb.angularDrag;
    }
}

// ---- rider groups ----

void PhysicsWorld::joinGroup(ColliderState& s, const Transform* carrier) {
    RiderGroup* g = groupOf_.find(carrier);
    if (!g) {
        auto made = std::make_unique<RiderGroup>();
        made->carrier = carrier;
        made->compound = std::make_unique<btCompoundShape>(true, 0);
        made->object = std::make_unique<physics_detail::RiderObject>();
        made->object->carrier = carrier;
        made->object->setUserPointer(nullptr);
        made->object->setUserIndex(physics_detail::kRiderGroupTag);
        made->object->setCollisionShape(made->compound.get());
        made->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        g = made.get();
        groupOf_.at(carrier) = g;
        // From now on the character's transform notes every change below it.
        const_cast<Transform*>(carrier)->watchBelow_ = true;
        groups_.push_back(std::move(made));
        ++groupsEpoch_;
    }
    auto at = std::lower_bound(
        g->members.begin(), g->members.end(), &s,
        [](const ColliderState* a, const ColliderState* b) { return a->order < b->order; });
    g->members.insert(at, &s);
    g->dirty = true;
    markDue(*g);
    s.group = g;
    s.rideStamp = ~std::uint64_t(0);
}

void PhysicsWorld::leaveGroup(ColliderState& s) {
    RiderGroup* g = s.group;
    if (!g) return;
    s.group = nullptr;
    g->members.erase(std::remove(g->members.begin(), g->members.end(), &s), g->members.end());
    // Bullet must not see the shape again, even before the next sync.
    if (s.shape) g->compound->removeChildShape(s.shape.get());
    g->dirty = true;
    markDue(*g);
    if (g->members.empty() && g->inWorld) {
        world_->removeCollisionObject(g->object.get());
        g->inWorld = false;
    }
}

void PhysicsWorld::groupPose(RiderGroup& g, Vec3& p, Quat& q) {
    p = g.carrier->position();
    q = g.carrier->rotation();
    if (soundVector(p, kMaxCoordinate) && soundRotation(q)) {
        g.unsound = false;
        return;
    }
    // The character's own collider names it in the log; its riders just stay.
    g.unsound = true;
    p = g.pos;
    q = g.rot;
}

void PhysicsWorld::rebuildGroup(RiderGroup& g) {
    g.dirty = false;
    g.membersMoved = false;
    while (g.compound->getNumChildShapes() > 0)
        g.compound->removeChildShapeByIndex(g.compound->getNumChildShapes() - 1);
    Vec3 p;
    Quat q;
    groupPose(g, p, q);
    const btTransform inv = physics::toBt(p, q).inverse();
    g.object->layers = 0;
    for (ColliderState* m : g.members) {
        g.object->layers |= layerBit(*m->owner);
        m->rideStamp = m->owner->transform().stampBelow(*g.carrier);
        g.compound->addChildShape(inv * shapePose(*m), m->shape.get());
    }
    g.compound->recalculateLocalAabb();
    g.pos = p;
    g.rot = q;
    g.placedStamp = g.carrier->worldStamp();
    g.object->setWorldTransform(physics::toBt(p, q));
    if (!g.inWorld) {
        // Solid for falling bodies; characters and still things never pair with it in
        // the simulation (sweeps and queries find it by themselves).
        world_->addCollisionObject(g.object.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::DefaultFilter);
        // With its contact margin, as every placed object.
        world_->updateSingleAabb(g.object.get());
        g.inWorld = true;
    } else {
        // Its shape changed: a box around the shape as it is now, not the old one's.
        placeInBroadphase(*g.object, true);
    }
}

void PhysicsWorld::syncGroups() {
    bool emptied = false;
    // Only groups the sync found something to do for: a member came, went or moved on the
    // body, or the character was looked at (it may have moved).
    std::vector<RiderGroup*> due;
    due.swap(groupsDue_);
    for (RiderGroup* owned : due) {
        RiderGroup& g = *owned;
        g.due = false;
        if (g.members.empty()) {
            emptied = true;
            continue;
        }
        ++groupVisits_;
        if (g.dirty) {
            rebuildGroup(g);
            continue;
        }
        // Zones that moved on the body (a dead pose) update their child only.
        bool reshaped = false;
        btTransform inv;
        bool haveInv = false;
        Vec3 p = g.pos;
        Quat q = g.rot;
        const std::uint64_t stamp = g.carrier->worldStamp();
        const bool carried = stamp != g.placedStamp;
        if (carried) groupPose(g, p, q);
        const bool look = g.membersMoved;
        g.membersMoved = false;
        for (std::size_t i = 0; look && i < g.members.size(); ++i) {
            ColliderState* m = g.members[i];
            const std::uint64_t ride = m->owner->transform().stampBelow(*g.carrier);
            if (ride == m->rideStamp) continue;
            m->rideStamp = ride;
            if (!haveInv) {
                inv = physics::toBt(p, q).inverse();
                haveInv = true;
            }
            g.compound->updateChildTransform(int(i), inv * shapePose(*m), false);
            reshaped = true;
        }
        if (reshaped) g.compound->recalculateLocalAabb();
        if (!carried && !reshaped) continue;
        g.placedStamp = stamp;
        if (!reshaped && p == g.pos && q == g.rot) continue;
        const Vec3 motion = p - g.pos;
        g.pos = p;
        g.rot = q;
        g.object->setWorldTransform(physics::toBt(p, q));
        placeInBroadphase(*g.object, false, motion);
    }
    due.clear();
    if (groupsDue_.empty()) groupsDue_.swap(due);  // keeps the list's room for the next sync
    if (emptied) {
        for (auto& owned : groups_)
            if (owned->members.empty()) groupOf_.erase(owned->carrier);
        ++groupsEpoch_;
        std::erase_if(groups_, [](const std::unique_ptr<RiderGroup>& g) {
            return g->members.empty() && !g->inWorld;
        });
    }
}

void PhysicsWorld::syncBodies() {
    for (BodyState* b : bodies_) {
        Rigidbody& rb = *b->owner;
        Vec3 p;
        Quat q;
        bodyPose(*b, p, q);
        // Children that moved relative to the body change the compound.
        bool partsOnChildren =
            b->members.size() > 1 ||
            (b->members.size() == 1 && &b->members[0]->owner->gameObject() != &rb.gameObject());
        if (!b->dirty && partsOnChildren) {
            btTransform inv = physics::toBt(p, q).inverse();
            std::size_t i = 0;
            for (ColliderState* s : b->members) {
                if (!s->shape) continue;
                btVector3 o = (inv * shapePose(*s)).getOrigin();
                if (i + 2 >= b->memberSignature.size() || b->memberSignature[i] != float(o.x()) ||
                    b->memberSignature[i + 1] != float(o.y()) ||
                    b->memberSignature[i + 2] != float(o.z())) {
                    b->dirty = true;
                    break;
                }
                i += 3;
            }
        }
        if (b->dirty)
            rebuildBody(*b);
        else
            applySettings(*b, false);
        if (p != b->lastPos || q != b->lastRot) {
            btTransform pose =
                physics::toBt(p, q) * btTransform(btQuaternion::getIdentity(), b->comShift);
            b->body->setWorldTransform(pose);
            // A kinematic body keeps its old interpolation pose so Bullet derives its
            // velocity (and pushes what it meets); a dynamic one is teleported.
            if (!rb.isKinematic) b->body->setInterpolationWorldTransform(pose);
            b->body->activate(true);
            if (b->inWorld) {
                ++placements_;
                world_->updateSingleAabb(b->body.get());
            }
            b->lastPos = p;
            b->lastRot = q;
        }
    }
}

void PhysicsWorld::sync(bool force) {
    Application& app = Application::current();
    std::uint64_t frame = app.clock().frameCount;
    if (!force && !structureDirty_ && frame == syncedFrame_ && steps_ == syncedStep_) return;
    syncColliders();
    syncGroups();
    syncBodies();
    // After objects come and go, re-balance the broad phase now and for the next few
    // steps (Bullet moves still proxies into its fixed tree without balancing it): a
    // badly placed ground slab would make every ray walk most of the tree.
    if (structureDirty_) {
        rebalance();
        optimizeSteps_ = 3;
    }
    structureDirty_ = false;
    syncedFrame_ = frame;
    syncedStep_ = steps_;
}

void PhysicsWorld::rebalance() {
    // A full re-balance walks every proxy: while animals keep coming and going (a herd
    // spawning, the far edge of the map emptying) once every kRebalanceEvery steps is
    // enough, and the last one owed is made as soon as that much time has passed.
    if (rebalanced_ && steps_ < lastRebalance_ + kRebalanceEvery) {
        rebalanceOwed_ = true;
        return;
    }
    broadphase_->optimize();
    ++rebalances_;
    rebalanced_ = true;
    rebalanceOwed_ = false;
    lastRebalance_ = steps_;
}

void PhysicsWorld::writeBack() {
    for (BodyState* b : bodies_) {
        // A body frozen on every axis cannot move by itself: its Transform leads, as for
        // a kinematic one, so a parent that moved during the step is not undone.
        if (!b->inWorld || b->kinematic || b->members.empty() ||
            b->constraints == std::uint32_t(RigidbodyConstraints::FreezeAll))
            continue;
        if (!b->body->isActive()) {
            // Bullet boxed it before its last move; boxes of sleeping bodies are not
            // refreshed, so the one it sleeps in is made where it came to rest.
            if (b->wasActive) world_->updateSingleAabb(b->body.get());
            b->wasActive = false;
            continue;
        }
        b->wasActive = true;
        Transform& t = b->owner->transform();
        btTransform w =
            b->body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -b->comShift);
        t.setPositionAndRotation(physics::toVec(w.getOrigin()), physics::toQuat(w.getRotation()));
        b->lastPos = t.position();
        b->lastRot = t.rotation();
    }
}

void PhysicsWorld::onPhysicsStep(float dt) {
    sync(true);
    world_->stepSimulation(dt, 0);
    ++steps_;
    if (optimizeSteps_ > 0) {
        --optimizeSteps_;
        rebalance();
    } else if (rebalanceOwed_) {
        rebalance();
    }
    writeBack();
    // Triggers and controllers on moving bodies follow the pose just written; nothing
    // else can have moved during the step.
    for (ColliderState* s : riding_)
        if (s->registered) placeStandalone(*s, false);
    updateTriggers();
    syncedStep_ = steps_;
    syncedFrame_ = Application::current().clock().frameCount;
}

// ---- triggers ----

ColliderState* PhysicsWorld::colliderOf(const btCollisionObject* o, int childIndex) const {
    if (!o) return nullptr;
    if (auto* s = static_cast<ColliderState*>(o->getUserPointer())) return s;
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape && shape->isCompound()) {
        auto* comp = static_cast<const btCompoundShape*>(shape);
        if (comp->getNumChildShapes() == 1) childIndex = 0;
        if (childIndex >= 0 && childIndex < comp->getNumChildShapes())
            return static_cast<ColliderState*>(comp->getChildShape(childIndex)->getUserPointer());
    }
    return nullptr;
}

namespace {
struct TriggerContacts : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld* world = nullptr;
    const btCollisionObject* self = nullptr;
    // The trigger moves (a body's part or a character): anything may pair with it.
    bool selfMoves = false;
    // The body the trigger is a part of: its own compound never pairs with it.
    const btCollisionObject* ownBody = nullptr;
    std::vector<ColliderState*>* found = nullptr;
    // Turns away, before any narrow phase, what can never make a pair with the trigger.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self || o == ownBody) return false;
        if (selfMoves) return true;
        // A still trigger pairs only with what moves. Riders never move by themselves (a
        // collider under a body is part of the body, not a rider), so a still trigger
        // never pairs with a rider group; a standalone collider moves when it is a
        // character or a part of a body.
        if (o->getUserIndex() == physics_detail::kRiderGroupTag) return false;
        if (auto* s = static_cast<const ColliderState*>(o->getUserPointer()))
            return s->attached != nullptr || s->kind == kController;
        return true;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        if (cp.getDistance() > 0) return 0;
        bool selfFirst = w0->getCollisionObject() == self;
        const btCollisionObjectWrapper* other = selfFirst ? w1 : w0;
        int index = selfFirst ? i1 : i0;
        ColliderState* s = nullptr;
        if (other->getCollisionShape())
            s = static_cast<ColliderState*>(other->getCollisionShape()->getUserPointer());
        if (!s) s = world->colliderOf(other->getCollisionObject(), index);
        if (s) found->push_back(s);
        return 0;
    }
};
}  // namespace

void PhysicsWorld::updateTriggers() {
    // This step's pairs, gathered unsorted (the same pair may come from both its sides).
    std::vector<std::pair<PairKey, Pair>>& now = nowScratch_;
    now.clear();
    // Triggers resting between two of their tests that touched something last time.
    std::vector<std::uint64_t>& resting = restingScratch_;
    resting.clear();
    if (triggerGaps_ > 0) {
        std::erase(triggers_, nullptr);
        for (std::size_t i = 0; i < triggers_.size(); ++i)
            triggers_[i]->triggerIndex = i;
        triggerGaps_ = 0;
    }
    // Parked or not, every trigger is tested at its own rate. Most only rest, and the
    // rest is decided by fields of the state and the collider, scattered in memory: both
    // are asked for ahead (the collider once its state has come).
    constexpr std::size_t kAhead = 4;
    for (std::size_t i = 0; i < triggers_.size(); ++i) {
        if (i + 2 * kAhead < triggers_.size() && triggers_[i + 2 * kAhead])
            __builtin_prefetch(triggers_[i + 2 * kAhead]);
        if (i + kAhead < triggers_.size() && triggers_[i + kAhead]) {
            const Collider* ahead = triggers_[i + kAhead]->owner;
            __builtin_prefetch(&ahead->isTrigger);
            __builtin_prefetch(&ahead->triggerTestEvery);
        }
        ColliderState* s = triggers_[i];
        if (!s || !s->owner->isTrigger || !s->object) continue;
        // A trigger far from anything that matters is tested less often, on its own
        // step of the interval so a herd's zones spread over the steps.
        const int every = std::clamp(s->owner->triggerTestEvery, 1, kMaxTriggerTestEvery);
        if (every > 1 && (steps_ + s->order) % std::uint64_t(every) != 0) {
            if (s->pairs > 0) resting.push_back(s->order);
            continue;
        }
        std::vector<ColliderState*>& found = foundScratch_;
        found.clear();
        TriggerContacts cb;
        cb.world = this;
        cb.self = s->object.get();
        cb.selfMoves = hasMover(*s);
        cb.ownBody =
            s->attached && s->attached->state_->inWorld ? s->attached->state_->body.get() : nullptr;
        cb.found = &found;
        cb.m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
        cb.m_collisionFilterMask = btBroadphaseProxy::AllFilter;
        ++triggerTests_;
        world_->contactTest(s->object.get(), cb);
        // A collider touched at several points (or by several children) counts once.
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        for (ColliderState* o : found) {
            if (o == s || !o->registered) continue;
            // Parts of one body never trigger each other.
            if (s->attached && s->attached == o->attached) continue;
            if (!hasMover(*s) && !hasMover(*o)) continue;
            PairKey key =
                s->order < o->order ? PairKey{s->order, o->order} : PairKey{o->order, s->order};
            Collider* a = s->order < o->order ? s->owner : o->owner;
            Collider* b = s->order < o->order ? o->owner : s->owner;
            now.emplace_back(key, Pair{a, b});
        }
    }
    if (!resting.empty()) {
        // What a resting trigger touched stays touched until its next test (while both
        // sides are still there).
        std::sort(resting.begin(), resting.end());
        auto rests = [&](std::uint64_t order) {
            return std::binary_search(resting.begin(), resting.end(), order);
        };
        for (const auto& [key, pair] : pairs_) {
            const Collider* a = pair.a.get();
            const Collider* b = pair.b.get();
            if (!a || !b || !a->state_->registered || !b->state_->registered) continue;
            if (rests(key.first) || rests(key.second)) now.emplace_back(key, pair);
        }
    }
    // In key order, each pair once (as first found).
    const auto byKey = [](const std::pair<PairKey, Pair>& x, const std::pair<PairKey, Pair>& y) {
        return x.first < y.first;
    };
    std::stable_sort(now.begin(), now.end(), byKey);
    now.erase(std::unique(now.begin(), now.end(),
                          [](const std::pair<PairKey, Pair>& x, const std::pair<PairKey, Pair>& y) {
                              return x.first == y.first;
                          }),
              now.end());
    const auto holds = [&](const std::vector<std::pair<PairKey, Pair>>& set, const PairKey& key) {
        auto at =
            std::lower_bound(set.begin(), set.end(), std::pair<PairKey, Pair>{key, {}}, byKey);
        return at != set.end() && at->first == key;
    };
    // Kept between steps; taken out while in use, so a pass started from a callback
    // (none is expected) would only start a list of its own.
    std::vector<std::pair<Pair, Hook>> events;
    events.swap(eventsScratch_);
    events.clear();
    for (auto& [key, pair] : now)
        events.push_back({pair, holds(pairs_, key) ? Hook::Stay : Hook::Enter});
    for (auto& [key, pair] : pairs_)
        if (!holds(now, key)) events.push_back({pair, Hook::Exit});
    for (const auto& [key, pair] : pairs_)
        countPair(pair, -1);
    // The old list's room is kept for the next step's gathering.
    pairs_.swap(now);
    for (const auto& [key, pair] : pairs_)
        countPair(pair, +1);
    for (auto& [pair, hook] : events)
        deliver(pair, hook);
    events.clear();
    if (eventsScratch_.empty()) eventsScratch_.swap(events);
}

void PhysicsWorld::countPair(const Pair& pair, int delta) {
    if (Collider* a = pair.a.get()) a->state_->pairs += delta;
    if (Collider* b = pair.b.get()) b->state_->pairs += delta;
}

void PhysicsWorld::deliver(const Pair& pair, Hook hook) {
    Collider* a = pair.a.get();
    Collider* b = pair.b.get();
    if (!a || !b) return;
    deliverTo(*a, *b, hook);
    if ((a = pair.a.get()) && (b = pair.b.get())) deliverTo(*b, *a, hook);
}

void PhysicsWorld::deliverTo(Collider& self, Collider& other, Hook hook) {
    // Stay reaches every pair every step: the component lists are copied into lists kept
    // from one delivery to the next (one per nesting level, as a callback that destroys
    // something delivers its exits from inside this one), so an event allocates nothing.
    const HandleId otherId = handleOf(other);
    GameObject* targets[2] = {&self.gameObject(), nullptr};
    if (Rigidbody* rb = self.state_->attached; rb && &rb->gameObject() != targets[0])
        targets[1] = &rb->gameObject();
    const char* name = hook == Hook::Enter  ? "onTriggerEnter"
                       : hook == Hook::Stay ? "onTriggerStay"
                                            : "onTriggerExit";
    if (deliverDepth_ == deliverScratch_.size())
        deliverScratch_.push_back(std::make_unique<std::vector<HandleId>>());
    std::vector<HandleId>& comps = *deliverScratch_[deliverDepth_];
    ++deliverDepth_;
    struct Leave {
        std::size_t& depth;
        ~Leave() { --depth; }
    } leave{deliverDepth_};
    Application& app = Application::current();
    for (GameObject* o : targets) {
        if (!o) break;
        comps.clear();
        for (Component* c : o->components())
            comps.push_back(handleOf(*c));
        for (const HandleId id : comps) {
            auto* c = static_cast<Component*>(handles::resolve(id));
            auto* oc = static_cast<Collider*>(static_cast<Component*>(handles::resolve(otherId)));
            if (!c || !oc || !c->isActiveAndEnabled()) continue;
            app.guarded(*c, name, [&] {
                if (hook == Hook::Enter)
                    c->onTriggerEnter(*oc);
                else if (hook == Hook::Stay)
                    c->onTriggerStay(*oc);
                else
                    c->onTriggerExit(*oc);
            });
        }
    }
}

}  // namespace wh
