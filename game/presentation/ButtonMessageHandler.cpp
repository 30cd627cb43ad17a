/*
 * Registration ties each button to its index in _descriptions and copies its three lines into
 * buttonMessages. A click goes from that index to the button, and from the button to its stored
 * copy, which fills the labels.
 */
#include "game/presentation/ButtonMessageHandler.h"

#include <algorithm>

#include "game/menu/MainMenuControllerScript.h"

namespace wh {

const ButtonMessageHandler::ButtonMessages* ButtonMessageHandler::registered(
    const Button& button) const {
    for (const ButtonMessages& entry : buttonMessages)
        if (entry.button.get() == &button) return &entry;
    return nullptr;
}

void ButtonMessageHandler::RegisterButtons() {
    for (std::size_t i = 0; i < _descriptions.size(); ++i) {
        const Descriptions& entry = _descriptions[i];
        Button* button = entry.button.get();
        // A button listed twice keeps the lines of its first entry and gets one click action.
        if (!button || registered(*button)) continue;
        // The index is fixed here, so reordering _descriptions afterwards would make a click look
        // up another button.
        button->onClick.add<&ButtonMessageHandler::ShowDescription>(*this, int(i));
        buttonMessages.push_back(
            {entry.button, {entry.message_1, entry.message_2, entry.message_3}});
    }
}

void ButtonMessageHandler::ShowDescription(int index) {
    if (index < 0 || std::size_t(index) >= _descriptions.size()) return;
    Button* button = _descriptions[std::size_t(index)].button.get();
    if (!button) return;
    const ButtonMessages* entry = registered(*button);
    if (!entry) {
        Log::warning("No messages assigned for button: " + button->gameObject().name());
        return;
    }
    // The shorter list decides: two labels show two lines, and a fourth label keeps its text.
    const std::size_t shown = std::min(levelDescriptionTexts.size(), entry->messages.size());
    for (std::size_t i = 0; i < shown; ++i)
        if (Text* label = levelDescriptionTexts[i].get()) label->setText(entry->messages[i]);
    if (MainMenuControllerScript* menu = mainMenuManager.get()) menu->PlayButtonSound();
}

void ButtonMessageHandler::onEnable() {
    RegisterButtons();
}

}  // namespace wh
