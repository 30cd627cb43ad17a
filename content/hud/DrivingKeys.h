#pragma once
// The keyboard of the drive scenes: Esc opens the pause panel (the desktop player's
// way out of play, as a phone's back button would be), and in free mode one key swaps
// between walking as the animal and driving the truck, doing what the on-screen
// ANIMAL/TRUCK button of the group on screen does. The handbrake needs nothing here:
// the truck reads the "Jump" button, which is the space bar.
#include "platform/engine.h"
#include "platform/input.h"

namespace wh {
class FreeModeManager;
}

namespace wh::content::hud {

class DrivingKeys : public Component {
    WH_COMPONENT(DrivingKeys)
public:
    DrivingKeys() = default;
    /// Opens the pause panel while playing.
    int pauseKey = KeyCode::Escape;
    /// Swaps between animal and truck in free mode ('f').
    int switchKey = KeyCode::A + ('f' - 'a');
    /// The free-mode switches; empty outside free mode (the switch key does nothing).
    Ref<FreeModeManager> freeMode;

    /// Put it on the level controller's object.
    void onUpdate() override;
};

}  // namespace wh::content::hud
