#include "game/presentation/TextFader.h"

#include <cmath>
#include <vector>

namespace wh {

namespace {

// True for each letter of text that is a plain blank, in letter order.
std::vector<bool> blankLetters(const std::string& text) {
    std::vector<bool> blanks;
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        blanks.push_back(lead == 32);
        at += lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    }
    return blanks;
}

}  // namespace

void TextFader::PerformAnimation() {
    currentLetterIndex = 0;
    currentCharFadeTime = 0;
}

void TextFader::FadingSpeedd(float value) {
    CharFadeDuration = value;
}

void TextFader::onStart() {
    once = true;
}

void TextFader::onEnable() {
    GameObject& self = gameObject();
    if (!CharLimiter) {
        LetterLimiter* own = getComponent<LetterLimiter>();
        CharLimiter = Ref<LetterLimiter>(own ? *own : self.addComponent<LetterLimiter>());
    }
    if (!CharFader) {
        LetterFader* own = getComponent<LetterFader>();
        CharFader = Ref<LetterFader>(own ? *own : self.addComponent<LetterFader>());
    }
    CharLimiter->setEnabled(true);
    CharFader->setEnabled(true);
    if (Text* own = getComponent<Text>()) text = Ref<Text>(*own);
    if (StartOnEnable) PerformAnimation();
}

void TextFader::onDisable() {
    if (CharLimiter) CharLimiter->setEnabled(false);
    if (CharFader) CharFader->setEnabled(false);
}

void TextFader::onUpdate() {
    if (!text || !CharLimiter || !CharFader) return;
    const std::vector<bool> blanks = blankLetters(text->text());
    const int length = int(blanks.size());
    if (currentLetterIndex < 0) currentLetterIndex = 0;
    if (IgnoreWhiteSpaces) {
        bool skipped = false;
        while (currentLetterIndex < length && blanks[std::size_t(currentLetterIndex)]) {
            ++currentLetterIndex;
            skipped = true;
        }
        if (currentLetterIndex >= length) {
            // Only trailing blanks were left: the animation is over. Waiting here would
            // keep the label cut and never fire the event. A label still empty waits,
            // since its text may be set later.
            if (skipped) finish();
            return;
        }
    }
    CharLimiter->SetNumberOfLetters(currentLetterIndex + 1);

    currentCharFadeTime += Time::deltaTime();
    const float duration = CharFadeDuration;
    // A zero, negative or broken fade time shows each letter at once.
    const float f =
        (std::isfinite(duration) && duration > 0.0f) ? currentCharFadeTime / duration : 1.0f;
    if (f < 1.0f) {
        CharFader->SetLetter(currentLetterIndex, int(f * 255.0f));
        return;
    }
    CharFader->SetLetter(currentLetterIndex, 255);
    ++currentLetterIndex;
    currentCharFadeTime = 0;
    if (currentLetterIndex >= length - 1) finish();
}

void TextFader::finish() {
    setEnabled(false);
    if (!once) return;
    once = false;
    float delay = EventExecutionTime;
    if (!std::isfinite(delay) || delay < 0.0f) {
        Log::warning(gameObject().path() + ": TextFader EventExecutionTime " +
                     std::to_string(delay) + " is out of range, firing at once");
        delay = 0.0f;
    }
    CallAfter("ExecuteEvent", delay, [this] { ExecuteEvent.invoke(); });
}

void TextFader::describe(std::vector<std::string>& lines) const {
    lines.push_back("currentLetterIndex: " + std::to_string(currentLetterIndex));
}

}  // namespace wh
