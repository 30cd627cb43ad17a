#pragma once
// A decorative animal that walks a fixed list of waypoints in a loop, pausing 1 s at
// each, turning towards where it goes, and that hops when the screen is tapped (at
// most once per rateOfJump seconds).
//
// Design note: a routine starts when the component starts and again on every enable,
// so right after creation two legs run side by side (both move the animal towards the
// same waypoint, so it walks at twice the speed until one of them arrives first).
// Hiding the object stops all of them; showing it again starts one.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace wh {

class Animator;

class RandomMovement : public Component {
    WH_COMPONENT(RandomMovement)
public:
    RandomMovement() = default;

    /// The waypoints walked in order (looping); empty ones are waited out.
    std::vector<Ref<GameObject>> waypoints;
    /// Metres per second of scaled time (usually 1..4).
    float moveSpeed = 2.0f;
    /// The waypoint walked to next.
    int currentWaypointIndex = 0;
    /// Turn rate: the rotation moves rotationSpeed × frame time of the way to the look
    /// rotation each frame (usually 2..10).
    float rotationSpeed = 5.0f;
    /// Animator with the float "walk" and the trigger "jump"; optional.
    Ref<Animator> animator;
    /// Least seconds of scaled time between two hops.
    float rateOfJump = 2.0f;
    /// Game time, seconds, of the last hop.
    float lastTime = 0.0f;

    /// Hops (trigger "jump") when more than rateOfJump seconds passed since the last hop.
    void Jump();

    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    Routine moveRoutine();
};

}  // namespace wh
