#pragma once
// Feeds two scene lights to its renderer's material every frame, after every other
// per-frame step, so a custom shader lights the surface the way the lights stand.
#include "platform/engine.h"
#include "platform/render.h"

namespace wh {

class SynchronizeLights : public Component {
    WH_COMPONENT(SynchronizeLights)
public:
    /// The lights written as "_LightDirection0"/"_MyLightColor0" and
    /// "_LightDirection1"/"_MyLightColor1" (each optional).
    Ref<Light> light0;
    Ref<Light> light1;

    /// Writes each configured light's direction (surface towards the light, w = 0)
    /// and colour into the own renderer's material.
    void onLateUpdate() override;

private:
    bool warnedNoRenderer_ = false;
};

}  // namespace wh
