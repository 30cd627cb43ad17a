/*
 * Hides a hint once the watched truck or animal is far enough, in a straight line over the ground,
 * from a start point taken on enable or, failing that, in the first update that finds it active.
 */
#include "content/scenes/FreeModeMoveHint.h"

#include "game/transport/GameManager_DinoTransport.h"

namespace wh::content::freemode {

GameObject* MoveHint::watched() const {
    GameManager_DinoTransport* gm = level.get();
    if (!gm) return nullptr;
    return watchTruck ? gm->CurrentTruck_Player.get() : gm->CurrentAnimal_Player.get();
}

void MoveHint::onEnable() {
    hasStart_ = false;
    if (GameObject* o = watched()) {
        start_ = o->transform().position();
        hasStart_ = true;
    }
}

void MoveHint::onUpdate() {
    if (done_) {
        gameObject().setActive(false);
        return;
    }
    GameObject* o = watched();
    if (!o || !o->activeInHierarchy()) return;
    const Vec3 now = o->transform().position();
    if (!hasStart_) {
        start_ = now;
        hasStart_ = true;
        return;
    }
    // Moving 3 m along x and 4 m along z gives exactly 5, which already meets the default
    // distance.
    const Vec2 moved{now.x - start_.x, now.z - start_.z};
    if (glm::length(moved) >= distance) {
        done_ = true;
        gameObject().setActive(false);
    }
}

}  // namespace wh::content::freemode
