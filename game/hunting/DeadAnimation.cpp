/*
 * Fires the "Dead" trigger once at start, if an animator is set.
 */
#include "game/hunting/DeadAnimation.h"

#include "platform/animation.h"

namespace wh {

void DeadAnimation::onStart() {
    if (Animator* a = animator.get()) a->setTrigger("Dead");
}

}  // namespace wh
