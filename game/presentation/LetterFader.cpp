#include "game/presentation/LetterFader.h"

#include <algorithm>

namespace wh {

void LetterFader::SetLetter(int index, int opacity) {
    LetterIndex = index;
    Opacity = std::clamp(opacity, 0, 255);
    if (isActiveAndEnabled()) apply();
}

void LetterFader::onEnable() {
    apply();
}

void LetterFader::onDisable() {
    if (Text* text = getComponent<Text>()) text->clearLetterAlphas();
}

void LetterFader::apply() const {
    Text* text = getComponent<Text>();
    if (!text) return;
    // Only one letter is ever faded: the previous one goes back to normal.
    text->clearLetterAlphas();
    if (LetterIndex >= 0)
        text->setLetterAlpha(LetterIndex, float(std::clamp(Opacity, 0, 255)) / 255.0f);
}

}  // namespace wh
