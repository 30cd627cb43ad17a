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
// anyone else while seated counts as a teleport: the agent is re-seated there. One
// walking its path and moved at most a few metres along the ground (a controller
// carrying it, the AI setting a far animal on the surface) keeps its path from the new
// point instead: standing there as a fresh seat would, but with no new path search.
// The crowd advances once per frame, in onUpdate, by the frame's scaled delta.
//
// Each crowd keeps its own list of the agents seated in it, with the position it last
// gave each one beside it, and slots are taken from a free list. A frame visits only the
// agents of the crowds that step in it; of the others only that kept position is read
// for the band. After a step an agent the crowd left exactly where it was (standing,
// parked) is not looked at either.
//
// Agents far from the main camera live in separate far crowds: no avoidance
// sampling, and each far crowd steps only once every farUpdateInterval frames by the
// time gathered since its last step. The far agents are dealt round-robin over
// farUpdateInterval such crowds, each stepping on its own frame, so the cost is
// spread evenly. Beyond farthestDistance (where the animals think least often too) the
// farthest band works alike with farthestUpdateInterval groups. Crossing a band's
// border (with a margin against hovering) carries an agent into the other crowd as it
// stands: place, speed and path kept. Agents of different crowds do not push each
// other apart: nobody watches that far out.
//
// Near agents sample only when there is something to avoid: an agent with no other
// agent and no wall within its range, or one standing still among agents that stand
// still too, steers at its desired velocity directly (for the one standing still that
// is exactly what sampling would pick). Neighbours are the crowd's own from its last
// step, so an agent that gains one samples again from the next step on. Near agents
// beyond midAvoidanceDistance sample more coarsely; changing quality only swaps the
// sampling settings, never the seat, so speed and path carry on.
//
// Beyond midAvoidanceDistance (and in the far crowds) an agent standing still among
// agents that stand still is parked for the step: the crowd skips its neighbour search,
// steering and move, while the others still see it and keep off it. Any agent that
// moves, or touches another, wakes the agents it lists as neighbours for the next
// step; a new path or seat wakes the agent itself.
//
// A far agent whose group does not step this frame is only checked for its band; the
// rest (a Transform moved by others, changed settings) waits for its group's frame.
// A crowd out of slots is doubled with its agents carried over in the slots they hold.
//
// The crowd's writes are skipped when they would change nothing: an agent standing
// still leaves its Transform untouched (so nothing downstream sees it move), and a
// Transform whose stamp is the one the crowd left is not read back for teleports.
//
// Per-call costs stay flat: an agent's slot leads to its place in its crowd's list
// (leaving is a swap), remainingDistance is kept until the agent's crowd steps or its own path
// changes, and re-issuing the destination last given costs no query at all. Whether the agent
// walks on the mesh and its velocity are copied onto the agent whenever the crowd changes them
// (and kept beside its member, so a step that changed neither need not look at the agent): the
// AI asks both every thought and reads the agent alone.
//
// With thousands of agents nearly every agent, Transform and crowd record a pass reads is a
// cache miss; the passes over a crowd's members ask for them several members ahead, so the
// loads overlap instead of each waiting for the one before.
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <optional>
#include <unordered_map>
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
    /// so every frame costs about the same. Takes effect at the next bake (rebuild).
    int farUpdateInterval = 4;
    /// A far agent counts as near again only this many metres inside farAvoidanceDistance
    /// (and a farthest one as far only this far inside farthestDistance), so one hovering
    /// at a border does not change band every frame (usually 5).
    float farBandMargin = 5.0f;
    /// Agents farther than this many metres from the main camera (usually 400, where the
    /// animals think least often too) form the farthest band: its crowds step once every
    /// farthestUpdateInterval frames. 0, or a value not beyond farAvoidanceDistance, leaves
    /// them in the far band.
    float farthestDistance = 400.0f;
    /// Frames per step of the farthest band, the skipped time carried into the step
    /// (1..16, usually 16); its agents are dealt over this many groups as the far ones are.
    /// Takes effect at the next bake (rebuild).
    int farthestUpdateInterval = 16;
    /// Near agents farther than this many metres from the main camera sample with
    /// midAvoidance (usually 60; 0, or a value beyond farAvoidanceDistance, keeps every
    /// near agent at `avoidance`).
    float midAvoidanceDistance = 60.0f;
    /// Sampling of the middle band, never finer than `avoidance` (usually Low).
    AvoidanceQuality midAvoidance = AvoidanceQuality::Low;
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
    std::size_t agentCount() const;
    /// True when agent is seated in one of the far crowds (the farthest band's included).
    bool isFar(const NavMeshAgent& agent) const { return agent.slot_ >= 0 && agent.crowd_ > 0; }
    /// True when agent is seated in one of the farthest band's crowds.
    bool isFarthest(const NavMeshAgent& agent) const;
    /// The sampling agent's band allows: `avoidance` near the camera (or without one),
    /// midAvoidance in the middle band, None in the far crowds or when not seated.
    AvoidanceQuality bandAvoidance(const NavMeshAgent& agent) const;
    /// True when agent's last crowd step sampled its velocity (false when it had nothing
    /// to avoid, is far, or is not seated).
    bool sampledLastStep(const NavMeshAgent& agent) const;
    /// True when agent sat out its crowd's last step, parked (see the note above).
    bool parkedLastStep(const NavMeshAgent& agent) const;
    /// Times the crowd holding agent has stepped (0 when it is not seated).
    std::uint64_t stepsOf(const NavMeshAgent& agent) const;
    /// Path searches run for remainingDistance since the service started (tests).
    std::uint64_t remainingSearches() const { return remainingSearches_; }
    /// Destinations handed to a crowd to search a path for since the service started
    /// (tests: an agent that only followed its own path asks for none).
    std::uint64_t pathRequests() const { return pathRequests_; }
    /// Slots the crowd holding agent has (0 when it is not seated; tests).
    int capacityOf(const NavMeshAgent& agent) const;
    /// Sets the active scene's bake cell size, metres (see NavMesh::setBakeCellSize).
    void setSceneCellSize(float metres);
    /// The settings the next bake uses: the build settings with the active scene's cell size.
    NavBuildSettings bakeSettings() const;

