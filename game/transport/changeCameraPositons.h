#pragma once
// Glides a camera to this object's position while it keeps watching a target.
#include "platform/engine.h"

namespace wh {

class changeCameraPositons : public Component {
    WH_COMPONENT(changeCameraPositons)
public:
    changeCameraPositons() = default;
    /// The object the camera looks at.
    Ref<GameObject> bulletObject;
    /// The camera that is moved.
    Ref<GameObject> CameraObject;
    /// Smoothing time in frames' worth: smoothing seconds = frame seconds × speed
    /// (about 0.5 s at 60 frames per second with 30).
    float speed = 30.0f;
    /// Metres per second carried between frames by the smoothing.
    Vec3 velocity{0, 0, 0};

    void onStart() override;
    void onLateUpdate() override;
};

}  // namespace wh
