#pragma once
// Keeps its object's forward axis pointing at a camera: every frame, or once on
// the first frame when lookOnlyOnAwake is set.
#include "platform/engine.h"
#include "platform/render.h"

namespace wh {

class LookAtCamera : public Component {
    WH_COMPONENT(LookAtCamera)
public:
    LookAtCamera() = default;

    /// The camera faced; empty takes the main camera on the first frame.
    Ref<Camera> lookAtCamera;
    /// True turns once on the first frame and then keeps that orientation.
    bool lookOnlyOnAwake = false;

    /// First frame: takes the main camera when none is set; turns once when lookOnlyOnAwake.
    void onStart() override;
    /// Turns to the camera unless lookOnlyOnAwake.
    void onUpdate() override;

private:
    void face();
};

}  // namespace wh
