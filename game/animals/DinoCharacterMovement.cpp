/*
 * Both components are looked up once at start; if either is missing then, a single warning is
 * logged and later frames leave the Animator alone rather than searching again.
 */
#include "game/animals/DinoCharacterMovement.h"

namespace wh {

void DinoCharacterMovement::onStart() {
    animator_ = getComponent<Animator>();
    if (GameObject* parent = AniamlParentObject.get())
        dragon_ = parent->getComponent<DragonController>();
    if (!animator_ || !dragon_)
        Log::warning("DinoCharacterMovement: Animator or parent DragonController not found on " +
                     gameObject().path());
}

void DinoCharacterMovement::onUpdate() {
    Animator* animator = animator_.get();
    const DragonController* dragon = dragon_.get();
    if (animator && dragon) animator->setFloat("Forward", dragon->zMove);
}

}  // namespace wh
