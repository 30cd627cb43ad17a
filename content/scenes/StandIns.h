#pragma once
// Placeholder scenes for the parts of the game that are not built yet. Each says
// which scene it is; the boot placeholder moves on to the menu after 10 s like the
// real boot bar will.
#include <string>

#include "platform/engine.h"

namespace wh::content {

/// Marks a scene that is still a placeholder; logs its name when it starts.
class StandInScene : public Component {
    WH_COMPONENT(StandInScene)
public:
    std::string sceneName;
    void onStart() override;
    void describe(std::vector<std::string>& lines) const override;
};

void buildStandIn(const std::string& sceneName);
void buildBootStandIn();

}  // namespace wh::content
