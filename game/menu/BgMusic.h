#pragma once
// The background music: the first music object to start registers itself and is
// kept across every scene load; copies in scenes loaded later destroy themselves,
// so returning to the menu never starts the music a second time.
#include "platform/audio.h"
#include "platform/engine.h"

namespace wh {

class BgMusic : public Component {
    WH_COMPONENT(BgMusic)
public:
    BgMusic() = default;

    /// The surviving music component, empty before the first one starts.
    static inline AppStatic<Ref<BgMusic>> instance{};
    /// The audio source of the registered music object.
    Ref<AudioSource> bgMusicInstance;

    /// Holds the music where it is (nothing when there is no source).
    void setBgMusicPause();
    /// Continues the music from where it was held (nothing when there is no source).
    void setBgMusicResume();

    /// The registered music, found in the loaded scenes (and registered) when none is
    /// registered yet; nullptr when there is none.
    static BgMusic* Find();

    /// Shows and unlocks the cursor, then registers and keeps this music or removes this copy.
    void onStart() override;
};

}  // namespace wh
