#pragma once
// An object that loops over the newest waypoint container's waypoints, 0.05 m per
// frame whatever the frame time (its speed follows the frame rate).
//
// Design note: the container is read every frame, since spawners that copy waypoint
// sets change which container is the newest. Without a container, with fewer than two
// waypoints, or with a missing waypoint, the object waits where it is.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace wh {

class ObjectMove : public Component {
    WH_COMPONENT(ObjectMove)
public:
    ObjectMove() = default;

    /// Metres moved per frame.
    static constexpr float kStepPerFrame = 0.05f;

    /// The waypoint moved to next; the first leg goes to waypoint 1.
    int activeWaypointIndex = 1;

    void onStart() override;
    void onUpdate() override;
    void describe(std::vector<std::string>& lines) const override;
};

}  // namespace wh
