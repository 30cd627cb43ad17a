#include "game/presentation/DescriptionManager.h"

#include "game/presentation/HeaderMessageTextHandler.h"

namespace wh {

void DescriptionManager::ShowcurrentMessage(int index) {
    // The index comes from the save file; a value past the level list would read
    // outside Description, so it selects no text and the panel keeps what it had.
    if (index < 0 || index >= static_cast<int>(Description.size())) {
        Log::warning("DescriptionManager: no briefing for level index " + std::to_string(index) +
                     " (" + std::to_string(Description.size()) + " texts)");
        return;
    }
    GameObject* panel = HeaderPanel.get();
    HeaderMessageTextHandler* handler =
        panel ? panel->getComponent<HeaderMessageTextHandler>() : nullptr;
    if (!handler) {
        Log::warning("DescriptionManager: header panel has no HeaderMessageTextHandler");
        return;
    }
    handler->message = Description[static_cast<std::size_t>(index)];
}

void DescriptionManager::setDescriptionPanelActive(bool active) {
    if (GameObject* panel = HeaderPanel.get()) panel->setActive(active);
}

}  // namespace wh
