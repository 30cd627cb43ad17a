#pragma once
// Put on a panel to silence the background music exactly while the panel shows.
#include "platform/engine.h"

namespace wh {

class BgMusicOnOff : public Component {
    WH_COMPONENT(BgMusicOnOff)
public:
    BgMusicOnOff() = default;

    /// Pauses the music.
    void onEnable() override;
    /// Resumes the music from where it was paused.
    void onDisable() override;
};

}  // namespace wh
