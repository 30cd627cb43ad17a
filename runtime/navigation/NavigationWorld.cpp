#include "runtime/navigation/NavigationWorld.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render.h"
#include "runtime/core/Application.h"
#include "runtime/navigation/ColliderGeometry.h"
#include "runtime/navigation/NavBakeCache.h"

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
// Far groups at most; more would only make each far agent's step coarser.
constexpr int kMaxFarGroups = 16;
// Slots a far group starts with before doubling.
constexpr int kFarGroupCapacity = 64;
// Slots one crowd may grow to; far beyond any herd the game places.
constexpr int kMaxCrowdSlots = 1 << 20;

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
    for (Crowd& c : crowds_)
        dtFreeCrowd(c.crowd);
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

void NavigationWorld::setSceneCellSize(float metres) {
    if (!std::isfinite(metres) || metres < 0.1f || metres > 4.0f) {
        Log::warning("navigation bake cell size " + std::to_string(metres) +
                     " m is outside 0.1..4 m; keeping the scene's cell size");
        return;
    }
    Application* app = Application::currentOrNull();
    if (!app) return;
    sceneCellSize_[app->activeScene().id] = metres;
}

NavBuildSettings NavigationWorld::bakeSettings() const {
    NavBuildSettings s = settings_.build;
    Application* app = Application::currentOrNull();
    if (!app) return s;
    auto it = sceneCellSize_.find(app->activeScene().id);
    if (it != sceneCellSize_.end()) s.cellSize = it->second;
    return s;
}

void NavigationWorld::ensureBuilt() {
    if (!built_) rebuild(true);
}

void NavigationWorld::rebuild(bool force) {
    // Scenes that are gone take their cell size with them.
    if (Application* app = Application::currentOrNull()) {
        const std::vector<SceneInfo> loaded = app->loadedScenes();
        std::erase_if(sceneCellSize_, [&](const auto& entry) {
            return std::none_of(loaded.begin(), loaded.end(),
                                [&](const SceneInfo& s) { return s.id == entry.first; });
        });
    }
    NavGeometry g = collect();
    const NavBuildSettings bs = bakeSettings();
    bool first = !built_;
    built_ = true;
    if (!force && !first && g == baked_ && bs == bakedSettings_) return;
    baked_ = std::move(g);
    bakedSettings_ = bs;

    for (auto& ref : agents_)
        if (NavMeshAgent* a = ref.get()) {
            a->slot_ = -1;
            touch(*a);
        }
    for (Crowd& c : crowds_)
        dtFreeCrowd(c.crowd);
    std::vector<Crowd> old = std::move(crowds_);
    crowds_.clear();
    dtFreeNavMeshQuery(query_);
    query_ = nullptr;

    mesh_ = NavBakeCache::bakeOrReuse(baked_, bakedSettings_);
    if (!mesh_) return;
    query_ = dtAllocNavMeshQuery();
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kMaxQueryNodes))) {
        Log::error("navigation query could not be created");
        dtFreeNavMeshQuery(query_);
        query_ = nullptr;
        mesh_.reset();
        return;
    }
    // Crowds come back as large as they had grown, so a big herd is not seated twice.
    const int groups = std::clamp(settings_.farUpdateInterval, 1, kMaxFarGroups);
    crowds_.resize(std::size_t(groups) + 1);
    for (std::size_t i = 0; i < crowds_.size(); ++i) {
        const int grown = i < old.size() ? old[i].capacity : 0;
        const int base = i == 0 ? settings_.initialCapacity : kFarGroupCapacity;
        if (!makeCrowd(int(i), std::max(grown, base))) {
            for (Crowd& c : crowds_)
                dtFreeCrowd(c.crowd);
            crowds_.clear();
            return;
        }
        crowds_[i].steps = i < old.size() ? old[i].steps : 0;
    }
    for (auto& ref : agents_) {
        NavMeshAgent* a = ref.get();
        if (!a) continue;
        // The mesh moved under the last destination: it must be looked up again.
        a->lastTarget_ = Vec3(std::numeric_limits<float>::quiet_NaN());
        if (seat(*a, a->updatePosition ? a->transform().position() : a->lastWritten_))
            requestTarget(*a);
    }
}

