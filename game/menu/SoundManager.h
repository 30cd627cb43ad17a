#pragma once
// Plays one random clip of a list each time its object is enabled, on top of
// whatever its audio source is playing.
#include <vector>

#include "platform/audio.h"
#include "platform/engine.h"

namespace wh {

class SoundManager : public Component {
    WH_COMPONENT(SoundManager)
public:
    SoundManager() = default;

    /// The clips to choose from.
    std::vector<AudioClip> sounds;
    /// Set when enabled: one clip plays in the next update.
    bool soundEnabled = false;
    /// The audio source of this object (taken when the component starts).
    Ref<AudioSource> audioSource;

    /// Takes the own audio source.
    void onStart() override;
    /// Asks for one clip in the next update.
    void onEnable() override;
    /// Plays the asked-for clip, or warns when the list is empty.
    void onUpdate() override;
};

}  // namespace wh
