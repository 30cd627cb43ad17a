/*
 * Circles its object around the target at a frame-rate independent speed, standing still without
 * one.
 */
#include "game/presentation/Example.h"

namespace wh {

void Example::onUpdate() {
    if (GameObject* centre = target.get())
        transform().rotateAround(centre->transform().position(), kUp, 20.0f * Time::deltaTime());
}

}  // namespace wh