bool NavigationWorld::makeCrowd(int index, int capacity) {
    Crowd& c = crowds_[std::size_t(index)];
    dtFreeCrowd(c.crowd);
    c.crowd = dtAllocCrowd();
    c.capacity = std::max(capacity, 1);
    if (!c.crowd || !c.crowd->init(c.capacity, settings_.maxAgentRadius, mesh_.get())) {
        Log::error("navigation crowd could not be created");
        dtFreeCrowd(c.crowd);
        c.crowd = nullptr;
        return false;
    }
    const std::size_t slots = std::size_t(c.capacity);
    c.parked.assign(slots, 0);
    c.wasParked.assign(slots, 0);
    c.woken.assign(slots, 0);
    c.parkedSlots.clear();
    // Index i holds the sampling of quality Low + i; init leaves all four alike.
    const unsigned char depth[3] = {1, 2, 3};
    const unsigned char divs[3] = {5, 7, 7};
    for (int i = 0; i < 3; ++i) {
        dtObstacleAvoidanceParams p = *c.crowd->getObstacleAvoidanceParams(0);
        p.velBias = 0.5f;
        p.adaptiveDivs = divs[i];
        p.adaptiveRings = 2;
        p.adaptiveDepth = depth[i];
        c.crowd->setObstacleAvoidanceParams(i, &p);
    }
    return true;
}

void NavigationWorld::resetCrowd(int index, int capacity) {
    if (!makeCrowd(index, capacity)) {
        // Without this crowd its agents stay unseated and are retried each frame.
        for (auto& ref : agents_)
            if (NavMeshAgent* a = ref.get(); a && a->crowd_ == index) a->slot_ = -1;
        return;
    }
    for (auto& ref : agents_) {
        NavMeshAgent* a = ref.get();
        if (!a || a->crowd_ != index) continue;
        a->slot_ = -1;
        if (seat(*a, a->updatePosition ? a->transform().position() : a->lastWritten_))
            requestTarget(*a);
    }
}

dtCrowd* NavigationWorld::crowdOf(const NavMeshAgent& agent) const {
    if (agent.crowd_ < 0 || std::size_t(agent.crowd_) >= crowds_.size()) return nullptr;
    return crowds_[std::size_t(agent.crowd_)].crowd;
}

std::uint64_t NavigationWorld::stepsOf(const NavMeshAgent& agent) const {
    if (agent.slot_ < 0 || !crowdOf(agent)) return 0;
    return crowds_[std::size_t(agent.crowd_)].steps;
}

void NavigationWorld::touch(NavMeshAgent& agent) {
    agent.pathStamp_ = ++stamp_;
}

bool NavigationWorld::farAt(const NavMeshAgent& agent, Vec3 at) const {
    const float far = settings_.farAvoidanceDistance;
    if (!haveFocus_ || !(far > 0) || crowds_.size() < 2) return false;
    const Vec3 d = at - focus_;
    const float d2 = glm::dot(d, d);
    if (agent.crowd_ > 0) {
        const float back = std::max(far - std::max(settings_.farBandMargin, 0.0f), 0.0f);
        return d2 > back * back;
    }
    return d2 > far * far;
}

int NavigationWorld::bandFor(const NavMeshAgent& agent, Vec3 at) {
    if (!farAt(agent, at)) return 0;
    const int groups = int(crowds_.size()) - 1;
    // A far agent keeps its group; a newly far one is dealt the next.
    if (agent.crowd_ > 0 && agent.crowd_ <= groups) return agent.crowd_;
    return 1 + (nextFarGroup_++ % groups);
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
    // Only the near crowd samples velocities: far agents merely push apart.
    if (agent.crowd_ == 0) {
        const AvoidanceQuality q = qualityAt(agent.lastWritten_);
        if (q != AvoidanceQuality::None) {
            p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
            p.obstacleAvoidanceType = static_cast<unsigned char>(int(q) - 1);
        }
    }
    return p;
}

