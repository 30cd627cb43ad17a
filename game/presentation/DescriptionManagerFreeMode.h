#pragma once
// Free mode's briefing text: copied into the header panel's typing handler each
// time this component is enabled. The panel itself is opened and closed by the
// scene's DescriptionManager, which the level controller holds.
#include <string>

#include "platform/engine.h"

namespace wh {

class DescriptionManagerFreeMode : public Component {
    WH_COMPONENT(DescriptionManagerFreeMode)
public:
    DescriptionManagerFreeMode() = default;

    /// The one briefing text of free mode.
    std::string Description;
    /// The header panel; it carries a HeaderMessageTextHandler.
    Ref<GameObject> HeaderPanel;

    /// Puts Description into the panel's handler.
    void ShowcurrentMessage();
    /// Shows or hides HeaderPanel.
    void setDescriptionPanelActive(bool active);

    void onEnable() override;
};

}  // namespace wh
