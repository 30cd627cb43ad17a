/*
 * Compares a current setting with the value a button stands for and writes the result to the
 * Button on the same object; without a Button, refresh does nothing.
 */
#include "content/ui/ChoiceMarks.h"

#include "game/menu/MainMenuControllerScript.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

namespace wh::content {

void SoundChoiceMark::refresh() {
    if (auto* button = gameObject().getComponent<Button>())
        button->chosen = MainMenuControllerScript::soundCondition.get() == soundOn;
}

void SteeringChoiceMark::refresh() {
    if (auto* button = gameObject().getComponent<Button>())
        button->chosen = int(VehicleSettings::mobileController()) == scheme;
}

}  // namespace wh::content