AvoidanceQuality NavigationWorld::qualityAt(Vec3 at) const {
    const AvoidanceQuality near = settings_.avoidance;
    const AvoidanceQuality mid = std::min(near, settings_.midAvoidance);
    const float reach = settings_.midAvoidanceDistance;
    if (mid == near || !haveFocus_ || !(reach > 0)) return near;
    const Vec3 d = at - focus_;
    return glm::dot(d, d) > reach * reach ? mid : near;
}

AvoidanceQuality NavigationWorld::bandAvoidance(const NavMeshAgent& agent) const {
    if (agent.slot_ < 0 || agent.crowd_ != 0 || !crowdAgent(agent)) return AvoidanceQuality::None;
    return qualityAt(agent.lastWritten_);
}

bool NavigationWorld::sampledLastStep(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ca = crowdAgent(agent);
    return ca && (ca->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0;
}

namespace {

// Standing with nowhere to go: the crowd neither steers nor samples such an agent
// into motion unless something else moves.
bool standsStill(const dtCrowdAgent& a) {
    return a.targetState == DT_CROWDAGENT_TARGET_NONE && a.vel[0] == 0 && a.vel[1] == 0 &&
           a.vel[2] == 0 && a.dvel[0] == 0 && a.dvel[1] == 0 && a.dvel[2] == 0;
}

}  // namespace

bool NavigationWorld::needsSampling(dtCrowd& crowd, const dtCrowdAgent& ca) const {
    const bool still = standsStill(ca);
    // Nothing around but maybe walls: a walking agent still keeps off them.
    if (ca.nneis == 0) return !still && ca.boundary.getSegmentCount() > 0;
    if (!still) return true;
    // Standing among agents that stand too: sampling would pick standing again.
    const int slots = crowd.getAgentCount();
    for (int j = 0; j < ca.nneis; ++j) {
        const int idx = ca.neis[j].idx;
        if (idx < 0 || idx >= slots) return true;
        const dtCrowdAgent* n = crowd.getAgent(idx);
        if (n && n->active && !standsStill(*n)) return true;
    }
    return false;
}

namespace {

// True when a and b overlap on the ground (the crowd would push them apart).
bool touching(const dtCrowdAgent& a, const dtCrowdAgent& b) {
    const float dx = a.npos[0] - b.npos[0], dz = a.npos[2] - b.npos[2];
    const float r = a.params.radius + b.params.radius;
    return dx * dx + dz * dz < r * r;
}

}  // namespace

bool NavigationWorld::parkedLastStep(const NavMeshAgent& agent) const {
    if (!crowdAgent(agent)) return false;
    const Crowd& c = crowds_[std::size_t(agent.crowd_)];
    const std::size_t s = std::size_t(agent.slot_);
    // While a step is prepared the last one's marks sit in wasParked.
    const std::vector<std::uint8_t>& last = c.stepsNow ? c.wasParked : c.parked;
    return s < last.size() && last[s] != 0;
}

void NavigationWorld::park(NavMeshAgent& agent, dtCrowd& crowd, dtCrowdAgent& ca) {
    Crowd& c = crowds_[std::size_t(agent.crowd_)];
    const std::size_t s = std::size_t(agent.slot_);
    if (!c.stepsNow || s >= c.parked.size() || c.woken[s]) return;
    if (ca.state != DT_CROWDAGENT_STATE_WALKING || !standsStill(ca)) return;
    // A new seat or path is looked at by the crowd at least once.
    if (agent.pathStamp_ > c.stamp) return;
    // Near the camera every agent gets the crowd's full attention.
    if (agent.crowd_ == 0) {
        const float mid = settings_.midAvoidanceDistance;
        const Vec3 d = agent.lastWritten_ - focus_;
        if (!haveFocus_ || !(mid > 0) || glm::dot(d, d) <= mid * mid) return;
    }
    // Its neighbours are the crowd's own unless it sat out the last step too; then
    // anyone coming close has woken it.
    if (!c.wasParked[s]) {
        const int slots = crowd.getAgentCount();
        for (int j = 0; j < ca.nneis; ++j) {
            const int idx = ca.neis[j].idx;
            if (idx < 0 || idx >= slots) return;
            const dtCrowdAgent* n = crowd.getAgent(idx);
            if (n && n->active && (!standsStill(*n) || touching(ca, *n))) return;
        }
    }
    ca.state = DT_CROWDAGENT_STATE_INVALID;
    c.parked[s] = 1;
    c.parkedSlots.push_back(agent.slot_);
}

void NavigationWorld::wakeAround(const NavMeshAgent& agent, dtCrowd& crowd,
                                 const dtCrowdAgent& ca) {
    Crowd& c = crowds_[std::size_t(agent.crowd_)];
    const std::size_t s = std::size_t(agent.slot_);
    if (s >= c.parked.size() || c.parked[s]) return;
    const int slots = crowd.getAgentCount();
    bool stirs = !standsStill(ca);
    for (int j = 0; j < ca.nneis && !stirs; ++j) {
        const int idx = ca.neis[j].idx;
        if (idx >= 0 && idx < slots) stirs = touching(ca, *crowd.getAgent(idx));
    }
    if (!stirs) return;
    for (int j = 0; j < ca.nneis; ++j) {
        const int idx = ca.neis[j].idx;
        if (idx >= 0 && std::size_t(idx) < c.woken.size()) c.woken[std::size_t(idx)] = 1;
    }
}

void NavigationWorld::place(NavMeshAgent& agent, Vec3 position) {
    Transform& t = agent.transform();
    // Unchanged and untouched since the crowd's last write: writing again would only
    // make the Transform look moved to everything that watches its stamp.
    const bool same = position == agent.lastWritten_ && agent.writtenStamp_ != 0 &&
                      t.worldStamp() == agent.writtenStamp_;
    agent.lastWritten_ = position;
    if (!agent.updatePosition) {
        agent.writtenStamp_ = 0;
        return;
    }
    if (!same) t.setPosition(position);
    agent.writtenStamp_ = t.worldStamp();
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
    touch(agent);
    if (crowds_.empty()) return false;
    float reach = std::max(1.0f, 2.0f * agent.radius);
    auto n = nearest(at, {reach, std::max(2.0f, agent.height), reach});
    if (!n) return false;
    agent.crowd_ = bandFor(agent, n->point);
    Crowd& c = crowds_[std::size_t(agent.crowd_)];
    if (!c.crowd) return false;
    agent.lastWritten_ = n->point;
    dtCrowdAgentParams p = paramsOf(agent);
    int idx = c.crowd->addAgent(&n->point.x, &p);
    if (idx < 0) {
        if (c.capacity >= kMaxCrowdSlots) {
            Log::error("navigation crowd is full at " + std::to_string(c.capacity) + " agents; " +
                       agent.gameObject().path() + " stays off the mesh");
            return false;
        }
        // Out of slots: a crowd twice the size seats its agents again, this one too.
        resetCrowd(agent.crowd_, std::min(c.capacity * 2, kMaxCrowdSlots));
        return agent.slot_ >= 0;
    }
    agent.slot_ = idx;
    agent.writtenStamp_ = 0;
    place(agent, n->point);
    return true;
}

bool NavigationWorld::reseatInPlace(NavMeshAgent& agent, Vec3 at) {
    dtCrowd* c = crowdOf(agent);
    if (!c || agent.slot_ < 0) return false;
    const float reach = std::max(1.0f, 2.0f * agent.radius);
    auto n = nearest(at, {reach, std::max(2.0f, agent.height), reach});
    if (!n || farAt(agent, n->point) != (agent.crowd_ > 0)) return false;
    touch(agent);
    dtCrowdAgent* ca = c->getEditableAgent(agent.slot_);
    agent.lastWritten_ = n->point;
    ca->params = paramsOf(agent);
    // Everything a fresh seat starts with: standing, no neighbours, no walls, no target.
    ca->corridor.reset(n->ref, &n->point.x);
    ca->boundary.reset();
    ca->partial = false;
    ca->topologyOptTime = 0;
    ca->targetReplanTime = 0;
    ca->nneis = 0;
    ca->ncorners = 0;
    dtVset(ca->dvel, 0, 0, 0);
    dtVset(ca->nvel, 0, 0, 0);
    dtVset(ca->vel, 0, 0, 0);
    dtVcopy(ca->npos, &n->point.x);
    ca->desiredSpeed = 0;
    ca->state = DT_CROWDAGENT_STATE_WALKING;
    ca->targetState = DT_CROWDAGENT_TARGET_NONE;
    ca->targetRef = 0;
    ca->targetReplan = false;
    agent.writtenStamp_ = 0;
    place(agent, n->point);
    return true;
}

void NavigationWorld::unseat(NavMeshAgent& agent) {
    touch(agent);
    if (dtCrowd* c = crowdOf(agent); c && agent.slot_ >= 0) c->removeAgent(agent.slot_);
    agent.slot_ = -1;
}

void NavigationWorld::requestTarget(NavMeshAgent& agent) {
    dtCrowd* c = crowdOf(agent);
    if (!c || agent.slot_ < 0 || !agent.hasPath_ || agent.stopped_ || agent.arrived_) return;
    if (auto n = nearest(agent.destination_, kDestinationReach))
        c->requestMoveTarget(agent.slot_, n->ref, &n->point.x);
}

void NavigationWorld::add(NavMeshAgent& agent) {
    if (agent.registered_) return;
    agent.registered_ = true;
    agent.slot_ = -1;
    agent.crowd_ = 0;
    agent.lastWritten_ = agent.transform().position();
    agent.lastTarget_ = Vec3(std::numeric_limits<float>::quiet_NaN());
    agent.listIndex_ = agents_.size();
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
    // The agent knows its place; the last one takes it, so leaving costs no search.
    std::size_t i = agent.listIndex_;
    if (i >= agents_.size() || agents_[i].id() != agent.handle()) {
        HandleId id = agent.handle();
        auto it = std::find_if(agents_.begin(), agents_.end(),
                               [&](const Ref<NavMeshAgent>& r) { return r.id() == id; });
        if (it == agents_.end()) return;
        i = std::size_t(it - agents_.begin());
    }
    if (i + 1 != agents_.size()) {
        agents_[i] = agents_.back();
        if (NavMeshAgent* moved = agents_[i].get()) moved->listIndex_ = i;
    }
    agents_.pop_back();
}

void NavigationWorld::syncBeforeStep(NavMeshAgent& agent, bool forStep) {
    if (crowds_.empty()) return;
    if (agent.slot_ < 0) {
        if (seat(agent, agent.updatePosition ? agent.transform().position() : agent.lastWritten_))
            requestTarget(agent);
        return;
    }
    // A far group sitting this frame out looks at its agents' Transforms and settings on
    // the frame it steps; only the band is watched every frame (it needs neither).
    if (forStep && agent.crowd_ > 0 && std::size_t(agent.crowd_) < crowds_.size() &&
        !crowds_[std::size_t(agent.crowd_)].stepsNow && farAt(agent, agent.lastWritten_))
        return;
    // A Transform with the stamp the crowd left has not been moved by anyone else.
    if (agent.updatePosition &&
        (agent.writtenStamp_ == 0 || agent.transform().worldStamp() != agent.writtenStamp_)) {
        Vec3 p = agent.transform().position();
        if (glm::length(p - agent.lastWritten_) > kTeleportEpsilon) {
            if (reseatInPlace(agent, p)) {
                requestTarget(agent);
                return;
            }
            unseat(agent);
            if (seat(agent, p)) requestTarget(agent);
            return;
        }
    }
    if (farAt(agent, agent.lastWritten_) != (agent.crowd_ > 0)) {
        // Across the band: re-seated where it stands in the other crowd.
        const Vec3 at = agent.lastWritten_;
        unseat(agent);
        if (seat(agent, at)) requestTarget(agent);
        return;
    }
    dtCrowd* c = crowdOf(agent);
    dtCrowdAgent* ca = c->getEditableAgent(agent.slot_);
    dtCrowdAgentParams p = paramsOf(agent);
    dtCrowdAgentParams& q = ca->params;
    if (p.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) {
        if (forStep) {
            // A fresh seat or path has no neighbours from a step yet: sample to be safe.
            const bool fresh = agent.pathStamp_ > crowds_[std::size_t(agent.crowd_)].stamp;
            if (!fresh && !needsSampling(*c, *ca)) p.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
        } else {
            // Between steps the decision of the last one stands.
            p.updateFlags =
                static_cast<unsigned char>((p.updateFlags & ~DT_CROWD_OBSTACLE_AVOIDANCE) |
                                           (q.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE));
        }
    }
    // Settings and band changes only swap the parameters: the seat, speed and path stay.
    if (p.radius != q.radius || p.height != q.height || p.maxAcceleration != q.maxAcceleration ||
        p.maxSpeed != q.maxSpeed || p.collisionQueryRange != q.collisionQueryRange ||
        p.pathOptimizationRange != q.pathOptimizationRange || p.updateFlags != q.updateFlags ||
        p.obstacleAvoidanceType != q.obstacleAvoidanceType)
        q = p;
    if (forStep) park(agent, *c, *ca);
}

bool NavigationWorld::setDestination(NavMeshAgent& agent, Vec3 target) {
    // The same destination again (AI re-issues it every think) needs no query at all.
    if (agent.registered_ && agent.slot_ >= 0 && agent.hasPath_ && target == agent.lastTarget_)
        return true;
    ensureBuilt();
    if (!agent.registered_) return false;
    syncBeforeStep(agent);
    if (agent.slot_ < 0) return false;
    auto n = nearest(target, kDestinationReach);
    if (!n) return false;
    agent.lastTarget_ = target;
    // Re-issuing the same destination every frame must not restart the path search.
    if (agent.hasPath_ && glm::length(n->point - agent.destination_) < 0.01f) return true;
    touch(agent);
    agent.destination_ = n->point;
    agent.hasPath_ = true;
    agent.arrived_ = false;
    if (!agent.stopped_) crowdOf(agent)->requestMoveTarget(agent.slot_, n->ref, &n->point.x);
    return true;
}

void NavigationWorld::setStopped(NavMeshAgent& agent, bool stopped) {
    if (agent.stopped_ == stopped) return;
    touch(agent);
    agent.stopped_ = stopped;
    dtCrowd* c = crowdOf(agent);
    if (!c || agent.slot_ < 0) return;
    if (stopped)
        c->resetMoveTarget(agent.slot_);
    else
        requestTarget(agent);
}

void NavigationWorld::resetPath(NavMeshAgent& agent) {
    touch(agent);
    agent.hasPath_ = false;
    agent.arrived_ = false;
    if (dtCrowd* c = crowdOf(agent); c && agent.slot_ >= 0) c->resetMoveTarget(agent.slot_);
}

bool NavigationWorld::warp(NavMeshAgent& agent, Vec3 position) {
    ensureBuilt();
    if (!agent.registered_ || crowds_.empty()) return false;
    float reach = std::max(1.0f, 2.0f * agent.radius);
    auto n = nearest(position, {reach, std::max(2.0f, agent.height), reach});
    if (!n) return false;
    unseat(agent);
    agent.hasPath_ = false;
    agent.arrived_ = false;
    return seat(agent, n->point);
}

const dtCrowdAgent* NavigationWorld::crowdAgent(const NavMeshAgent& agent) const {
    dtCrowd* c = crowdOf(agent);
    if (!c || agent.slot_ < 0) return nullptr;
    const dtCrowdAgent* ca = c->getAgent(agent.slot_);
    return ca && ca->active ? ca : nullptr;
}

float NavigationWorld::remainingDistance(const NavMeshAgent& agent) const {
    if (!agent.hasPath_) return 0;
    const dtCrowdAgent* ca = crowdAgent(agent);
    if (!ca) return glm::length(agent.transform().position() - agent.destination_);
    // Both stamps only grow, so their sum changes whenever either does.
    const std::uint64_t key = agent.pathStamp_ + crowds_[std::size_t(agent.crowd_)].stamp;
    if (agent.remainingVersion_ == key) return agent.remaining_;
    agent.remaining_ = measureRemaining(agent, ca);
    agent.remainingVersion_ = key;
    return agent.remaining_;
}

float NavigationWorld::measureRemaining(const NavMeshAgent& agent, const dtCrowdAgent* ca) const {
    ++remainingSearches_;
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
        touch(agent);
        agent.arrived_ = true;
        crowdOf(agent)->resetMoveTarget(agent.slot_);
    }
}

