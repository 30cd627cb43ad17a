#pragma once
// A decorative wanderer: every 20 s of scaled time it picks a random point within
// maxDistance of itself, snaps it to the navigation mesh, and its agent walks there.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace wh {

class NavMeshAgent;

class RandomNavMeshPosition : public Component {
    WH_COMPONENT(RandomNavMeshPosition)
public:
    RandomNavMeshPosition() = default;

    /// Seconds of scaled time between two destination picks.
    static constexpr float kRepickInterval = 20.0f;

    /// Radius, metres, of the sphere a destination is drawn from (usually 20..200).
    float maxDistance = 100.0f;
    /// The object's navigation agent (taken at start).
    Ref<NavMeshAgent> agent;
    /// The current destination, world metres.
    Vec3 randomPosition{0, 0, 0};

    /// Draws a new destination now: a mesh point near a random point of the sphere, or
    /// the object's own position when no mesh lies within maxDistance.
    void PickDestination();

    void onStart() override;
    void onUpdate() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    void repick();
    // The destination last handed to the agent.
    Vec3 lastIssued_{0, 0, 0};
    bool issued_ = false;
};

}  // namespace wh
