#pragma once
// Keeps a camera at the offset from the player it had on its first frame; the
// camera's rotation is left alone.
#include "platform/engine.h"

namespace wh {

class CameraMovement : public Component {
    WH_COMPONENT(CameraMovement)
public:
    CameraMovement() = default;
    /// The object followed.
    Ref<GameObject> player;
    /// Own position minus the player's, in metres (world axes), measured on the first frame.
    Vec3 offset{0, 0, 0};

    void onStart() override;
    void onLateUpdate() override;
};

}  // namespace wh