void NavigationWorld::syncAfterStep(NavMeshAgent& agent, float dt) {
    const dtCrowdAgent* ca = crowdAgent(agent);
    if (!ca) return;
    place(agent, toVec(ca->npos));
    if (dtCrowd* c = crowdOf(agent)) wakeAround(agent, *c, *ca);
    if (agent.updateRotation) {
        Vec3 flat{ca->vel[0], 0, ca->vel[2]};
        // Below a slow walk the heading is noise from avoidance; keep the last one.
        if (glm::length(flat) > 0.05f) {
            Transform& t = agent.transform();
            Quat want = math::LookRotation(glm::normalize(flat));
            t.setRotation(math::RotateTowards(t.rotation(), want, agent.angularSpeed * dt));
            if (agent.updatePosition) agent.writtenStamp_ = t.worldStamp();
        }
    }
    checkArrival(agent);
}

void NavigationWorld::dropAt(std::size_t i) {
    agents_[i] = agents_.back();
    agents_.pop_back();
    if (i < agents_.size())
        if (NavMeshAgent* moved = agents_[i].get()) moved->listIndex_ = i;
}

void NavigationWorld::dropDestroyed() {
    for (std::size_t i = 0; i < agents_.size();) {
        if (agents_[i])
            ++i;
        else
            dropAt(i);
    }
}

