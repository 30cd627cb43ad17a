#pragma once
// The navigation service of one Application: the baked mesh, a query object and
// the crowd that moves every enabled NavMeshAgent.
//
// Design: agents keep their settings and path state in the component; the crowd
// slot is live state owned here. Whenever the mesh is rebuilt the crowd is
// recreated and every agent is seated again where its Transform stands, its
// destination re-requested. An agent whose Transform is off the mesh stays out
// of the crowd (isOnNavMesh false) and is retried each frame, so a character
// controller or a spawner can carry it back onto the mesh. A Transform moved by
// anyone else while seated counts as a teleport: the agent is re-seated there.
// The crowd advances once per frame, in onUpdate, by the frame's scaled delta.
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <optional>
#include <vector>

#include "platform/navigation.h"
#include "runtime/core/Service.h"
#include "runtime/navigation/NavMeshBuilder.h"

namespace wh {

/// How hard the crowd works at steering agents around each other.
enum class AvoidanceQuality {
    /// No velocity sampling; agents only push apart (cheapest).
    None,
    /// Coarse adaptive sampling (one refinement).
    Low,
    /// Finer adaptive sampling (two refinements).
    Medium,
    /// Fine adaptive sampling (three refinements, most expensive).
    High,
};

struct NavigationSettings {
    NavBuildSettings build;
    /// Avoidance used by every agent. Medium keeps a 1,000-agent crowd update near
    /// 2.6 ms (200 agents: 0.4 ms) on the benchmark machine.
    AvoidanceQuality avoidance = AvoidanceQuality::Medium;
    /// Agents farther than this many metres from the main camera steer without velocity
    /// sampling (they only push apart): nobody sees the difference that far out. 0 keeps
    /// every agent at the quality above.
    float farAvoidanceDistance = 150.0f;
    /// Agents beyond farAvoidanceDistance step only once every this many frames, with the
    /// skipped frames' time carried into that step (1..16, usually 4; 1 steps them every
    /// frame). Far agents are split into this many groups, each stepping on its own frame,
    /// so every frame costs about the same.
    int farUpdateInterval = 4;
    /// A far agent counts as near again only this many metres inside farAvoidanceDistance,
    /// so one hovering at the border does not change band every frame (usually 5).
    float farBandMargin = 5.0f;
    /// Other agents are considered within this many agent radii.
    float collisionRangeRadii = 6.0f;
    /// Crowd slots made at first; doubled whenever they run out.
    int initialCapacity = 256;
    /// Largest agent radius the crowd handles well, metres.
    float maxAgentRadius = 2.0f;
};

class NavigationWorld : public Service {
public:
    /// Runs in the Simulation phase of each pass (runtime/core/Service.h).
    ServicePhase phase() const override { return ServicePhase::Simulation; }
    NavigationWorld();
    explicit NavigationWorld(NavigationSettings settings);
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    /// The service of the current Application, created on first use.
    static NavigationWorld& current();

    NavigationSettings& settings() { return settings_; }

    /// Geometry baked in addition to the scenes' colliders (kept across rebuilds).
    void addGeometry(const NavGeometry& geometry);
    /// Drops the geometry given by addGeometry.
    void clearGeometry();
    /// Collects the loaded scenes' geometry and bakes again when it changed (or
    /// always when force), then seats every agent on the new mesh.
    void rebuild(bool force = false);
    /// Builds once when nothing has built yet (the service may be created late).
    void ensureBuilt();
    /// True when a mesh with walkable polygons exists.
    bool hasMesh() const { return mesh_ != nullptr; }

    /// Nearest mesh point within maxDistance metres of source.
    std::optional<NavMeshHit> samplePosition(Vec3 source, float maxDistance);

    /// Advances the crowd by dt seconds and moves the agents' Transforms.
    void step(float dt);

    void onSceneBuilt(SceneId scene) override;
    void onUpdate(float dt) override;

    // ---- used by NavMeshAgent ----
    void add(NavMeshAgent& agent);
    void remove(NavMeshAgent& agent);
    bool setDestination(NavMeshAgent& agent, Vec3 target);
    void setStopped(NavMeshAgent& agent, bool stopped);
    void resetPath(NavMeshAgent& agent);
    bool warp(NavMeshAgent& agent, Vec3 position);
    /// The crowd's record of agent, or nullptr when it is not seated.
    const dtCrowdAgent* crowdAgent(const NavMeshAgent& agent) const;
    float remainingDistance(const NavMeshAgent& agent) const;
    /// Agents registered (enabled), seated or not.
    std::size_t agentCount() const { return agents_.size(); }

private:
    struct Nearest {
        dtPolyRef ref = 0;
        Vec3 point{0, 0, 0};
    };
    std::optional<Nearest> nearest(Vec3 p, Vec3 halfExtents) const;
    dtCrowdAgentParams paramsOf(const NavMeshAgent& agent) const;
    void resetCrowd(int capacity);
    bool seat(NavMeshAgent& agent, Vec3 at);
    void unseat(NavMeshAgent& agent);
    void requestTarget(NavMeshAgent& agent);
    void syncBeforeStep(NavMeshAgent& agent);
    // The path search behind remainingDistance.
    float measureRemaining(const NavMeshAgent& agent, const dtCrowdAgent* ca) const;
    void syncAfterStep(NavMeshAgent& agent, float dt);
    void checkArrival(NavMeshAgent& agent);
    NavGeometry collect() const;

    NavigationSettings settings_;
    NavGeometry extra_;
    NavGeometry baked_;
    DetourMeshPtr mesh_;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    dtQueryFilter filter_;
    int capacity_ = 0;
    bool built_ = false;
    std::vector<Ref<NavMeshAgent>> agents_;
    // Grows whenever the crowd steps or any agent's path or seat changes.
    std::uint64_t version_ = 1;
    // The main camera's position as of this step, when there is one.
    bool haveFocus_ = false;
    Vec3 focus_{0, 0, 0};
};

}  // namespace wh
