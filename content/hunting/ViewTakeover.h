#pragma once
// While its object is active, the camera on it is the view the window shows: the
// scene's main camera steps aside (its camera component is switched off) and comes back
// when this object goes. The bullet-time shot's camera carries it, since the window
// draws the one main camera only.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace wh {
class Camera;
}

namespace wh::content::hunting {

class ViewTakeover : public Component {
    WH_COMPONENT(ViewTakeover)
public:
    ViewTakeover() = default;
    /// The camera that steps aside while this object is active.
    Ref<Camera> mainCamera;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace wh::content::hunting
