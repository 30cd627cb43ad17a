#pragma once
// One drive-through checkpoint of a chain.
#include <string>

#include "platform/audio.h"
#include "platform/engine.h"

namespace wh {

class CheckpointManager;

/// A trigger volume: an object tagged TargetTag passing through hides the checkpoint,
/// shows the explosion effect and advances the chain's manager (if any).
class CheckPoint : public Component {
    WH_COMPONENT(CheckPoint)
public:
    CheckPoint() = default;
    /// Tag of the object that may pass, usually "Player".
    std::string TargetTag;
    /// Effect template copied when passed; optional.
    Ref<GameObject> explosion;
    /// Where the effect appears (position and rotation); optional.
    Ref<GameObject> explosionPosition;
    /// Heard when passed (empty: silent).
    AudioClip passSound;

    /// The manager found among the parents on the first frame (empty without one).
    CheckpointManager* manager() const;

    void onStart() override;
    void onTriggerEnter(Collider& other) override;

private:
    Ref<CheckpointManager> manager_;
};

}  // namespace wh
