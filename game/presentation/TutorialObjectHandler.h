#pragma once
// The one-time joystick hint: shown 0.3 s after the level starts unless it was
// seen before, and hidden (and remembered as seen) when tapped or 6 s after start.
#include "platform/engine.h"

namespace wh {

class TutorialObjectHandler : public Component {
    WH_COMPONENT(TutorialObjectHandler)
public:
    TutorialObjectHandler() = default;

    /// The hint object (a hand over the joystick).
    Ref<GameObject> JoystickHandTutObject;

    /// Remembers the hint as seen ("J_hand_showed" = 1) and hides it.
    void J_Hand_Clicked();

    /// First frame: shows the hint 0.3 s later unless seen, hides it 6 s later.
    void onStart() override;
};

}  // namespace wh
