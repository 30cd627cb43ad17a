#pragma once
// Reveals its label one letter per frame from its first frame on.
#include <string>

#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {

class SplitText : public Component {
    WH_COMPONENT(SplitText)
public:
    SplitText() = default;

    /// The letters revealed so far (starts empty).
    std::string m_allText;
    /// The label revealed (the Text of this object when empty).
    Ref<Text> m_textComp;
    /// Letters in the captured text.
    int m_textLength = 0;
    /// The text captured on the first frame.
    std::string m_text;

    /// First frame: captures the label's text and shows its first letter.
    void onStart() override;

private:
    Routine Reveal();
};

}  // namespace wh
