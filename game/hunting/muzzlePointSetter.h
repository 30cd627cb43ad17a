#pragma once
// Shows a muzzle point object while this component is enabled.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace wh {

class muzzlePointSetter : public Component {
    WH_COMPONENT(muzzlePointSetter)
public:
    muzzlePointSetter() = default;
    /// The muzzle point object.
    Ref<GameObject> MuzzlePoint;

    /// Activates or deactivates the muzzle point (scene-bound).
    void mzPoint(bool value);

    void onEnable() override;
    void onDisable() override;
};

}  // namespace wh
