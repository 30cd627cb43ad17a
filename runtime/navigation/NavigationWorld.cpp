#include "runtime/navigation/NavigationWorld.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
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
// Below this speed (metres per second) the heading is left alone.
constexpr float kHeadingSpeed = 0.05f;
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
// An agent moved by someone else at most this far (metres, along the ground) may keep
// its path from there: a far animal's controller carries it about 4 m per thought.
constexpr float kFollowReach = 5.0f;
// The corridor must reach the point it was moved to this closely, metres.
constexpr float kFollowSlack = 0.02f;
// Paths longer than this are not carried into another crowd's record (its corridor holds
// up to 256 polygons): the destination is searched again there.
constexpr int kMaxCarriedPath = 255;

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

    // Every agent is seated afresh on the new mesh: all of them start off unseated.
    std::vector<Ref<NavMeshAgent>> all = std::move(unseated_);
    unseated_.clear();
    for (Crowd& c : crowds_)
        for (const Member& m : c.members)
            all.push_back(m.agent);
    for (const Ref<NavMeshAgent>& ref : all)
        if (NavMeshAgent* a = ref.get()) {
            a->slot_ = -1;
            a->onMesh_ = false;
            a->velocity_ = Vec3(0);
            touch(*a);
            a->listIndex_ = unseated_.size();
            unseated_.push_back(ref);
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
    farGroups_ = std::clamp(settings_.farUpdateInterval, 1, kMaxFarGroups);
    const bool farthest = settings_.farthestDistance > settings_.farAvoidanceDistance &&
                          settings_.farAvoidanceDistance > 0;
    farthestGroups_ = farthest ? std::clamp(settings_.farthestUpdateInterval, 1, kMaxFarGroups) : 0;
    crowds_.resize(std::size_t(farGroups_ + farthestGroups_) + 1);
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
    all = unseated_;
    for (const Ref<NavMeshAgent>& ref : all) {
        NavMeshAgent* a = ref.get();
        if (!a) continue;
        // The mesh moved under the last destination: it must be looked up again.
        a->lastTarget_ = Vec3(std::numeric_limits<float>::quiet_NaN());
        if (seat(*a, a->updatePosition ? a->transform().position() : a->lastWritten_))
            requestTarget(*a);
    }
}

dtCrowd* NavigationWorld::newCrowd(int capacity) const {
    dtCrowd* crowd = dtAllocCrowd();
    if (!crowd || !crowd->init(capacity, settings_.maxAgentRadius, mesh_.get())) {
        Log::error("navigation crowd could not be created");
        dtFreeCrowd(crowd);
        return nullptr;
    }
    // Index i holds the sampling of quality Low + i; init leaves all four alike.
    const unsigned char depth[3] = {1, 2, 3};
    const unsigned char divs[3] = {5, 7, 7};
    for (int i = 0; i < 3; ++i) {
        dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(0);
        p.velBias = 0.5f;
        p.adaptiveDivs = divs[i];
        p.adaptiveRings = 2;
        p.adaptiveDepth = depth[i];
        crowd->setObstacleAvoidanceParams(i, &p);
    }
    return crowd;
}

bool NavigationWorld::makeCrowd(int index, int capacity) {
    Crowd& c = crowds_[std::size_t(index)];
    dtFreeCrowd(c.crowd);
    c.capacity = std::max(capacity, 1);
    c.crowd = newCrowd(c.capacity);
    if (!c.crowd) return false;
    const std::size_t slots = std::size_t(c.capacity);
    c.parked.assign(slots, 0);
    c.wasParked.assign(slots, 0);
    c.woken.assign(slots, 0);
    c.parkedSlots.clear();
    c.members.clear();
    c.memberOfSlot.assign(slots, -1);
    c.freeSlots.resize(slots);
    for (std::size_t i = 0; i < slots; ++i)
        c.freeSlots[i] = int(slots - 1 - i);
    return true;
}