void NavigationWorld::step(float dt) {
    ensureBuilt();
    ++frame_;
    haveFocus_ = false;
    if (const Camera* cam = Camera::main()) {
        focus_ = cam->transform().position();
        haveFocus_ = true;
    }
    if (crowds_.empty()) {
        dropDestroyed();
        return;
    }
    const std::uint64_t groups = crowds_.size() - 1;
    for (std::size_t k = 0; k < crowds_.size(); ++k) {
        Crowd& c = crowds_[k];
        // Each far group has its own frame of every `groups`.
        c.stepsNow = dt > 0 && c.crowd && (k == 0 || frame_ % groups == k - 1);
        if (!c.stepsNow) continue;
        c.wasParked.swap(c.parked);
        std::fill(c.parked.begin(), c.parked.end(), std::uint8_t(0));
        c.parkedSlots.clear();
    }
    // A crowd reset while seating (out of slots) re-seats its agents, so index by
    // position rather than holding iterators. Destroyed agents normally leave through
    // onDisable; any left behind go here, in the same pass.
    for (std::size_t i = 0; i < agents_.size();) {
        if (NavMeshAgent* a = agents_[i].get()) {
            syncBeforeStep(*a, true);
            ++i;
        } else {
            dropAt(i);
        }
    }
    if (crowds_.empty() || !(dt > 0)) return;
    for (std::size_t k = 0; k < crowds_.size(); ++k) {
        Crowd& c = crowds_[k];
        c.steppedThisFrame = false;
        float stepDt = dt;
        if (k > 0) c.carried += dt;
        const bool steps = c.stepsNow && c.crowd;
        c.stepsNow = false;
        if (!steps) continue;
        if (k > 0) {
            stepDt = c.carried;
            c.carried = 0;
        }
        c.crowd->update(stepDt, nullptr);
        for (int slot : c.parkedSlots)
            if (dtCrowdAgent* ca = c.crowd->getEditableAgent(slot); ca && ca->active)
                ca->state = DT_CROWDAGENT_STATE_WALKING;
        // The marks for the next step come from this one's agents.
        std::fill(c.woken.begin(), c.woken.end(), std::uint8_t(0));
        c.steppedThisFrame = true;
        c.carried = stepDt;
        ++c.steps;
        c.stamp = ++stamp_;
    }
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent* a = agents_[i].get();
        if (!a || a->slot_ < 0 || std::size_t(a->crowd_) >= crowds_.size()) continue;
        Crowd& c = crowds_[std::size_t(a->crowd_)];
        if (c.steppedThisFrame) syncAfterStep(*a, c.carried);
    }
    for (std::size_t k = 1; k < crowds_.size(); ++k)
        if (crowds_[k].steppedThisFrame) crowds_[k].carried = 0;
    crowds_[0].carried = 0;
}

void NavigationWorld::onSceneBuilt(SceneId) {
    rebuild(false);
}

void NavigationWorld::onUpdate(float dt) {
    step(dt);
}

}  // namespace wh
