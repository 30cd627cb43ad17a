/*
 * Turns a running count of passes into the one listed checkpoint left active.
 */
#include "game/transport/CheckpointManager.h"

namespace wh {

void CheckpointManager::m_NextCheckpoint() {
    ++passed_;
    for (const Ref<GameObject>& checkpoint : CheckpointPrefab) {
        if (GameObject* o = checkpoint.get()) o->setActive(false);
    }
    // The first pass makes passed_ 1 and shows entry 0; the second shows entry 1.
    const int next = passed_ - 1;
    if (next < int(CheckpointPrefab.size())) {
        if (GameObject* o = CheckpointPrefab[std::size_t(next)].get()) o->setActive(true);
    }
}

}  // namespace wh
