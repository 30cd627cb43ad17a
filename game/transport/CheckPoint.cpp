/*
 * Reacts to a tagged object entering: the checkpoint hides itself first, then plays its sound and
 * effect, and last tells the manager cached at start.
 */
#include "game/transport/CheckPoint.h"

#include "game/transport/CheckpointManager.h"
#include "platform/physics.h"

namespace wh {

CheckpointManager* CheckPoint::manager() const {
    return manager_.get();
}

void CheckPoint::onStart() {
    manager_ = gameObject().getComponentInParent<CheckpointManager>();
}

void CheckPoint::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != TargetTag) return;
    gameObject().setActive(false);
    PlayFlat(passSound);
    if (GameObject* effect = explosion.get()) {
        if (GameObject* at = explosionPosition.get()) {
            Instantiate(*effect, at->transform().position(), at->transform().rotation());
        } else {
            // Without a marker the effect takes the checkpoint's own pose, which hiding the object
            // has not changed.
            Instantiate(*effect, transform().position(), transform().rotation());
        }
    }
    if (CheckpointManager* m = manager_.get()) m->m_NextCheckpoint();
}

}  // namespace wh
