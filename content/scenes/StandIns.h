#pragma once
// Placeholder scenes for the levels that are not built yet. Each says plainly which
// scene it is and that it is a placeholder, and carries a working "MAIN MENU" button
// (back through the boot bar, as every real level's menu button goes), so every load
// the menu can make already lands somewhere playable.
#include <string>

#include "platform/engine.h"

namespace wh::content {

/// Marks a scene that is still a placeholder; logs its name when it starts.
class StandInScene : public Component {
    WH_COMPONENT(StandInScene)
public:
    /// The scene this placeholder stands for.
    std::string sceneName;
    /// Logs "Placeholder scene: NAME" once the scene runs.
    void onStart() override;
    /// Names the scene, for dump.
    void describe(std::vector<std::string>& lines) const override;
};

/// Builds the placeholder of sceneName: a marker, a caption and the MAIN MENU button.
void buildStandIn(const std::string& sceneName);

}  // namespace wh::content
