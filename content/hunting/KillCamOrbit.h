#pragma once
// Turns the kill-cam slowly about the vertical while it is shown, so the view circles
// the last animal killed.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace wh::content::hunting {

class KillCamOrbit : public Component {
    WH_COMPONENT(KillCamOrbit)
public:
    KillCamOrbit() = default;
    /// Degrees per second of scaled time (usually 15..40).
    float degreesPerSecond = 25.0f;

    void onUpdate() override;
};

/// The kill-cam shown at the last kill when the mission is met: an orbiting root with a
/// priority-40 virtual camera 11 m behind and 4 m above, looking at it.
GameObject& BuildKillCam();

}  // namespace wh::content::hunting
