/*
 * Copies the direction and colour of up to two lights into the renderer's material in the late
 * update, so light changes made earlier in the frame are included.
 */
#include "game/presentation/SynchronizeLights.h"

namespace wh {

void SynchronizeLights::onLateUpdate() {
    Renderer* renderer = getComponent<Renderer>();
    if (!renderer) {
        // The flag limits the warning to one per component instead of one per frame.
        if (!warnedNoRenderer_)
            Log::warning("SynchronizeLights on " + gameObject().path() + " has no renderer");
        warnedNoRenderer_ = true;
        return;
    }
    struct Slot {
        const Ref<Light>& light;
        const char* direction;
        const char* color;
    };
    // Each slot pairs a light with its shader property names; an empty light is skipped and its
    // properties keep their last values.
    for (const Slot& slot : {Slot{light0, "_LightDirection0", "_MyLightColor0"},
                             Slot{light1, "_LightDirection1", "_MyLightColor1"}}) {
        Light* light = slot.light.get();
        if (!light) continue;
        // A directional light shines along its +z, so -z points back at it.
        Vec3 towardLight = light->transform().rotation() * Vec3(0, 0, -1);
        Material material = renderer->material();
        material.setVector(slot.direction, Vec4(towardLight, 0.0f));
        material.setColor(slot.color, light->color);
    }
}

}  // namespace wh
