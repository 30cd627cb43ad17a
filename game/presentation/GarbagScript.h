#pragma once
// Removes its object timeToDestory seconds after each time it is enabled; when it is
// enabled again before that, the first removal that comes due wins.
#include "platform/engine.h"

namespace wh {

class GarbagScript : public Component {
    WH_COMPONENT(GarbagScript)
public:
    GarbagScript() = default;

    /// Seconds of scaled game time from enabling to the removal (usually 2).
    float timeToDestory = 2;

    /// Schedules one removal per enabling.
    void onEnable() override;
};

}  // namespace wh
