#pragma once
// Fades a label in letter by letter: the letters before the current one are
// drawn, the current one fades from clear to full over CharFadeDuration, the rest
// are hidden. When the last letter is reached the component switches itself off
// (drawing the whole label) and, once in its life, fires ExecuteEvent a set time
// later.
//
// Design note: the drawing is done by two small effects on the same object, a
// letter limiter and a letter fader, which the fader adds when they are missing;
// switching them off restores the plain label. Blanks take no fade time.
#include <string>

#include "game/presentation/LetterFader.h"
#include "game/presentation/LetterLimiter.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {

class TextFader : public Component {
    WH_COMPONENT(TextFader)
public:
    TextFader() = default;

    /// Skips blanks (code 32) without fading them.
    bool IgnoreWhiteSpaces = true;
    /// Restarts the animation each time the component is enabled.
    bool StartOnEnable = true;
    /// Seconds of scaled game time each letter takes to fade in (usually 0.1).
    float CharFadeDuration = 0.1f;
    /// The effect that limits the drawn letters (added when missing).
    Ref<LetterLimiter> CharLimiter;
    /// The effect that fades the current letter (added when missing).
    Ref<LetterFader> CharFader;
    /// The label faded in (the Text of this object).
    Ref<Text> text;
    /// The letter fading in now (0-based).
    int currentLetterIndex = 0;
    /// Seconds the current letter has been fading.
    float currentCharFadeTime = 0;
    /// Seconds of scaled game time between the end of the animation and ExecuteEvent.
    float EventExecutionTime = 0;
    /// Fired once in the component's life, EventExecutionTime after the first end.
    ActionList ExecuteEvent;
    /// True until ExecuteEvent has been scheduled.
    bool once = false;

    /// Restarts the animation from the first letter.
    void PerformAnimation();
    /// Sets the seconds each letter takes to fade in.
    void FadingSpeedd(float value);

    /// First frame: the event may fire once from now on.
    void onStart() override;
    /// Adds and enables the letter effects; restarts when StartOnEnable.
    void onEnable() override;
    /// Switches the letter effects off, drawing the whole label.
    void onDisable() override;
    /// Fades the current letter on by the frame's scaled time.
    void onUpdate() override;
    /// "currentLetterIndex: N" for the scenario runner's dump.
    void describe(std::vector<std::string>& lines) const override;

private:
    void finish();
};

}  // namespace wh
