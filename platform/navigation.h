#pragma once
// Navigation as the game sees it: the walkable mesh baked from the loaded scenes'
// walkable static colliders, nearest-point queries on it, and agents that walk it.
//
// The mesh is rebuilt when a scene finishes building (also after an additive load),
// and on first need when nothing built it yet. Agents move their object's Transform
// once per frame, after the components' onUpdate, by the frame's scaled time; they
// stand with their feet on the mesh surface and turn towards their motion.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace wh {

/// A point found on the navigation mesh.
struct NavMeshHit {
    /// The point on the mesh surface, world metres.
    Vec3 position{0, 0, 0};
    /// Straight-line distance from the query point to position, metres.
    float distance = 0;
};

/// Queries on the current navigation mesh (all areas).
class NavMesh {
public:
    /// The point of the mesh nearest to source within maxDistance metres (usually
    /// 1..100), or nothing when no mesh lies that close. Builds the mesh on first need.
    static std::optional<NavMeshHit> samplePosition(Vec3 source, float maxDistance);
    /// Horizontal voxel size of the active scene's bakes, metres (0.1..4; the default is
    /// 0.3, a large open map may take 1 to bake in a tenth of the time). Called while a
    /// scene builds; another scene replacing it bakes at the default again. A value out of
    /// range or not finite is refused with a warning.
    static void setBakeCellSize(float metres);
};

/// Walks its object over the navigation mesh towards a destination, avoiding other
/// agents. Settings are plain fields and take effect in the next frame; a copy
/// copies the settings only, never the path or the live crowd slot. Disabling the
/// component takes the agent out of the crowd; enabling it puts it back where its
/// Transform stands.
class NavMeshAgent : public Component {
    WH_COMPONENT(NavMeshAgent)
public:
    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& other);
    ~NavMeshAgent() override;

    /// Top speed along the path, metres per second (usually 1..10).
    float speed = 3.5f;
    /// Largest change of velocity, metres per second squared (usually 4..20).
    float acceleration = 8.0f;
    /// Fastest turn of the Transform towards the motion, degrees per second.
    float angularSpeed = 120.0f;
    /// The agent counts as arrived this many metres short of its destination.
    float stoppingDistance = 0.0f;
    /// Radius used to keep clear of other agents, metres (at most 2).
    float radius = 0.5f;
    /// Height of the agent, metres.
    float height = 2.0f;
    /// When false the agent simulates but leaves the Transform's position alone.
    bool updatePosition = true;
    /// When false the agent leaves the Transform's rotation alone.
    bool updateRotation = true;

    /// Heads for the mesh point nearest to target (world metres). Returns false and
    /// keeps the current path when the agent is off the mesh or no mesh lies near target.
    bool setDestination(Vec3 target);
    /// The destination on the mesh of the current path (the position when there is none).
    Vec3 destination() const;
    /// Current velocity, metres per second (zero off the mesh).
    Vec3 velocity() const;
    /// The velocity the agent steers towards this frame, metres per second.
    Vec3 desiredVelocity() const;
    /// Metres left along the path to the destination (0 without a path).
    float remainingDistance() const;
    /// True from a successful setDestination until resetPath or warp.
    bool hasPath() const;
    /// True while halted by setStopped(true); the path is kept.
    bool isStopped() const;
    /// Halts (true: slows to a stand within speed / acceleration seconds) or
    /// resumes the current path (false).
    void setStopped(bool stopped);
    /// Forgets the path; the agent slows to a stand.
    void resetPath();
    /// True when the agent stands on the navigation mesh.
    bool isOnNavMesh() const;
    /// Moves the agent to the mesh point nearest to position at once, dropping its
    /// path. Returns false (nothing moves) when no mesh lies near position.
    bool warp(Vec3 position);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    friend class NavigationWorld;
    // Live state owned by the navigation service; never copied.
    int slot_ = -1;
    bool registered_ = false;
    bool hasPath_ = false;
    bool stopped_ = false;
    bool arrived_ = false;
    Vec3 destination_{0, 0, 0};
    Vec3 lastWritten_{0, 0, 0};
    // remainingDistance as of the navigation world's version: asking again before the
    // crowd moves or any path changes costs no path search.
    mutable std::uint64_t remainingVersion_ = 0;
    mutable float remaining_ = 0;
    // Which crowd holds the slot: 0 the near one, 1.. the far groups.
    int crowd_ = 0;
    // Place in the navigation world's list of unseated agents (while slot_ < 0), so
    // leaving it costs no search.
    std::size_t listIndex_ = 0;
    // Grows whenever this agent's own path or seat changes.
    std::uint64_t pathStamp_ = 0;
    // The target last given to setDestination, before it was moved onto the mesh.
    Vec3 lastTarget_{0, 0, 0};
    // The Transform's world stamp right after the crowd last wrote it: unchanged means
    // nobody else moved it since.
    std::uint64_t writtenStamp_ = 0;
    // The crowd's record as of its last change (a step, a seat, a follow): walking on the
    // mesh, and its velocity. The AI asks both every thought; kept here, asking reads the
    // agent alone and never the crowd's far larger record.
    bool onMesh_ = false;
    Vec3 velocity_{0, 0, 0};
};

}  // namespace wh
