#pragma once
// Marks the button of a setting that is in force as the chosen one, so a player sees
// which sound state and which steering scheme is on: each frame the button on the
// same object is chosen exactly when the game's current state is the one it sets.
#include "platform/engine.h"

namespace wh::content {

/// On a SOUND ON or SOUND OFF button: chosen while the sound is in that state.
class SoundChoiceMark : public Component {
    WH_COMPONENT(SoundChoiceMark)
public:
    /// The sound state the button sets (true for SOUND ON).
    bool soundOn = true;
    void onEnable() override { refresh(); }
    void onUpdate() override { refresh(); }
    /// Marks the button now.
    void refresh();
};

/// On a steering-scheme button: chosen while that scheme steers the truck.
class SteeringChoiceMark : public Component {
    WH_COMPONENT(SteeringChoiceMark)
public:
    /// The scheme the button sets: 0 arrows, 1 wheel, 2 tilt.
    int scheme = 0;
    void onEnable() override { refresh(); }
    void onUpdate() override { refresh(); }
    /// Marks the button now.
    void refresh();
};

}  // namespace wh::content
