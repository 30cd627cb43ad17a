#include "runtime/navigation/NavigationWorld.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render.h"
#include "runtime/core/Application.h"
#include "runtime/navigation/ColliderGeometry.h"

namespace wh {

namespace {

Vec3 toVec(const float* v) {
    return {v[0], v[1], v[2]};
}

// An agent closer than this to the end of its path has arrived, metres; the
// crowd slows agents down near the end, so an exact zero is never reached.
constexpr float kArriveEpsilon = 0.05f;
// A Transform that moved more than this since the crowd last placed it was moved
// by someone else, metres.
constexpr float kTeleportEpsilon = 1e-3f;
// Destinations are looked up this far around the requested point, metres.
const Vec3 kDestinationReach{4.0f, 8.0f, 4.0f};
constexpr int kMaxQueryNodes = 4096;
constexpr int kMaxPathPolys = 512;

float lengthAlong(const float* points, int count, Vec3 from) {
    float total = 0;
    Vec3 prev = from;
    for (int i = 0; i < count; ++i) {
        Vec3 p = toVec(points + 3 * i);
        total += glm::length(p - prev);
        prev = p;
    }
    return total;
}

}  // namespace

NavigationWorld::NavigationWorld() : NavigationWorld(NavigationSettings{}) {}

NavigationWorld::NavigationWorld(NavigationSettings settings) : settings_(settings) {}

NavigationWorld::~NavigationWorld() {
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
}

NavigationWorld& NavigationWorld::current() {
    return Application::current().serviceOrCreate<NavigationWorld>();
}

void NavigationWorld::addGeometry(const NavGeometry& geometry) {
    extra_.append(geometry);
}

void NavigationWorld::clearGeometry() {
    extra_ = {};
}

NavGeometry NavigationWorld::collect() const {
    NavGeometry g = extra_;
    collectColliderGeometry(g);
    return g;
}

void NavigationWorld::ensureBuilt() {
    if (!built_) rebuild(true);
}

void NavigationWorld::rebuild(bool force) {
    ++version_;
    NavGeometry g = collect();
    bool first = !built_;
    built_ = true;
    if (!force && !first && g == baked_) return;
    baked_ = std::move(g);

    for (auto& ref : agents_)
        if (NavMeshAgent* a = ref.get()) a->slot_ = -1;
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    dtFreeNavMeshQuery(query_);
    query_ = nullptr;

    mesh_ = buildNavMesh(baked_, settings_.build);
    if (!mesh_) return;
    query_ = dtAllocNavMeshQuery();
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kMaxQueryNodes))) {
        Log::error("navigation query could not be created");
        dtFreeNavMeshQuery(query_);
        query_ = nullptr;
        mesh_.reset();
        return;
    }
    resetCrowd(std::max(capacity_, settings_.initialCapacity));
}

void NavigationWorld::resetCrowd(int capacity) {
    dtFreeCrowd(crowd_);
    crowd_ = dtAllocCrowd();
    capacity_ = std::max(capacity, 1);
    if (!crowd_ || !crowd_->init(capacity_, settings_.maxAgentRadius, mesh_.get())) {
        Log::error("navigation crowd could not be created");
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    // Index i holds the sampling of quality Low + i; init leaves all four alike.
    const unsigned char depth[3] = {1, 2, 3};
    const unsigned char divs[3] = {5, 7, 7};
    for (int i = 0; i < 3; ++i) {
        dtObstacleAvoidanceParams p = *crowd_->getObstacleAvoidanceParams(0);
        p.velBias = 0.5f;
        p.adaptiveDivs = divs[i];
        p.adaptiveRings = 2;
        p.adaptiveDepth = depth[i];
        crowd_->setObstacleAvoidanceParams(i, &p);
    }
    for (auto& ref : agents_) {
        NavMeshAgent* a = ref.get();
        if (!a) continue;
        a->slot_ = -1;
        if (seat(*a, a->updatePosition ? a->transform().position() : a->lastWritten_))
            requestTarget(*a);
    }
}

dtCrowdAgentParams NavigationWorld::paramsOf(const NavMeshAgent& agent) const {
    dtCrowdAgentParams p{};
    p.radius = std::clamp(agent.radius, 0.05f, settings_.maxAgentRadius);
    p.height = std::max(agent.height, 0.1f);
    p.maxAcceleration = std::max(agent.acceleration, 0.0f);
    p.maxSpeed = std::max(agent.speed, 0.0f);
    p.collisionQueryRange = p.radius * settings_.collisionRangeRadii;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_SEPARATION;
    const Vec3 d = agent.lastWritten_ - focus_;
    const float far = settings_.farAvoidanceDistance;
    const bool seen = !haveFocus_ || !(far > 0) || glm::dot(d, d) <= far * far;
    if (settings_.avoidance != AvoidanceQuality::None && seen) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        p.obstacleAvoidanceType = static_cast<unsigned char>(int(settings_.avoidance) - 1);
    }
    return p;
}

