/*
 * Caps the letters drawn through Text::visibleCharacters, where -1 lifts the cap.
 */
#include "game/presentation/LetterLimiter.h"

namespace wh {

void LetterLimiter::SetNumberOfLetters(int count) {
    NumberOfLetters = count < 0 ? 0 : count;
    if (isActiveAndEnabled()) apply();
}

void LetterLimiter::onEnable() {
    apply();
}

void LetterLimiter::onDisable() {
    if (Text* text = getComponent<Text>()) text->visibleCharacters = -1;
}

void LetterLimiter::apply() const {
    // The field is public, so a negative value written directly is caught here too.
    if (Text* text = getComponent<Text>())
        text->visibleCharacters = NumberOfLetters < 0 ? 0 : NumberOfLetters;
}

}  // namespace wh
