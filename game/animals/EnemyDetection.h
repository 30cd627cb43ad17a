#pragma once
// A sensor that notices the player inside a cone of view: every detectionInterval
// seconds it collects the colliders near the creature and logs "Player detected!"
// for each player, gun or bullet collider in line of sight.
//
// Design note: the sphere query runs only when a collider of an object carrying one of
// the sensed tags reaches the sphere. Those objects come from the rifle kit's tagged-object
// registry (refreshed twice a second), their colliders' reach gathered once a frame for all
// sensors; without a registry every cycle asks physics as before.
#include <cstdint>
#include <string>

#include "platform/engine.h"
#include "platform/physics.h"

namespace wh {

class EnemyDetection : public Component {
    WH_COMPONENT(EnemyDetection)
public:
    EnemyDetection() = default;

    /// Sensing radius and line-of-sight ray length, units.
    float detectionRadius = 10.0f;
    /// Half-angle of the view cone around the creature's forward, degrees.
    float maxAngle = 45.0f;
    /// Layers that are sensed and that block the view (bit i = layer i).
    std::uint32_t detectionLayer = 0;
    /// Tag of the player's colliders.
    std::string playerTag = "Player";
    /// Seconds of scaled time between two sensing cycles.
    float detectionInterval = 0.5f;

    void onStart() override;

private:
    Routine Sense();
    void senseOnce();
    bool inLineOfSight(const Transform& target) const;
    bool anythingToSense(Vec3 position) const;
};

}  // namespace wh