namespace {

// A fresh seat in slot ca, as dtCrowd::addAgent makes one: standing at `at` on polygon
// ref, no neighbours, no walls, no target.
void fillSeat(dtCrowdAgent& ca, const dtCrowdAgentParams& p, dtPolyRef ref, Vec3 at) {
    ca.params = p;
    ca.corridor.reset(ref, &at.x);
    ca.boundary.reset();
    ca.partial = false;
    ca.topologyOptTime = 0;
    ca.targetReplanTime = 0;
    ca.nneis = 0;
    ca.ncorners = 0;
    dtVset(ca.dvel, 0, 0, 0);
    dtVset(ca.nvel, 0, 0, 0);
    dtVset(ca.vel, 0, 0, 0);
    dtVcopy(ca.npos, &at.x);
    ca.desiredSpeed = 0;
    ca.state = ref ? DT_CROWDAGENT_STATE_WALKING : DT_CROWDAGENT_STATE_INVALID;
    ca.targetState = DT_CROWDAGENT_TARGET_NONE;
    ca.targetRef = 0;
    ca.targetPathqRef = DT_PATHQ_INVALID;
    ca.targetReplan = false;
    ca.active = true;
}

// Seats from's agent in slot `slot` of crowd `to` as it stands: place, velocities,
// corridor and target. sameSlots: every agent keeps its slot (a crowd grown), so the
// neighbour list still holds. A path still being searched is asked for again there.
void carrySeat(const dtCrowdAgent& from, dtCrowd& to, int slot, const dtCrowdAgentParams& p,
               bool sameSlots) {
    dtCrowdAgent& ca = *to.getEditableAgent(slot);
    const int npath = from.corridor.getPathCount();
    fillSeat(ca, p, from.corridor.getFirstPoly(), toVec(from.npos));
    if (npath >= 1 && npath <= kMaxCarriedPath)
        ca.corridor.setCorridor(from.corridor.getTarget(), from.corridor.getPath(), npath);
    ca.partial = from.partial;
    ca.topologyOptTime = from.topologyOptTime;
    ca.targetReplanTime = from.targetReplanTime;
    if (sameSlots) {
        ca.nneis = from.nneis;
        for (int j = 0; j < from.nneis; ++j)
            ca.neis[j] = from.neis[j];
    }
    dtVcopy(ca.dvel, from.dvel);
    dtVcopy(ca.nvel, from.nvel);
    dtVcopy(ca.vel, from.vel);
    ca.desiredSpeed = from.desiredSpeed;
    // An agent part way along an off-mesh link walks on from where it stands (the
    // link's animation stays with the old crowd).
    ca.state = from.state == DT_CROWDAGENT_STATE_OFFMESH
                   ? static_cast<unsigned char>(DT_CROWDAGENT_STATE_WALKING)
                   : from.state;
    switch (from.targetState) {
        case DT_CROWDAGENT_TARGET_VALID:
            if (npath > kMaxCarriedPath) {
                to.requestMoveTarget(slot, from.targetRef, from.targetPos);
                break;
            }
            [[fallthrough]];
        case DT_CROWDAGENT_TARGET_FAILED:
        case DT_CROWDAGENT_TARGET_VELOCITY:
            ca.targetState = from.targetState;
            ca.targetRef = from.targetRef;
            dtVcopy(ca.targetPos, from.targetPos);
            ca.targetReplan = from.targetReplan;
            break;
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
            if (!to.requestMoveTarget(slot, from.targetRef, from.targetPos))
                ca.targetState = DT_CROWDAGENT_TARGET_FAILED;
            break;
        default:
            break;
    }
}

}  // namespace

