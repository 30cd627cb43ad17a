/*
 * Publishes this HUD through Instance at start; on destruction clears it only if still its own.
 */
#include "game/hunting/GamePlayUIComponents.h"

namespace wh {

void GamePlayUIComponents::onStart() {
    Instance = Ref<GamePlayUIComponents>(*this);
}

void GamePlayUIComponents::onDestroy() {
    if (Instance->get() == this) Instance = Ref<GamePlayUIComponents>{};
}

}  // namespace wh
