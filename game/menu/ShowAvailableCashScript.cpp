/*
 * Polls the saved cash each frame, so a purchase shows without any notification; without a Text
 * the update does nothing.
 */
#include "game/menu/ShowAvailableCashScript.h"

#include <string>

#include "game/progress/SaveKeys.h"

namespace wh {

void ShowAvailableCashScript::onCreate() {
    currentCash = Ref<Text>(getComponent<Text>());
}

void ShowAvailableCashScript::onUpdate() {
    if (Text* text = currentCash.get())
        text->setText(std::to_string(SaveStore::ReadInt(keys::Cash)));
}

}  // namespace wh
