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

}  // namespace wh::content::hunting
