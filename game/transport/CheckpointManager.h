#pragma once
// A chain of drive-through checkpoints: passing one shows the next.
#include <vector>

#include "platform/engine.h"

namespace wh {

/// On a parent of the checkpoints. CheckpointPrefab lists the checkpoints that follow the
/// first one (which stands active in the scene by itself), in order.
class CheckpointManager : public Component {
    WH_COMPONENT(CheckpointManager)
public:
    CheckpointManager() = default;
    std::vector<Ref<GameObject>> CheckpointPrefab;

    /// Counts one more passed checkpoint, hides every listed one and shows the entry at
    /// (passed count - 1); past the end of the list all stay hidden.
    void m_NextCheckpoint();
    /// Checkpoints passed so far (0 at start).
    int passedCount() const { return passed_; }

private:
    int passed_ = 0;
};

}  // namespace wh
