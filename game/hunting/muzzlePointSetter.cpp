/*
 * Switches the referenced object along with this component's enabled state; a null reference makes
 * both callbacks no-ops.
 */
#include "game/hunting/muzzlePointSetter.h"

namespace wh {

void muzzlePointSetter::onEnable() {
    mzPoint(true);
}

void muzzlePointSetter::onDisable() {
    mzPoint(false);
}

void muzzlePointSetter::mzPoint(bool value) {
    if (GameObject* point = MuzzlePoint.get()) point->setActive(value);
}

}  // namespace wh
