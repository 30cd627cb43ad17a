#pragma once
// A drawing effect on the Text of its object: one chosen letter is drawn with a
// chosen opacity, the others as they are. Disabling it draws every letter normally.
#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {

class LetterFader : public Component {
    WH_COMPONENT(LetterFader)
public:
    LetterFader() = default;

    /// The faded letter (0-based); -1 fades none.
    int LetterIndex = -1;
    /// Its opacity, 0 (invisible) .. 255 (normal).
    int Opacity = 255;

    /// Fades letter index to opacity (clamped to 0..255); the letter faded before
    /// returns to normal.
    void SetLetter(int index, int opacity);

    /// Applies the fade.
    void onEnable() override;
    /// Returns every letter to normal.
    void onDisable() override;

private:
    void apply() const;
};

}  // namespace wh