std::optional<NavigationWorld::Nearest> NavigationWorld::nearest(Vec3 p, Vec3 halfExtents) const {
    if (!query_) return std::nullopt;
    Nearest n;
    float pt[3];
    if (dtStatusFailed(query_->findNearestPoly(&p.x, &halfExtents.x, &filter_, &n.ref, pt)) ||
        n.ref == 0)
        return std::nullopt;
    n.point = toVec(pt);
    // Detour clamps the query box to the mesh bounds, so a box wholly outside the
    // mesh (say far below it) can still report a polygon: check the box here.
    Vec3 gap = glm::abs(n.point - p);
    if (gap.x > halfExtents.x || gap.y > halfExtents.y || gap.z > halfExtents.z)
        return std::nullopt;
    return n;
}

bool NavigationWorld::seat(NavMeshAgent& agent, Vec3 at) {
    ++version_;
    if (!crowd_) return false;
    float reach = std::max(1.0f, 2.0f * agent.radius);
    auto n = nearest(at, {reach, std::max(2.0f, agent.height), reach});
    if (!n) return false;
    dtCrowdAgentParams p = paramsOf(agent);
    int idx = crowd_->addAgent(&n->point.x, &p);
    if (idx < 0) {
        // Out of slots: a crowd twice the size seats everyone again, this agent too.
        resetCrowd(capacity_ * 2);
        return agent.slot_ >= 0;
    }
    agent.slot_ = idx;
    agent.lastWritten_ = n->point;
    if (agent.updatePosition) agent.transform().setPosition(n->point);
    return true;
}

void NavigationWorld::unseat(NavMeshAgent& agent) {
    ++version_;
    if (crowd_ && agent.slot_ >= 0) crowd_->removeAgent(agent.slot_);
    agent.slot_ = -1;
}

void NavigationWorld::requestTarget(NavMeshAgent& agent) {
    if (!crowd_ || agent.slot_ < 0 || !agent.hasPath_ || agent.stopped_ || agent.arrived_) return;
    if (auto n = nearest(agent.destination_, kDestinationReach))
        crowd_->requestMoveTarget(agent.slot_, n->ref, &n->point.x);
}

void NavigationWorld::add(NavMeshAgent& agent) {
    if (agent.registered_) return;
    agent.registered_ = true;
    agent.slot_ = -1;
    agent.lastWritten_ = agent.transform().position();
    agents_.push_back(Ref<NavMeshAgent>(agent));
    ensureBuilt();
    if (agent.slot_ < 0) seat(agent, agent.lastWritten_);
}

void NavigationWorld::remove(NavMeshAgent& agent) {
    if (!agent.registered_) return;
    unseat(agent);
    agent.registered_ = false;
    agent.hasPath_ = false;
    agent.arrived_ = false;
    HandleId id = agent.handle();
    std::erase_if(agents_, [&](const Ref<NavMeshAgent>& r) { return r.id() == id || !r; });
}

