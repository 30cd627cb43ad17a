#pragma once
// Fires its actions a set time after each time it is disabled; the firing comes
// even though its object is hidden by then.
#include "platform/engine.h"

namespace wh {

class OnDisableEvent : public Component {
    WH_COMPONENT(OnDisableEvent)
public:
    OnDisableEvent() = default;

    /// Seconds of scaled game time between disabling and firing (0 or more).
    float TimeDelayToExecute = 0;
    /// The actions fired.
    ActionList TaskToPerform;

    /// Schedules one firing per disabling.
    void onDisable() override;
};

}  // namespace wh
