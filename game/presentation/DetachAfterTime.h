#pragma once
// After detachDelay seconds the chosen child is let go: made a root object with a
// rigid body, so it falls, and removed one second later.
#include "platform/engine.h"

namespace wh {

class DetachAfterTime : public Component {
    WH_COMPONENT(DetachAfterTime)
public:
    DetachAfterTime() = default;

    /// The object let go (usually a child of this one).
    Ref<GameObject> transformToDetach;
    /// Seconds of scaled game time from the first frame to the letting go (usually 2).
    float detachDelay = 2;

    /// Lets transformToDetach go now and removes it one second later.
    void DetachTransform();

    /// First frame: schedules the letting go.
    void onStart() override;
};

}  // namespace wh
