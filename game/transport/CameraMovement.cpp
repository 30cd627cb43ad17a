/*
 * Stores the starting offset once, then re-adds it to the player's position in every late update.
 */
#include "game/transport/CameraMovement.h"

namespace wh {

void CameraMovement::onStart() {
    offset = transform().position() - player->transform().position();
}

void CameraMovement::onLateUpdate() {
    transform().setPosition(player->transform().position() + offset);
}

}  // namespace wh
