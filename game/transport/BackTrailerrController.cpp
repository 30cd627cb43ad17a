#include "game/transport/BackTrailerrController.h"

namespace wh {

void BackTrailerrController::onStart() {
    ActivateTrailerFinalStop(false);
}

void BackTrailerrController::DoorControlerMethod(bool open) {
    // Only a door that moves makes a sound (levels set the closed door again at start).
    if (Animator* a = _animator.get(); a && a->getBool("OpenDoor") != open)
        PlayFlat(open ? doorOpenSound : doorShutSound);
    if (Animator* a = _animator.get()) a->setBool("OpenDoor", open);
    ActivateTrailerFinalStop(open);
}

void BackTrailerrController::ActivateTrailerFinalStop(bool show) {
    if (GameObject* target = finalDestination_Trailer.get()) target->setActive(show);
}

}  // namespace wh
