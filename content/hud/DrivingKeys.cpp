/*
 * Turns key presses into calls on the level controller and the free-mode switches. Update first
 * checks that play is running, then handles pause, then the swap.
 */
#include "content/hud/DrivingKeys.h"

#include "game/transport/FreeModeManager.h"
#include "game/transport/GameManager_DinoTransport.h"

namespace wh::content::hud {

namespace {

bool showing(const Ref<GameObject>& group) {
    const GameObject* g = group.get();
    return g && g->activeInHierarchy();
}

}  // namespace

void DrivingKeys::onUpdate() {
    GameManager_DinoTransport* gm = GameManager_DinoTransport::Instance->get();
    if (!gm) return;
    // Only in play: not during the briefing, behind a result panel or the pause panel.
    const bool playing = gm->gameStarted && gm->gameStatus == GameStatus::LevelStarted &&
                         !showing(gm->LevelPause_Panel);
    if (!playing) return;
    if (Input::getKeyDown(pauseKey)) {
        // The same code, 1, that the on-screen pause button passes. Returning here keeps a swap
        // out of the same frame.
        gm->LevelPause_Buttons(1);
        return;
    }
    FreeModeManager* fm = freeMode.get();
    if (!fm || !Input::getKeyDown(switchKey)) return;
    // The visible group decides the direction; with neither showing, the key does nothing.
    if (showing(gm->vehicleControls)) {
        fm->ActivateAnimal();
    } else if (showing(gm->AnimalControls)) {
        fm->ActivateTruck();
    }
}

}  // namespace wh::content::hud
