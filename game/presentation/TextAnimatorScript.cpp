#include "game/presentation/TextAnimatorScript.h"

#include <cmath>

namespace wh {

namespace {

// Byte length of the UTF-8 character starting with lead.
std::size_t letterBytes(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void TextAnimatorScript::Starts() {
    if (!thisText) thisText = Ref<Text>(getComponent<Text>());
    if (!thisText) {
        Log::warning(gameObject().path() + ": TextAnimatorScript has no text label to type into");
        return;
    }
    // Starting again while letters are still coming would run two typings into one
    // label and capture half a text; the running one stops and its whole text is kept.
    CancelCallAfter("AnimateText");
    if (typing_ != 0) StopRoutine(typing_);
    typing_ = 0;
    if (!busy_) message = thisText->text();
    busy_ = true;
    thisText->setText("");
    if (AudioSource* own = getComponent<AudioSource>()) sound = Ref<AudioSource>(*own);
    CallAfter("AnimateText", 0.5f, [this] { AnimateText(); });
}

void TextAnimatorScript::AnimateText() {
    if (!thisText) return;
    float speed = AnimationSpeed;
    // A broken letter time from scene data would stall or never end the typing.
    if (!std::isfinite(speed) || speed < 0.0f || speed > 60.0f) {
        Log::warning(gameObject().path() + ": TextAnimatorScript AnimationSpeed " +
                     std::to_string(speed) + " is out of range, using 0.07");
        speed = 0.07f;
    }
    if (typing_ != 0) StopRoutine(typing_);
    typing_ = StartRoutine(TypeText(message, thisText, speed));
}

Routine TextAnimatorScript::TypeText(std::string text, Ref<Text> label, float secondsPerLetter) {
    if (!label) co_return;
    label->setText("");
    const double start = Time::time();
    int index = 0;
    for (std::size_t at = 0; at < text.size(); ++index) {
        const std::size_t bytes =
            std::min(letterBytes(static_cast<unsigned char>(text[at])), text.size() - at);
        const double due = start + double(index + 1) * secondsPerLetter;
        co_await waitSeconds(static_cast<float>(due - Time::time()));
        if (!label) co_return;
        if (sound) sound->play();
        label->setText(label->text() + text.substr(at, bytes));
        at += bytes;
    }
    typing_ = 0;
    busy_ = false;
}

void TextAnimatorScript::describe(std::vector<std::string>& lines) const {
    lines.push_back("message: " + message);
}

}  // namespace wh
