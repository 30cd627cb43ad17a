#include "game/transport/BackTrailerrController.h"

namespace wh {

void BackTrailerrController::onStart() {
    ActivateTrailerFinalStop(false);
}

void BackTrailerrController::DoorControlerMethod(bool open) {
    if (Animator* a = _animator.get()) a->setBool("OpenDoor", open);
    ActivateTrailerFinalStop(open);
}

void BackTrailerrController::ActivateTrailerFinalStop(bool show) {
    if (GameObject* target = finalDestination_Trailer.get()) target->setActive(show);
}

}  // namespace wh
