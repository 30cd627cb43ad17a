#pragma once
// A sensor that notices the player inside a cone of view: every detectionInterval
// seconds it collects the colliders near the creature and logs "Player detected!"
// for each player, gun or bullet collider in line of sight.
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
};

}  // namespace wh
