/*
 * Fills the menu's description texts, skipping null ones; MainMenuControllerScript::SetLevelValue
 * calls this too, so a level selected from code also plays the click sound.
 */
#include "game/menu/LevelDescriptionsScript.h"

#include "game/menu/MainMenuControllerScript.h"

namespace wh {

void LevelDescriptionsScript::OnclickBubutton() {
    if (Text* t = LevelDescription_1.get()) t->setText(message_1);
    if (Text* t = LevelDescription_2.get()) t->setText(message_2);
    if (Text* t = LevelDescription_3.get()) t->setText(message_3);
    if (MainMenuControllerScript* menu = mainmenumanager.get()) {
        if (AudioSource* sound = menu->ButtonSound.get()) sound->play();
    }
}

}  // namespace wh
