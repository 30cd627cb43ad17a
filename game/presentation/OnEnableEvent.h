#pragma once
// Fires its actions a set time after each time it is enabled.
#include "platform/engine.h"

namespace wh {

class OnEnableEvent : public Component {
    WH_COMPONENT(OnEnableEvent)
public:
    OnEnableEvent() = default;

    /// Seconds of scaled game time between enabling and firing (0 or more).
    float TimeDelayToExecute = 0;
    /// The actions fired.
    ActionList TaskToPerform;

    /// Sets the delay used from the next enabling on.
    void setTimeDelayValue(float value);

    /// Schedules one firing; enabling twice within the delay fires twice.
    void onEnable() override;
};

}  // namespace wh
