/*
 * Reveals the message letter by letter on each enable, then closes the panel and tells the level
 * controller to start the game.
 */
#include "game/presentation/HeaderMessageTextHandler.h"

#include "game/presentation/DescriptionManager.h"
#include "game/transport/GameManager_DinoTransport.h"

namespace wh {

void HeaderMessageTextHandler::onEnable() {
    // Each opening types afresh from an empty readout with the text of this moment.
    if (Text* readout = messageTextUi.get()) {
        readout->setText(message);
        readout->visibleCharacters = 0;
    }
    StartRoutine(TypeText(message));
}

void HeaderMessageTextHandler::onStart() {
    if (GameManager_DinoTransport* level = GameManager_DinoTransport::Instance->get())
        DescriptionManager = level->descriptionManager;
}

Routine HeaderMessageTextHandler::TypeText(std::string text) {
    co_await waitSeconds(1.0f);
    int letters = 0;
    // Counts UTF-8 letters by skipping continuation bytes (10xxxxxx): "é" is C3 A9 and counts
    // once.
    for (unsigned char byte : text)
        if ((byte & 0xC0) != 0x80) ++letters;
    // Ten letters at 0.07 s are all visible about 1.7 s after opening, counting the first wait; an
    // empty text skips the loop and goes on to the closing call.
    for (int shown = 1; shown <= letters; ++shown) {
        co_await waitSeconds(TextSpeed);
        if (Text* readout = messageTextUi.get()) readout->visibleCharacters = shown;
    }
    CallAfter("disableDescriptionPanel", 1.0f, [this] { disableDescriptionPanel(); });
}

void HeaderMessageTextHandler::disableDescriptionPanel() {
    // The wh:: prefix is needed because the member of the same name hides the class.
    if (wh::DescriptionManager* manager = DescriptionManager.get())
        manager->setDescriptionPanelActive(false);
    GameManager_DinoTransport* level = GameManager_DinoTransport::Instance->get();
    if (!level) {
        Log::warning("HeaderMessageTextHandler: no level controller to start the game");
        return;
    }
    level->StartGame();
}

}  // namespace wh