void NavigationWorld::syncBeforeStep(NavMeshAgent& agent) {
    if (!crowd_) return;
    if (agent.slot_ < 0) {
        if (seat(agent, agent.updatePosition ? agent.transform().position() : agent.lastWritten_))
            requestTarget(agent);
        return;
    }
    if (agent.updatePosition) {
        Vec3 p = agent.transform().position();
        if (glm::length(p - agent.lastWritten_) > kTeleportEpsilon) {
            unseat(agent);
            if (seat(agent, p)) requestTarget(agent);
            return;
        }
    }
    const dtCrowdAgent* ca = crowd_->getAgent(agent.slot_);
    dtCrowdAgentParams p = paramsOf(agent);
    const dtCrowdAgentParams& q = ca->params;
    if (p.radius != q.radius || p.height != q.height || p.maxAcceleration != q.maxAcceleration ||
        p.maxSpeed != q.maxSpeed || p.collisionQueryRange != q.collisionQueryRange ||
        p.updateFlags != q.updateFlags || p.obstacleAvoidanceType != q.obstacleAvoidanceType)
        crowd_->updateAgentParameters(agent.slot_, &p);
}

bool NavigationWorld::setDestination(NavMeshAgent& agent, Vec3 target) {
    ++version_;
    ensureBuilt();
    if (!agent.registered_) return false;
    syncBeforeStep(agent);
    if (agent.slot_ < 0) return false;
    auto n = nearest(target, kDestinationReach);
    if (!n) return false;
    // Re-issuing the same destination every frame must not restart the path search.
    if (agent.hasPath_ && glm::length(n->point - agent.destination_) < 0.01f) return true;
    agent.destination_ = n->point;
    agent.hasPath_ = true;
    agent.arrived_ = false;
    if (!agent.stopped_) crowd_->requestMoveTarget(agent.slot_, n->ref, &n->point.x);
    return true;
}

void NavigationWorld::setStopped(NavMeshAgent& agent, bool stopped) {
    ++version_;
    if (agent.stopped_ == stopped) return;
    agent.stopped_ = stopped;
    if (!crowd_ || agent.slot_ < 0) return;
    if (stopped)
        crowd_->resetMoveTarget(agent.slot_);
    else
        requestTarget(agent);
}

void NavigationWorld::resetPath(NavMeshAgent& agent) {
    ++version_;
    agent.hasPath_ = false;
    agent.arrived_ = false;
    if (crowd_ && agent.slot_ >= 0) crowd_->resetMoveTarget(agent.slot_);
}

bool NavigationWorld::warp(NavMeshAgent& agent, Vec3 position) {
    ++version_;
    ensureBuilt();
    if (!agent.registered_ || !crowd_) return false;
    float reach = std::max(1.0f, 2.0f * agent.radius);
    auto n = nearest(position, {reach, std::max(2.0f, agent.height), reach});
    if (!n) return false;
    unseat(agent);
    agent.hasPath_ = false;
    agent.arrived_ = false;
    return seat(agent, n->point);
}

const dtCrowdAgent* NavigationWorld::crowdAgent(const NavMeshAgent& agent) const {
    if (!crowd_ || agent.slot_ < 0) return nullptr;
    const dtCrowdAgent* ca = crowd_->getAgent(agent.slot_);
    return ca && ca->active ? ca : nullptr;
}

float NavigationWorld::remainingDistance(const NavMeshAgent& agent) const {
    if (!agent.hasPath_) return 0;
    const dtCrowdAgent* ca = crowdAgent(agent);
    if (!ca) return glm::length(agent.transform().position() - agent.destination_);
    if (agent.remainingVersion_ == version_) return agent.remaining_;
    agent.remaining_ = measureRemaining(agent, ca);
    agent.remainingVersion_ = version_;
    return agent.remaining_;
}