bool NavigationWorld::grow(int index) {
    Crowd& c = crowds_[std::size_t(index)];
    if (!c.crowd || c.capacity >= kMaxCrowdSlots) return false;
    const int old = c.capacity;
    const int capacity = std::min(old * 2, kMaxCrowdSlots);
    dtCrowd* fresh = newCrowd(capacity);
    if (!fresh) return false;
    // Only an agent on an off-mesh link changes state on the way (it walks on); the others'
    // records come over as they were, parked ones' included, so their agents keep theirs.
    std::vector<Ref<NavMeshAgent>> changed;
    for (const Member& m : c.members)
        if (const dtCrowdAgent* from = c.crowd->getAgent(m.slot); from && from->active) {
            carrySeat(*from, *fresh, m.slot, from->params, true);
            if (from->state == DT_CROWDAGENT_STATE_OFFMESH) changed.push_back(m.agent);
        }
    dtFreeCrowd(c.crowd);
    c.crowd = fresh;
    c.capacity = capacity;
    const std::size_t slots = std::size_t(capacity);
    c.parked.resize(slots, 0);
    c.wasParked.resize(slots, 0);
    c.woken.resize(slots, 0);
    c.memberOfSlot.resize(slots, -1);
    for (int s = capacity - 1; s >= old; --s)
        c.freeSlots.push_back(s);
    for (const Ref<NavMeshAgent>& ref : changed)
        if (NavMeshAgent* a = ref.get()) mirror(*a);
    return true;
}

int NavigationWorld::takeSlot(int index) {
    Crowd& c = crowds_[std::size_t(index)];
    if (c.freeSlots.empty() && !grow(index)) return -1;
    const int slot = c.freeSlots.back();
    c.freeSlots.pop_back();
    return slot;
}

void NavigationWorld::join(NavMeshAgent& agent, int index) {
    Crowd& c = crowds_[std::size_t(index)];
    agent.crowd_ = index;
    c.memberOfSlot[std::size_t(agent.slot_)] = int(c.members.size());
    c.members.push_back({Ref<NavMeshAgent>(agent), agent.lastWritten_, agent.slot_});
    mirror(agent);
}

void NavigationWorld::leave(int index, std::size_t member) {
    Crowd& c = crowds_[std::size_t(index)];
    const int slot = c.members[member].slot;
    const std::size_t s = std::size_t(slot);
    if (c.crowd) c.crowd->removeAgent(slot);
    // A slot taken again this frame starts without the last agent's marks.
    c.parked[s] = c.wasParked[s] = c.woken[s] = 0;
    c.memberOfSlot[s] = -1;
    c.freeSlots.push_back(slot);
    if (member + 1 != c.members.size()) {
        c.members[member] = c.members.back();
        c.memberOfSlot[std::size_t(c.members[member].slot)] = int(member);
    }
    c.members.pop_back();
}

void NavigationWorld::toUnseated(NavMeshAgent& agent) {
    agent.listIndex_ = unseated_.size();
    unseated_.push_back(Ref<NavMeshAgent>(agent));
}

void NavigationWorld::fromUnseated(NavMeshAgent& agent) {
    std::size_t i = agent.listIndex_;
    if (i >= unseated_.size() || unseated_[i].id() != agent.handle()) {
        const HandleId id = agent.handle();
        auto it = std::find_if(unseated_.begin(), unseated_.end(),
                               [&](const Ref<NavMeshAgent>& r) { return r.id() == id; });
        if (it == unseated_.end()) return;
        i = std::size_t(it - unseated_.begin());
    }
    dropUnseatedAt(i);
}

void NavigationWorld::dropUnseatedAt(std::size_t i) {
    unseated_[i] = unseated_.back();
    unseated_.pop_back();
    if (i < unseated_.size())
        if (NavMeshAgent* moved = unseated_[i].get()) moved->listIndex_ = i;
}

std::size_t NavigationWorld::agentCount() const {
    std::size_t n = unseated_.size();
    for (const Crowd& c : crowds_)
        n += c.members.size();
    return n;
}

int NavigationWorld::capacityOf(const NavMeshAgent& agent) const {
    if (agent.slot_ < 0 || !crowdOf(agent)) return 0;
    return crowds_[std::size_t(agent.crowd_)].capacity;
}

