/*
 * Copies the camera's rotation onto the character each frame and reports the held gun to the
 * Animator found at start. The animator update and the two placement helpers run only when called
 * from elsewhere, and the update does nothing until start has found an Animator.
 */
#include "game/hunting/AdvanceSniperThirdPerson.h"

#include "platform/rifle_kit.h"

namespace wh {

void AdvanceSniperThirdPerson::onStart() {
    characterAnimator = getComponent<Animator>();
    if (!characterAnimator) Log::error("Animator component not found.");
}

void AdvanceSniperThirdPerson::onUpdate() {
    if (GameObject* cam = CameraObject.get()) transform().setRotation(cam->transform().rotation());
}

// No gun handler or no current gun counts as a rifle. The bool is never set to false here.
void AdvanceSniperThirdPerson::updateCharacterAnimator() {
    Animator* anim = characterAnimator.get();
    if (!anim) return;
    GunHandler* guns = GunHandler::find();
    Gun* gun = guns ? guns->currentGun() : nullptr;
    // Only a rifle is announced; a pistol leaves the animator's last choice alone.
    if (!gun || !gun->isPistol) anim->setBool("Rifle", true);
}

void AdvanceSniperThirdPerson::setRotation(Ref<GameObject> objectTransform, Quat rotation) {
    if (GameObject* o = objectTransform.get())
        o->transform().setPositionAndRotation(transform().position(), rotation);
}

// A set flag clears its component rather than keeping it; w passes through unchanged.
void AdvanceSniperThirdPerson::setRotation(Ref<GameObject> objectTransform, Quat rotation, bool bX,
                                           bool bY, bool bZ) {
    if (bX) rotation.x = 0;
    if (bY) rotation.y = 0;
    if (bZ) rotation.z = 0;
    setRotation(std::move(objectTransform), rotation);
}

void AdvanceSniperThirdPerson::describe(std::vector<std::string>& lines) const {
    lines.push_back(std::string("animator: ") + (characterAnimator ? "found" : "none"));
}

}  // namespace wh
