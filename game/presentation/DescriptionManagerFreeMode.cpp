/*
 * Hands the briefing to the header panel's handler, which reads its message only when it is
 * enabled itself, so the copy has to be made before the panel opens.
 */
#include "game/presentation/DescriptionManagerFreeMode.h"

#include "game/presentation/HeaderMessageTextHandler.h"

namespace wh {

void DescriptionManagerFreeMode::onEnable() {
    ShowcurrentMessage();
}

void DescriptionManagerFreeMode::ShowcurrentMessage() {
    GameObject* panel = HeaderPanel.get();
    HeaderMessageTextHandler* handler =
        panel ? panel->getComponent<HeaderMessageTextHandler>() : nullptr;
    if (!handler) {
        Log::warning("DescriptionManagerFreeMode: header panel has no HeaderMessageTextHandler");
        return;
    }
    // A typing already under way holds its own copy of the text, so a change here shows at the
    // next opening.
    handler->message = Description;
}

void DescriptionManagerFreeMode::setDescriptionPanelActive(bool active) {
    if (GameObject* panel = HeaderPanel.get()) panel->setActive(active);
}

}  // namespace wh
