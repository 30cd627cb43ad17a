#pragma once
// A drawing effect on the Text of its object: only the first NumberOfLetters
// letters are drawn. Disabling it draws the whole label again.
#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {

class LetterLimiter : public Component {
    WH_COMPONENT(LetterLimiter)
public:
    LetterLimiter() = default;

    /// Letters drawn from the start of the label (0 or more).
    int NumberOfLetters = 0;

    /// Sets NumberOfLetters and applies it while enabled (negative counts as 0).
    void SetNumberOfLetters(int count);

    /// Applies the limit.
    void onEnable() override;
    /// Draws every letter again.
    void onDisable() override;

private:
    void apply() const;
};

}  // namespace wh
