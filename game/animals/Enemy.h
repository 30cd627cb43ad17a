#pragma once
// A self-contained wandering creature: every few seconds it picks a random goal in
// a square around the world origin and either runs towards it or idles, turning to
// face it either way. Needs a CharacterController on its object.
#include <string>

#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/physics.h"

namespace wh {

class Enemy : public Component {
    WH_COMPONENT(Enemy)
public:
    Enemy() = default;

    /// Multiplier of the fall acceleration (90 units/s² at 1).
    float GravityMult = 1.0f;
    /// Steering blend rate: the direction moves clamp01(frame time × Slip) of the way
    /// to the goal direction each frame.
    float Slip = 10.0f;
    /// Units per second.
    float Speed = 3.0f;
    /// Half-width in units of the roaming square around the world origin.
    float PatolDistance = 200.0f;
    /// Bounds, in seconds, of the time between two decisions.
    float AiDelayMin = 1.0f;
    float AiDelayMax = 10.0f;
    /// Plays the poses; empty uses the clip player on this object.
    Ref<Animation> AnimationObject;
    std::string RunPose = "Run";
    std::string IdlePose = "Idle";
    /// Extra reach of the ground ray in units.
    float DistanceToGround = 0.1f;
    /// Current goal (world) and steering direction.
    Vec3 targetPosition{0, 0, 0};
    Vec3 moveDirection{0, 0, 0};
    /// 0 run, 1 idle.
    int state = 0;
    /// Seconds until the next decision.
    float timethink = 0.0f;
    /// Fall speed in units per second (negative downwards); kept after landing.
    float fallvelocity = 0.0f;

    void onStart() override;
    void onUpdate() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    bool groundCheck() const;
    Ref<CharacterController> controller_;
};

}  // namespace wh
