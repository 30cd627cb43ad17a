#pragma once
// On a level button of the menu: the level's three description lines.
#include <string>

#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {

class MainMenuControllerScript;

class LevelDescriptionsScript : public Component {
    WH_COMPONENT(LevelDescriptionsScript)
public:
    LevelDescriptionsScript() = default;

    /// The menu's three description texts.
    Ref<Text> LevelDescription_1;
    Ref<Text> LevelDescription_2;
    Ref<Text> LevelDescription_3;
    /// This level's three lines.
    std::string message_1;
    std::string message_2;
    std::string message_3;
    /// The menu controller, owner of the click sound.
    Ref<MainMenuControllerScript> mainmenumanager;

    /// Copies the three lines into the description texts and plays the click sound.
    void OnclickBubutton();
};

}  // namespace wh
