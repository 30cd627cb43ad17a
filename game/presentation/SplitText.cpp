/*
 * Captures the label's text on the first frame, then a routine rebuilds it in m_allText, one whole
 * UTF-8 character per frame.
 */
#include "game/presentation/SplitText.h"

#include <algorithm>

namespace wh {

namespace {

// Byte length of a UTF-8 character, told from its lead byte: 0xC3 gives 2, 0xE2 gives 3.
std::size_t letterBytes(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void SplitText::onStart() {
    if (!m_textComp) m_textComp = Ref<Text>(getComponent<Text>());
    if (!m_textComp) {
        Log::warning(gameObject().path() + ": SplitText has no text label to reveal");
        return;
    }
    m_text = m_textComp->text();
    m_textLength = m_textComp->letterCount();
    StartRoutine(Reveal());
}

Routine SplitText::Reveal() {
    // The min keeps a character cut off at the end of the text from moving at past the size.
    for (std::size_t at = 0; at < m_text.size();) {
        const std::size_t bytes =
            std::min(letterBytes(static_cast<unsigned char>(m_text[at])), m_text.size() - at);
        m_allText += m_text.substr(at, bytes);
        at += bytes;
        if (!m_textComp) co_return;
        m_textComp->setText(m_allText);
        co_await nextFrame();
    }
}

}  // namespace wh
