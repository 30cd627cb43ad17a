/*
 * Overwrites the point's pose each frame, so a pose set elsewhere does not last.
 */
#include "game/hunting/thirdPersonGunScript.h"

namespace wh {

void thirdPersonGunScript::onUpdate() {
    if (GameObject* point = muzzlePoint.get())
        point->transform().setPositionAndRotation(transform().position(), transform().rotation());
}

}  // namespace wh
