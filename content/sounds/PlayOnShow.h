#pragma once
// A cue for a panel: the completion jingle when the complete panel shows, the sting
// when the failed panel does. Being shown is the event, so no controller needs to know
// about sound. A panel that is built showing (and hidden at start) stays silent then.
#include <cstdint>

#include "platform/audio.h"
#include "platform/engine.h"

namespace wh::content::sounds {

class PlayOnShow : public Component {
    WH_COMPONENT(PlayOnShow)
public:
    PlayOnShow();
    /// Copies the settings; the copy counts as made now.
    PlayOnShow(const PlayOnShow& other);
    /// Heard each time the object is shown (empty: silent).
    AudioClip clip;
    /// Volume scale 0..1.
    float volume = 1.0f;

    /// Plays clip on the flat voice, except while the scene is being built.
    void onEnable() override;

private:
    // Frame the component was made in: being enabled in that same frame is the scene
    // being built, not the panel being shown.
    std::uint64_t madeFrame_ = 0;
};

}  // namespace wh::content::sounds
