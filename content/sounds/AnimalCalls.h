#pragma once
// Animals are heard before they are seen: each species has a synthesised call (a
// pitched, vibrato voice with its own contour) that an animal gives now and then from
// its own positional source.
#include "content/sounds/GameSounds.h"
#include "platform/audio.h"
#include "platform/engine.h"

namespace wh::content::sounds {

/// The call of a species (about 0.6..1.4 seconds).
AudioClip CallClip(CallKind kind);

/// The call of the hunted species in objective slot (0..11; the second raptor calls as
/// the first); Buffalo for any other number.
CallKind CallKindOfSlot(int slot);

/// Gives an animal template its occasional call: an AnimalCaller of kind on its
/// AudioSource (added when missing), made positional and audible to about 200 m.
void GiveCall(GameObject& animal, CallKind kind);

/// On an animal with an AudioSource (added when missing, positional): calls at random
/// intervals of scaled game time while the object is active and within its source's
/// maxDistance of the drawing camera (a call nobody could hear is skipped).
class AnimalCaller : public Component {
    WH_COMPONENT(AnimalCaller)
public:
    AnimalCaller() = default;
    CallKind kind = CallKind::Buffalo;
    /// Seconds of scaled game time between calls, drawn between these (usually 8..25).
    float minInterval = 8.0f;
    float maxInterval = 25.0f;
    /// Volume scale 0..1 of a call.
    float volume = 0.8f;

    /// Seconds until the next call.
    float untilNextCall() const { return wait_; }

    /// Finds the animal's source.
    void onCreate() override;
    /// Draws the wait before the first call.
    void onEnable() override;
    /// Counts the wait down in scaled time and calls when it runs out.
    void onUpdate() override;

private:
    void schedule();
    Ref<AudioSource> source_;
    float wait_ = 0;
};

}  // namespace wh::content::sounds