float NavigationWorld::measureRemaining(const NavMeshAgent& agent, const dtCrowdAgent* ca) const {
    Vec3 pos = toVec(ca->npos);
    if (agent.arrived_) return glm::length(pos - agent.destination_);
    float corners[kMaxPathPolys * 3];
    int ncorners = 0;
    if (ca->targetState == DT_CROWDAGENT_TARGET_VALID && ca->corridor.getPathCount() > 0) {
        query_->findStraightPath(ca->npos, ca->corridor.getTarget(), ca->corridor.getPath(),
                                 ca->corridor.getPathCount(), corners, nullptr, nullptr, &ncorners,
                                 kMaxPathPolys);
        return lengthAlong(corners, ncorners, pos) +
               glm::length(toVec(ca->corridor.getTarget()) - agent.destination_);
    }
    // Stopped or still searching: the corridor does not reach the destination, so
    // look the path up afresh.
    auto end = nearest(agent.destination_, kDestinationReach);
    dtPolyRef start = ca->corridor.getFirstPoly();
    if (!end || !start) return glm::length(pos - agent.destination_);
    dtPolyRef path[kMaxPathPolys];
    int npath = 0;
    query_->findPath(start, end->ref, ca->npos, &end->point.x, &filter_, path, &npath,
                     kMaxPathPolys);
    if (npath == 0) return glm::length(pos - agent.destination_);
    query_->findStraightPath(ca->npos, &end->point.x, path, npath, corners, nullptr, nullptr,
                             &ncorners, kMaxPathPolys);
    return lengthAlong(corners, ncorners, pos);
}

std::optional<NavMeshHit> NavigationWorld::samplePosition(Vec3 source, float maxDistance) {
    ensureBuilt();
    if (!(maxDistance >= 0)) return std::nullopt;
    auto n = nearest(source, Vec3(maxDistance));
    if (!n) return std::nullopt;
    float d = glm::length(n->point - source);
    if (d > maxDistance) return std::nullopt;
    return NavMeshHit{n->point, d};
}

void NavigationWorld::checkArrival(NavMeshAgent& agent) {
    if (!agent.hasPath_ || agent.stopped_ || agent.arrived_) return;
    const dtCrowdAgent* ca = crowdAgent(agent);
    if (!ca || ca->targetState != DT_CROWDAGENT_TARGET_VALID) return;
    Vec3 pos = toVec(ca->npos);
    float left;
    if (ca->ncorners == 0)
        left = glm::length(toVec(ca->targetPos) - pos);
    else if (ca->cornerFlags[ca->ncorners - 1] & DT_STRAIGHTPATH_END)
        left = lengthAlong(ca->cornerVerts, ca->ncorners, pos);
    else
        return;
    if (left <= std::max(agent.stoppingDistance, kArriveEpsilon)) {
        agent.arrived_ = true;
        crowd_->resetMoveTarget(agent.slot_);
    }
}

void NavigationWorld::syncAfterStep(NavMeshAgent& agent, float dt) {
    const dtCrowdAgent* ca = crowdAgent(agent);
    if (!ca) return;
    Vec3 pos = toVec(ca->npos);
    agent.lastWritten_ = pos;
    Transform& t = agent.transform();
    if (agent.updatePosition) t.setPosition(pos);
    if (agent.updateRotation) {
        Vec3 flat{ca->vel[0], 0, ca->vel[2]};
        // Below a slow walk the heading is noise from avoidance; keep the last one.
        if (glm::length(flat) > 0.05f) {
            Quat want = math::LookRotation(glm::normalize(flat));
            t.setRotation(math::RotateTowards(t.rotation(), want, agent.angularSpeed * dt));
        }
    }
    checkArrival(agent);
}

void NavigationWorld::step(float dt) {
    ++version_;
    ensureBuilt();
    haveFocus_ = false;
    if (const Camera* cam = Camera::main()) {
        focus_ = cam->transform().position();
        haveFocus_ = true;
    }
    std::erase_if(agents_, [](const Ref<NavMeshAgent>& r) { return !r; });
    if (!crowd_) return;
    // A crowd reset while seating (out of slots) re-seats everyone, so index by
    // position rather than holding iterators.
    for (std::size_t i = 0; i < agents_.size(); ++i)
        if (NavMeshAgent* a = agents_[i].get()) syncBeforeStep(*a);
    if (!crowd_ || dt <= 0) return;
    crowd_->update(dt, nullptr);
    for (std::size_t i = 0; i < agents_.size(); ++i)
        if (NavMeshAgent* a = agents_[i].get()) syncAfterStep(*a, dt);
}

void NavigationWorld::onSceneBuilt(SceneId) {
    rebuild(false);
}

void NavigationWorld::onUpdate(float dt) {
    step(dt);
}

}  // namespace wh
