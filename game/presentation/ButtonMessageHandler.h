#pragma once
// Fills the level description labels from the button pressed: each description
// button carries three lines, and pressing it shows them and plays the menu click.
//
// Design note: registration adds one click action per button and remembers the
// button in buttonMessages, so enabling the handler again never doubles a button's
// actions (which would play the click twice).
#include <array>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {

class MainMenuControllerScript;

/// The three description lines that belong to one button.
struct Descriptions {
    /// The button that shows them.
    Ref<Button> button;
    std::string message_1;
    std::string message_2;
    std::string message_3;
};

class ButtonMessageHandler : public Component {
    WH_COMPONENT(ButtonMessageHandler)
public:
    ButtonMessageHandler() = default;

    /// A registered button with its three lines.
    struct ButtonMessages {
        Ref<Button> button;
        std::array<std::string, 3> messages;
    };

    /// The labels that show the lines, in order.
    std::vector<Ref<Text>> levelDescriptionTexts;
    /// The description buttons and their lines.
    std::vector<Descriptions> _descriptions;
    /// The buttons registered so far (starts empty).
    std::vector<ButtonMessages> buttonMessages;
    /// The menu controller whose click sound plays.
    Ref<MainMenuControllerScript> mainMenuManager;

    /// Registers every description button not registered yet.
    void RegisterButtons();
    /// The click of description entry index: shows its lines and plays the click.
    void ShowDescription(int index);

    /// Registers the buttons.
    void onEnable() override;

private:
    const ButtonMessages* registered(const Button& button) const;
};

}  // namespace wh
