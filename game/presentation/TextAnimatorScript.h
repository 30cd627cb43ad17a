#pragma once
// Types a label letter by letter with a typing sound: Starts() captures and clears
// the label, and half a second later the letters come back one every
// AnimationSpeed seconds.
//
// Design note: each letter's moment is counted from the start of the typing, not
// from the frame the previous letter appeared, so a frame rate that does not divide
// the letter time never stretches the whole text. Letters are UTF-8 characters, so
// a multi-byte letter never shows half-drawn.
#include <string>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {

class TextAnimatorScript : public Component {
    WH_COMPONENT(TextAnimatorScript)
public:
    TextAnimatorScript() = default;

    /// Seconds of scaled game time before each letter (usually 0.07).
    float AnimationSpeed = 0.07f;
    /// The label typed into; empty takes the Text of this object.
    Ref<Text> thisText;
    /// The text captured by Starts().
    std::string message;
    /// Played at each letter (optional; taken from this object by Starts()).
    Ref<AudioSource> sound;

    /// Captures the label's text, clears it, and 0.5 s later starts typing it.
    void Starts();
    /// Starts typing message into the label now.
    void AnimateText();

    /// "message: ..." for the scenario runner's dump.
    void describe(std::vector<std::string>& lines) const override;

private:
    Routine TypeText(std::string text, Ref<Text> label, float secondsPerLetter);
    // The typing under way (0 when none): from AnimateText until its last letter.
    RoutineId typing_ = 0;
    // True from Starts() until the last letter is shown: the label then holds only
    // part of message, so a new start must not capture it.
    bool busy_ = false;
};

}  // namespace wh
