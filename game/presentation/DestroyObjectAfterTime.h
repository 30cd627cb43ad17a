#pragma once
// Removes its object timeToDestory seconds after its first frame.
#include "platform/engine.h"

namespace wh {

class DestroyObjectAfterTime : public Component {
    WH_COMPONENT(DestroyObjectAfterTime)
public:
    DestroyObjectAfterTime() = default;

    /// Seconds of scaled game time from the first frame to the removal (usually 2).
    float timeToDestory = 2;

    /// First frame: schedules the removal.
    void onStart() override;
};

}  // namespace wh