bool NavigationWorld::moveToCrowd(NavMeshAgent& agent, int index) {
    const int from = agent.crowd_;
    dtCrowd* old = crowdOf(agent);
    if (!old || agent.slot_ < 0 || index == from || index < 0 ||
        std::size_t(index) >= crowds_.size() || !crowds_[std::size_t(index)].crowd)
        return false;
    const dtCrowdAgent* ca = old->getAgent(agent.slot_);
    if (!ca || !ca->active) return false;
    // Only crowd `index` can grow here: the record read stays where it is.
    const int slot = takeSlot(index);
    if (slot < 0) return false;
    const int oldSlot = agent.slot_;
    agent.crowd_ = index;
    carrySeat(*ca, *crowds_[std::size_t(index)].crowd, slot, paramsOf(agent), false);
    const int member = crowds_[std::size_t(from)].memberOfSlot[std::size_t(oldSlot)];
    if (member >= 0) leave(from, std::size_t(member));
    agent.slot_ = slot;
    join(agent, index);
    // Its neighbours are the old crowd's: the first step in the new one samples.
    touch(agent);
    return true;
}

bool NavigationWorld::followTo(NavMeshAgent& agent, Vec3 at) {
    dtCrowd* c = crowdOf(agent);
    dtCrowdAgent* ca = c && agent.slot_ >= 0 ? c->getEditableAgent(agent.slot_) : nullptr;
    if (!ca || !ca->active || ca->state != DT_CROWDAGENT_STATE_WALKING ||
        ca->targetState != DT_CROWDAGENT_TARGET_VALID || !agent.hasPath_)
        return false;
    const float dx = at.x - ca->npos[0], dz = at.z - ca->npos[2];
    if (dx * dx + dz * dz > kFollowReach * kFollowReach) return false;
    // A failed or short move leaves the corridor changed, but a fresh seat follows then.
    if (!ca->corridor.movePosition(&at.x, query_, c->getFilter(ca->params.queryFilterType)))
        return false;
    const Vec3 reached = toVec(ca->corridor.getPos());
    const float rx = reached.x - at.x, rz = reached.z - at.z;
    if (rx * rx + rz * rz > kFollowSlack * kFollowSlack ||
        std::abs(reached.y - at.y) > std::max(2.0f, agent.height))
        return false;
    touch(agent);
    // As a fresh seat would: standing where it was put, only the path is kept.
    dtVcopy(ca->npos, &reached.x);
    dtVset(ca->dvel, 0, 0, 0);
    dtVset(ca->nvel, 0, 0, 0);
    dtVset(ca->vel, 0, 0, 0);
    ca->desiredSpeed = 0;
    ca->ncorners = 0;
    mirror(agent);
    agent.writtenStamp_ = 0;
    place(agent, reached);
    return true;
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

int NavigationWorld::bandOf(int index) const {
    if (index <= 0) return 0;
    return index <= farGroups_ ? 1 : 2;
}

int NavigationWorld::bandOf(const NavMeshAgent& agent) const {
    return bandOf(agent.crowd_);
}

bool NavigationWorld::isFarthest(const NavMeshAgent& agent) const {
    return agent.slot_ >= 0 && bandOf(agent) == 2;
}

int NavigationWorld::bandAt(int current, Vec3 at) const {
    const float far = settings_.farAvoidanceDistance;
    if (!haveFocus_ || !(far > 0) || crowds_.size() < 2) return 0;
    const float margin = std::max(settings_.farBandMargin, 0.0f);
    const Vec3 d = at - focus_;
    const float d2 = glm::dot(d, d);
    // Leaving a band outwards takes its border; coming back in, the border less the margin.
    const float out = current >= 1 ? std::max(far - margin, 0.0f) : far;
    if (!(d2 > out * out)) return 0;
    if (farthestGroups_ == 0) return 1;
    const float farthest = settings_.farthestDistance;
    const float outer = current >= 2 ? std::max(farthest - margin, 0.0f) : farthest;
    return d2 > outer * outer ? 2 : 1;
}

int NavigationWorld::bandFor(const NavMeshAgent& agent, Vec3 at) {
    const int current = bandOf(agent);
    const int band = bandAt(current, at);
    if (band == 0) return 0;
    // An agent staying in its band keeps its group; one new to the band is dealt the next.
    if (band == current && agent.crowd_ > 0 && std::size_t(agent.crowd_) < crowds_.size())
        return agent.crowd_;
    if (band == 1) return 1 + (nextFarGroup_++ % farGroups_);
    return 1 + farGroups_ + (nextFarthestGroup_++ % farthestGroups_);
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
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    // Only the near crowd samples velocities: far agents merely push apart. Far agents
    // also follow their path's corners without the ray casts that look for shortcuts
    // across it (most of a far walker's step): nobody sees the corner cut that far out.
    if (agent.crowd_ == 0) {
        p.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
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

void NavigationWorld::wakeAround(Crowd& c, int slot, const dtCrowdAgent& ca) {
    const std::size_t s = std::size_t(slot);
    if (s >= c.parked.size() || c.parked[s]) return;
    dtCrowd& crowd = *c.crowd;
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

void NavigationWorld::place(NavMeshAgent& agent, Vec3 position, const Quat* turn) {
    Transform& t = agent.transform();
    // Unchanged and untouched since the crowd's last write: writing again would only
    // make the Transform look moved to everything that watches its stamp.
    const bool same = position == agent.lastWritten_ && agent.writtenStamp_ != 0 &&
                      t.worldStamp() == agent.writtenStamp_;
    agent.lastWritten_ = position;
    if (agent.slot_ >= 0 && std::size_t(agent.crowd_) < crowds_.size()) {
        Crowd& c = crowds_[std::size_t(agent.crowd_)];
        const int member = c.memberOfSlot[std::size_t(agent.slot_)];
        if (member >= 0) c.members[std::size_t(member)].at = position;
    }
    // Facing the way it already faces is no turn: a write would look like a move.
    if (turn && *turn == t.rotation()) turn = nullptr;
    if (!agent.updatePosition) {
        agent.writtenStamp_ = 0;
        if (turn) t.setRotation(*turn);
        return;
    }
    if (turn && !same)
        t.setPositionAndRotation(position, *turn);
    else if (turn)
        t.setRotation(*turn);
    else if (!same)
        t.setPosition(position);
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
    if (crowds_.empty() || agent.slot_ >= 0) return false;
    float reach = std::max(1.0f, 2.0f * agent.radius);
    auto n = nearest(at, {reach, std::max(2.0f, agent.height), reach});
    if (!n) return false;
    const int index = bandFor(agent, n->point);
    Crowd& c = crowds_[std::size_t(index)];
    if (!c.crowd) return false;
    const int slot = takeSlot(index);
    if (slot < 0) {
        Log::error("navigation crowd is full at " + std::to_string(c.capacity) + " agents; " +
                   agent.gameObject().path() + " stays off the mesh");
        return false;
    }
    agent.crowd_ = index;
    agent.lastWritten_ = n->point;
    fillSeat(*c.crowd->getEditableAgent(slot), paramsOf(agent), n->ref, n->point);
    if (agent.registered_) fromUnseated(agent);
    agent.slot_ = slot;
    join(agent, index);
    agent.writtenStamp_ = 0;
    place(agent, n->point);
    return true;
}

bool NavigationWorld::reseatInPlace(NavMeshAgent& agent, Vec3 at) {
    dtCrowd* c = crowdOf(agent);
    if (!c || agent.slot_ < 0) return false;
    const float reach = std::max(1.0f, 2.0f * agent.radius);
    auto n = nearest(at, {reach, std::max(2.0f, agent.height), reach});
    if (!n || bandAt(bandOf(agent), n->point) != bandOf(agent)) return false;
    touch(agent);
    agent.lastWritten_ = n->point;
    fillSeat(*c->getEditableAgent(agent.slot_), paramsOf(agent), n->ref, n->point);
    mirror(agent);
    agent.writtenStamp_ = 0;
    place(agent, n->point);
    return true;
}

void NavigationWorld::unseat(NavMeshAgent& agent) {
    touch(agent);
    if (agent.slot_ < 0) return;
    if (std::size_t(agent.crowd_) < crowds_.size()) {
        Crowd& c = crowds_[std::size_t(agent.crowd_)];
        const std::size_t s = std::size_t(agent.slot_);
        const int member = s < c.memberOfSlot.size() ? c.memberOfSlot[s] : -1;
        if (member >= 0) leave(agent.crowd_, std::size_t(member));
    }
    agent.slot_ = -1;
    agent.onMesh_ = false;
    agent.velocity_ = Vec3(0);
    if (agent.registered_) toUnseated(agent);
}

void NavigationWorld::requestTarget(NavMeshAgent& agent) {
    dtCrowd* c = crowdOf(agent);
    if (!c || agent.slot_ < 0 || !agent.hasPath_ || agent.stopped_ || agent.arrived_) return;
    if (auto n = nearest(agent.destination_, kDestinationReach)) {
        ++pathRequests_;
        c->requestMoveTarget(agent.slot_, n->ref, &n->point.x);
    }
}

void NavigationWorld::add(NavMeshAgent& agent) {
    if (agent.registered_) return;
    agent.registered_ = true;
    agent.slot_ = -1;
    agent.crowd_ = 0;
    agent.lastWritten_ = agent.transform().position();
    agent.lastTarget_ = Vec3(std::numeric_limits<float>::quiet_NaN());
    toUnseated(agent);
    ensureBuilt();
    if (agent.slot_ < 0) seat(agent, agent.lastWritten_);
}

void NavigationWorld::remove(NavMeshAgent& agent) {
    if (!agent.registered_) return;
    unseat(agent);
    fromUnseated(agent);
    agent.registered_ = false;
    agent.hasPath_ = false;
    agent.arrived_ = false;
}

void NavigationWorld::syncBeforeStep(NavMeshAgent& agent, bool forStep) {
    if (crowds_.empty()) return;
    if (agent.slot_ < 0) {
        if (seat(agent, agent.updatePosition ? agent.transform().position() : agent.lastWritten_))
            requestTarget(agent);
        return;
    }
    // A Transform with the stamp the crowd left has not been moved by anyone else.
    if (agent.updatePosition &&
        (agent.writtenStamp_ == 0 || agent.transform().worldStamp() != agent.writtenStamp_)) {
        Vec3 p = agent.transform().position();
        if (glm::length(p - agent.lastWritten_) > kTeleportEpsilon && !followTo(agent, p)) {
            if (reseatInPlace(agent, p)) {
                requestTarget(agent);
                return;
            }
            unseat(agent);
            if (seat(agent, p)) requestTarget(agent);
            return;
        }
    }
    if (const int band = bandOf(agent); bandAt(band, agent.lastWritten_) != band) {
        // Across the band: into the other crowd where it stands, path and speed kept.
        if (moveToCrowd(agent, bandFor(agent, agent.lastWritten_))) return;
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
    if (!agent.stopped_) {
        ++pathRequests_;
        crowdOf(agent)->requestMoveTarget(agent.slot_, n->ref, &n->point.x);
    }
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
    // Both stamps only grow, so their sum changes whenever either does; an answer still
    // good is given without looking at the crowd's record at all.
    const bool seated = agent.slot_ >= 0 && crowdOf(agent) != nullptr;
    const std::uint64_t key =
        seated ? agent.pathStamp_ + crowds_[std::size_t(agent.crowd_)].stamp : 0;
    if (seated && agent.remainingVersion_ == key) return agent.remaining_;
    const dtCrowdAgent* ca = crowdAgent(agent);
    if (!ca) return glm::length(agent.transform().position() - agent.destination_);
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

void NavigationWorld::syncAfterStep(NavMeshAgent& agent, const dtCrowdAgent& ca, float dt) {
    const Vec3 flat{ca.vel[0], 0, ca.vel[2]};
    // Below a slow walk the heading is noise from avoidance; keep the last one.
    if (agent.updateRotation && glm::length(flat) > kHeadingSpeed) {
        const Quat want = math::LookRotation(glm::normalize(flat));
        const Quat turn =
            math::RotateTowards(agent.transform().rotation(), want, agent.angularSpeed * dt);
        place(agent, toVec(ca.npos), &turn);
    } else {
        place(agent, toVec(ca.npos));
    }
    checkArrival(agent);
}

void NavigationWorld::mirror(NavMeshAgent& agent) {
    const dtCrowdAgent* ca = crowdAgent(agent);
    agent.onMesh_ = ca && ca->state == DT_CROWDAGENT_STATE_WALKING;
    agent.velocity_ = ca ? toVec(ca->vel) : Vec3(0);
    if (!ca) return;
    Crowd& c = crowds_[std::size_t(agent.crowd_)];
    const int member = c.memberOfSlot[std::size_t(agent.slot_)];
    if (member < 0) return;
    Member& m = c.members[std::size_t(member)];
    m.vel = agent.velocity_;
    m.onMesh = agent.onMesh_;
}

namespace {

// Members ahead of the one synced whose loads are started: the handle's slot and the crowd
// record first, the agent once its slot has arrived, its Transform once the agent has.
constexpr std::size_t kFetchSlot = 16, kFetchAgent = 8, kFetchPlace = 4;

void fetchLines(const void* p, std::size_t bytes) {
    const char* c = static_cast<const char*>(p);
    for (std::size_t at = 0; at < bytes; at += 64)
        __builtin_prefetch(c + at);
    __builtin_prefetch(c + bytes - 1);
}

}  // namespace

void NavigationWorld::fetchAhead(const Crowd& c, std::size_t i) const {
    // Ten thousand agents and their objects lie far beyond the caches, in no order: waiting
    // for each load in turn is most of a sync, so they are asked for ahead, all at once.
    const std::vector<Member>& ms = c.members;
    if (i + kFetchSlot < ms.size()) {
        const Member& m = ms[i + kFetchSlot];
        const auto index = std::uint32_t(m.agent.id());
        if (index < handles::table::slotCount) __builtin_prefetch(&handles::table::slots[index]);
        if (const dtCrowdAgent* ca = c.crowd->getAgent(m.slot)) {
            // Its state, the neighbours, place and velocities, the settings and the target.
            const char* r = reinterpret_cast<const char*>(ca);
            __builtin_prefetch(r);
            fetchLines(r + offsetof(dtCrowdAgent, neis),
                       sizeof(dtCrowdAgent) - offsetof(dtCrowdAgent, neis));
        }
    }
    if (i + kFetchAgent < ms.size())
        if (const NavMeshAgent* a = ms[i + kFetchAgent].agent.get()) fetchLines(a, sizeof *a);
    if (i + kFetchPlace < ms.size())
        if (const NavMeshAgent* a = ms[i + kFetchPlace].agent.get())
            fetchLines(&a->gameObject().transform(), sizeof(Transform));
}

void NavigationWorld::dropDestroyed() {
    for (std::size_t i = unseated_.size(); i-- > 0;)
        if (!unseated_[i]) dropUnseatedAt(i);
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
    for (std::size_t k = 0; k < crowds_.size(); ++k) {
        Crowd& c = crowds_[k];
        // Each group of a band has its own frame of every `groups` (the band's count).
        const int band = bandOf(int(k));
        const std::uint64_t groups = std::uint64_t(band == 1 ? farGroups_ : farthestGroups_);
        const std::uint64_t first = band == 2 ? std::uint64_t(farGroups_) + 1 : 1;
        c.stepsNow = dt > 0 && c.crowd && (band == 0 || frame_ % groups == k - first);
        if (!c.stepsNow) continue;
        c.wasParked.swap(c.parked);
        std::fill(c.parked.begin(), c.parked.end(), std::uint8_t(0));
        c.parkedSlots.clear();
    }
    // Agents off the mesh try again where they stand; destroyed ones are let go (they
    // normally leave through onDisable). From the back: a seated one leaves the list.
    for (std::size_t i = unseated_.size(); i-- > 0;) {
        if (i >= unseated_.size()) continue;
        if (NavMeshAgent* a = unseated_[i].get())
            syncBeforeStep(*a, true);
        else
            dropUnseatedAt(i);
    }
    // A far group sitting this frame out is only checked for its band, from the positions
    // kept beside its members: its agents' own memory is not touched. The rest (a
    // Transform moved by others, changed settings) waits for the group's frame.
    for (std::size_t k = 1; k < crowds_.size(); ++k) {
        if (crowds_[k].stepsNow) continue;
        const int band = bandOf(int(k));
        std::vector<Member>& members = crowds_[k].members;
        // From the back: one changing band leaves, the last (already looked at) takes its place.
        for (std::size_t i = members.size(); i-- > 0;) {
            if (i >= members.size()) continue;
            if (bandAt(band, members[i].at) == band) continue;
            if (NavMeshAgent* a = members[i].agent.get())
                syncBeforeStep(*a);
            else
                leave(int(k), i);
        }
    }
    // Crowds stepping this frame: each of their agents is synced. One that leaves is
    // replaced in its place by the last, which is looked at next.
    for (std::size_t k = 0; k < crowds_.size(); ++k) {
        if (!crowds_[k].stepsNow) continue;
        for (std::size_t i = 0; i < crowds_[k].members.size();) {
            fetchAhead(crowds_[k], i);
            // Read in place: a copy of the handle would cost a lookup of its own.
            const int slot = crowds_[k].members[i].slot;
            NavMeshAgent* a = crowds_[k].members[i].agent.get();
            if (!a) {
                leave(int(k), i);
                continue;
            }
            syncBeforeStep(*a, true);
            const std::vector<Member>& members = crowds_[k].members;
            if (i < members.size() && members[i].slot == slot) ++i;
        }
    }
    if (!(dt > 0)) return;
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
    for (Crowd& c : crowds_) {
        if (!c.steppedThisFrame) continue;
        for (std::size_t i = 0; i < c.members.size(); ++i) {
            fetchAhead(c, i);
            Member& m = c.members[i];
            // Parked: the crowd left it exactly as it was.
            if (c.parked[std::size_t(m.slot)]) continue;
            const dtCrowdAgent* ca = c.crowd->getAgent(m.slot);
            if (!ca || !ca->active) continue;
            wakeAround(c, m.slot, *ca);
            const Vec3 vel = toVec(ca->vel);
            const bool onMesh = ca->state == DT_CROWDAGENT_STATE_WALKING;
            // Where it was, not turning, no path to arrive at and nothing new to tell: no
            // write, so the agent itself is not looked at.
            if (ca->npos[0] == m.at.x && ca->npos[1] == m.at.y && ca->npos[2] == m.at.z &&
                vel.x * vel.x + vel.z * vel.z <= kHeadingSpeed * kHeadingSpeed &&
                ca->targetState != DT_CROWDAGENT_TARGET_VALID && vel == m.vel && onMesh == m.onMesh)
                continue;
            NavMeshAgent* a = m.agent.get();
            if (!a) continue;
            m.vel = a->velocity_ = vel;
            m.onMesh = a->onMesh_ = onMesh;
            syncAfterStep(*a, *ca, c.carried);
        }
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
