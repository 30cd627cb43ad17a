#pragma once
// The truck's rear door and the loading target inside its trailer.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/engine.h"

namespace wh {

/// On each truck. The loading target (finalDestination_Trailer) is shown exactly while
/// the rear door is open, so an animal can only be loaded through an open door.
class BackTrailerrController : public Component {
    WH_COMPONENT(BackTrailerrController)
public:
    BackTrailerrController() = default;
    /// The truck's animator, with the bool "OpenDoor".
    Ref<Animator> _animator;
    /// The trailer's loading target (a FinalDestination object); optional.
    Ref<GameObject> finalDestination_Trailer;
    /// The trailer body that carries the animal.
    Ref<GameObject> Trailer_Object;
    /// Heard when the door opens or shuts (empty: silent).
    AudioClip doorOpenSound;
    AudioClip doorShutSound;

    /// Opens (true) or closes the rear door: sets "OpenDoor" and shows the loading
    /// target while open.
    void DoorControlerMethod(bool open);
    /// Shows or hides the loading target when one is configured.
    void ActivateTrailerFinalStop(bool show);
    /// The trailer body (nullptr when not configured).
    GameObject* getTrailer() const { return Trailer_Object.get(); }

    void onStart() override;
};

}  // namespace wh
