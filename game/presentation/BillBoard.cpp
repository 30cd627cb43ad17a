/*
 * Only the camera's rotation counts; where either object stands plays no part.
 */
#include "game/presentation/BillBoard.h"

#include "platform/render.h"

namespace wh {

void BillBoard::onUpdate() {
    if (Camera* camera = Camera::main()) transform().setRotation(camera->transform().rotation());
}

}  // namespace wh
