#include "game/hunting/BloodSplatterScript.h"

#include "platform/input.h"

namespace wh {

void BloodSplatterScript::onUpdate() {
    // The primary pointer: a mouse click or the first finger landing; one decal a frame.
    const bool tap = Input::touchCount() > 0 && Input::getTouch(0).phase == TouchPhase::Began;
    if (Input::getMouseButtonDown(0) || tap) placeBlood();
}

void BloodSplatterScript::placeBlood() {
    const GameObject* decal = bloodPrefab.get();
    GameObject* where = bloodPosition.get();
    GameObject* turn = bloodRotation.get();
    if (!decal || !where || !turn) return;
    turn->transform().rotate(kUp, float(bloodLocalRotationYOffset), Space::Self);
    Instantiate(*decal, where->transform().position(), turn->transform().rotation());
    bloodInstances.clear();
    for (GameObject* o : FindGameObjectsWithTag("blood"))
        if (!o->destroyPending()) bloodInstances.emplace_back(o);
    // The cap keeps the decal count bounded however long the player taps.
    if (int(bloodInstances.size()) >= maxAmountBloodPrefabs && !bloodInstances.empty())
        Destroy(*bloodInstances.front());
}

}  // namespace wh
