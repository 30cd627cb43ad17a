/*
 * Takes the Animator at start if none was set, then fires its attack trigger on key presses.
 */
#include "game/animals/Rikayon.h"

#include "platform/input.h"

namespace wh {

void Rikayon::onStart() {
    if (!animator) animator = getComponent<Animator>();
}

void Rikayon::onUpdate() {
    if (!Input::getKeyDown(KeyCode::Space)) return;
    if (Animator* a = animator.get()) a->setTrigger("Attack_1");
}

}  // namespace wh
