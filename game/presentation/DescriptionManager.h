#pragma once
// Owner of a transport level's briefing panel: puts the level's text into the
// panel's typing handler and opens or closes the panel.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace wh {

class DescriptionManager : public Component {
    WH_COMPONENT(DescriptionManager)
public:
    DescriptionManager() = default;

    /// Briefing text per transport level index.
    std::vector<std::string> Description;
    /// The header panel; it carries a HeaderMessageTextHandler.
    Ref<GameObject> HeaderPanel;

    /// Puts the text of level index (0-based) into the panel's handler; an index
    /// outside Description selects nothing and logs one warning.
    void ShowcurrentMessage(int index);
    /// Shows or hides HeaderPanel (opening starts the typing).
    void setDescriptionPanelActive(bool active);
};

}  // namespace wh
