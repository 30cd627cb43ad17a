/*
 * Drives the shared fader from key and touch presses, using isFadedIn to remember which fade comes
 * next.
 */
#include "game/presentation/FadeControllerDEMO1.h"

#include "game/presentation/FadeController.h"

namespace wh {

namespace {
bool pressedThisFrame() {
    if (Input::anyKeyDown()) return true;
    // Only the frame in which a touch begins counts, so a held finger does not toggle again.
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::getTouch(i).phase == TouchPhase::Began) return true;
    return false;
}
}  // namespace

void FadeControllerDEMO1::onStart() {
    FadeController& fader = FadeController::Instance();
    fader.SetSortingOrder(1);
    fader.FadeIn(fadeInTime, fadeInColor);
    isFadedIn = true;
}

void FadeControllerDEMO1::onUpdate() {
    FadeController& fader = FadeController::Instance();
    // A press during a running fade is dropped, not queued.
    if (!fader.IsFinish() || !pressedThisFrame()) return;
    if (isFadedIn)
        fader.FadeOut(fadeOutTime, fadeOutColor);
    else
        fader.FadeIn(fadeInTime, fadeInColor);
    isFadedIn = !isFadedIn;
}

}  // namespace wh