private:
    // An agent seated in a crowd, with the position the crowd last gave it (its
    // lastWritten_) kept beside it for the band check.
    struct Member {
        Ref<NavMeshAgent> agent;
        Vec3 at{0, 0, 0};
        int slot = -1;
        // What the agent was last told of its record (its onMesh_ and velocity_), so a step
        // that changed neither, nor its place, leaves the agent untouched.
        Vec3 vel{0, 0, 0};
        bool onMesh = false;
    };
    // One Detour crowd: the near one (index 0) or a far group.
    struct Crowd {
        dtCrowd* crowd = nullptr;
        int capacity = 0;
        // Scaled seconds gathered since a far group last stepped.
        float carried = 0;
        std::uint64_t steps = 0;
        // Stamp of the last step (same counter as the agents' path stamps).
        std::uint64_t stamp = 0;
        bool steppedThisFrame = false;
        // True while this frame's step is being prepared and the crowd will step.
        bool stepsNow = false;
        // By slot: parked for the coming step, parked in the last one, and woken for the
        // coming one (listed as a neighbour by one that moved or touched another).
        std::vector<std::uint8_t> parked, wasParked, woken;
        std::vector<int> parkedSlots;
        // The agents seated here, in no order; a far group that sits a frame out reads
        // only their kept positions, so its agents' own memory stays untouched.
        std::vector<Member> members;
        // By slot: the place in members, -1 for a free slot.
        std::vector<int> memberOfSlot;
        // Free slots, the lowest last, so seating takes one without a search.
        std::vector<int> freeSlots;
    };
    struct Nearest {
        dtPolyRef ref = 0;
        Vec3 point{0, 0, 0};
    };
    std::optional<Nearest> nearest(Vec3 p, Vec3 halfExtents) const;
    dtCrowdAgentParams paramsOf(const NavMeshAgent& agent) const;
    // A crowd of capacity slots with this service's sampling settings, or nullptr.
    dtCrowd* newCrowd(int capacity) const;
    bool makeCrowd(int index, int capacity);
    // Doubles crowd index's slots, its agents carried over in the slots they hold (path,
    // speed and marks kept). False when it is at its largest or cannot be made.
    bool grow(int index);
    // A free slot of crowd index (grown when none is left), or -1.
    int takeSlot(int index);
    // Puts seated agent (slot_ set) on crowd index's member list / takes member i off it
    // (its slot freed; the agent itself is not touched, it may be gone).
    void join(NavMeshAgent& agent, int index);
    void leave(int index, std::size_t member);
    // The list of registered agents that are not seated (retried each frame).
    void toUnseated(NavMeshAgent& agent);
    void fromUnseated(NavMeshAgent& agent);
    void dropUnseatedAt(std::size_t i);
    // Moves seated agent into crowd index with its path, speed and place (false: it
    // could not, and is where it was).
    bool moveToCrowd(NavMeshAgent& agent, int index);
    // The agent was moved to `at` by someone else while walking its path: when `at` lies
    // along the surface within reach, the path is kept from there (no new search).
    bool followTo(NavMeshAgent& agent, Vec3 at);
    dtCrowd* crowdOf(const NavMeshAgent& agent) const;
    // The band (0 near, 1 far, 2 farthest) of a seated agent of crowd index / of agent.
    int bandOf(int index) const;
    int bandOf(const NavMeshAgent& agent) const;
    // The band of an agent of band `current` standing at `at` (a band is kept inside the
    // margin).
    int bandAt(int current, Vec3 at) const;
    // The crowd agent standing at `at` goes to: 0, or a group of its band (it keeps its
    // own when it stays in the band, else the next is dealt).
    int bandFor(const NavMeshAgent& agent, Vec3 at);
    void touch(NavMeshAgent& agent);
    bool seat(NavMeshAgent& agent, Vec3 at);
    void unseat(NavMeshAgent& agent);
    // Seats agent, moved by someone else to `at`, afresh in the slot it holds (as leaving
    // and joining would, without the crowd's search for a free slot). False when it has
    // to change crowds or `at` is off the mesh: then it must leave and join.
    bool reseatInPlace(NavMeshAgent& agent, Vec3 at);
    void requestTarget(NavMeshAgent& agent);
    // forStep: called right before the crowd steps, so the sampling is decided too.
    void syncBeforeStep(NavMeshAgent& agent, bool forStep = false);
    // The band's sampling for a seated agent of the near crowd at `at`.
    AvoidanceQuality qualityAt(Vec3 at) const;
    // True when the near crowd's record ca has something to avoid (see the note above).
    bool needsSampling(dtCrowd& crowd, const dtCrowdAgent& ca) const;
    // Parks agent for the coming step when nothing around it moves (see the note above).
    void park(NavMeshAgent& agent, dtCrowd& crowd, dtCrowdAgent& ca);
    // After a step: an agent that moved or touches another wakes its neighbours.
    void wakeAround(Crowd& crowd, int slot, const dtCrowdAgent& ca);
    // Writes the crowd's position into agent's Transform when it changed, and the turn
    // when given (one write for both).
    void place(NavMeshAgent& agent, Vec3 position, const Quat* turn = nullptr);
    // The path search behind remainingDistance.
    float measureRemaining(const NavMeshAgent& agent, const dtCrowdAgent* ca) const;
    void syncAfterStep(NavMeshAgent& agent, const dtCrowdAgent& ca, float dt);
    void checkArrival(NavMeshAgent& agent);
    // Starts the memory loads the sync of member i of crowd c makes, several members ahead
    // (see step): its handle's slot, its crowd record, the agent, then its Transform.
    void fetchAhead(const Crowd& c, std::size_t i) const;
    // Copies the crowd's record of agent (walking, velocity) into the agent and its member.
    void mirror(NavMeshAgent& agent);
    void dropDestroyed();
    NavGeometry collect() const;

    NavigationSettings settings_;
    NavGeometry extra_;
    NavGeometry baked_;
    DetourMeshPtr mesh_;
    dtNavMeshQuery* query_ = nullptr;
    std::vector<Crowd> crowds_;
    dtQueryFilter filter_;
    bool built_ = false;
    NavBuildSettings bakedSettings_;
    // Registered agents that are not seated; the seated ones are their crowd's members.
    std::vector<Ref<NavMeshAgent>> unseated_;
    // Source of the agents' path stamps and the crowds' step stamps; only grows.
    std::uint64_t stamp_ = 1;
    std::uint64_t frame_ = 0;
    // Next far / farthest group a newly far / farthest agent joins.
    int nextFarGroup_ = 0;
    int nextFarthestGroup_ = 0;
    // Far groups (crowds 1..farGroups_) and farthest groups (the ones after them).
    int farGroups_ = 0;
    int farthestGroups_ = 0;
    mutable std::uint64_t remainingSearches_ = 0;
    std::uint64_t pathRequests_ = 0;
    // Bake cell size asked for by a scene, by scene.
    std::unordered_map<SceneId, float> sceneCellSize_;
    // The main camera's position as of this step, when there is one.
    bool haveFocus_ = false;
    Vec3 focus_{0, 0, 0};
};

}  // namespace wh
