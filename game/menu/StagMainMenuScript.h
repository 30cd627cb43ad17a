#pragma once
// The stag of the menu backdrop: walks to one waypoint after another, moving on
// after a random 5..11 seconds, and faces where it walks.
#include <vector>

#include "platform/engine.h"

namespace wh {

class StagMainMenuScript : public Component {
    WH_COMPONENT(StagMainMenuScript)
public:
    StagMainMenuScript() = default;

    /// Walking speed in metres per second.
    float speed = 1.0f;
    /// The waypoints walked in order, wrapping to the first after the last.
    std::vector<Ref<GameObject>> waypoints;
    /// Seconds of scaled game time at the last change of waypoint.
    float currentTime = 0.0f;
    /// The waypoint walked to (starts at the second one).
    int currentIndex = 1;

    /// Shortest interval in whole seconds before the next waypoint.
    static constexpr int kMinInterval = 5;
    /// Longest interval in whole seconds (inclusive).
    static constexpr int kMaxInterval = 11;

    /// Maybe moves on to the next waypoint, then walks (speed x frame seconds) and turns to it.
    void onUpdate() override;
};

}  // namespace wh
