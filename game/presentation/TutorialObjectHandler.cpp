/*
 * Two timers started on the first frame drive the hint, and the saved "J_hand_showed" flag links
 * them.
 */
#include "game/presentation/TutorialObjectHandler.h"

namespace wh {

void TutorialObjectHandler::onStart() {
    CallAfter("ShowHint", 0.3f, [this] {
        // The flag is read when the timer fires, so a tap within the first 0.3 s already keeps the
        // hint hidden.
        if (GameObject* hint = JoystickHandTutObject.get())
            hint->setActive(SaveStore::ReadInt("J_hand_showed") != 1);
    });
    CallAfter("J_Hand_Clicked", 6.0f, [this] { J_Hand_Clicked(); });
}

void TutorialObjectHandler::J_Hand_Clicked() {
    SaveStore::WriteInt("J_hand_showed", 1);
    if (GameObject* hint = JoystickHandTutObject.get()) hint->setActive(false);
}

}  // namespace wh
