/*
 * Overwrites the pose of _object each update, discarding its earlier moves.
 */
#include "game/transport/checkPostion.h"

namespace wh {

void checkPostion::onUpdate() {
    _object->transform().setPositionAndRotation(transform().position(), transform().rotation());
}

}  // namespace wh
