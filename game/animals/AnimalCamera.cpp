/*
 * Toggles the referenced camera object, doing nothing when none is set.
 */
#include "game/animals/AnimalCamera.h"

namespace wh {

void AnimalCamera::ActivateCamera(bool active) {
    if (GameObject* camera = _animalCamera.get()) camera->setActive(active);
}

}  // namespace wh
