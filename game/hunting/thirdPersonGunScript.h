#pragma once
// Keeps a muzzle point on the third-person gun.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace wh {

class thirdPersonGunScript : public Component {
    WH_COMPONENT(thirdPersonGunScript)
public:
    thirdPersonGunScript() = default;
    /// Given this object's position and rotation every frame.
    Ref<GameObject> muzzlePoint;

    void onUpdate() override;
};

}  // namespace wh
