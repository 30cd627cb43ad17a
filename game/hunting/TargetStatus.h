#pragma once
// Marks a spawned animal as a target (minimap icon and off-screen arrow) or as a
// bystander (green outline), 1 s after it starts so its spawner has set IsTarget.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace wh {

class MinimapIcon;
class OffscreenTargetIndicator;

class TargetStatus : public Component {
    WH_COMPONENT(TargetStatus)
public:
    TargetStatus() = default;
    /// The animal's minimap icon (enabled for targets).
    Ref<MinimapIcon> thisObject;
    /// The animal's off-screen arrow (object activated and enabled for targets).
    Ref<OffscreenTargetIndicator> indicator;

    /// Marks the animal from its AI's IsTarget; nothing without an AI on this object.
    void checkForTargetStatus();

    void onStart() override;
    void describe(std::vector<std::string>& lines) const override;
};

}  // namespace wh
