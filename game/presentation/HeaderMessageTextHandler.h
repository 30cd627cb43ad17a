#pragma once
// Types a briefing one letter at a time each time its panel opens, then one
// second after the last letter closes the panel and starts play through the
// level controller.
//
// Design note: the whole text is set at once and Text::visibleCharacters grows
// letter by letter, so a multi-byte letter never shows half-drawn. The typing is
// a routine on scaled time: it pauses with the game, and closing the panel stops it.
#include <string>

#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {

class DescriptionManager;

class HeaderMessageTextHandler : public Component {
    WH_COMPONENT(HeaderMessageTextHandler)
public:
    HeaderMessageTextHandler() = default;

    /// Text to type the next time the panel opens.
    std::string message;
    /// Where the text is typed.
    Ref<Text> messageTextUi;
    /// Seconds of scaled game time before each letter (usually 0.07).
    float TextSpeed = 0.07f;

    /// Closes the panel through the description manager and starts play.
    void disableDescriptionPanel();

    void onEnable() override;
    void onStart() override;

private:
    Routine TypeText(std::string text);
    // The manager that closes the panel, taken from the level controller.
    Ref<wh::DescriptionManager> DescriptionManager;
};

}  // namespace wh
