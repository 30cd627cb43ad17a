/*
 * Takes the material once, then sets its texture offset every frame.
 */
#include "game/presentation/WaterAnimator.h"

namespace wh {

void WaterAnimator::onStart() {
    if (MeshRenderer* mesh = getComponent<MeshRenderer>())
        material_ = mesh->material();
    else
        Log::warning("WaterAnimator on " + gameObject().path() + " has no mesh renderer");
}

void WaterAnimator::onUpdate() {
    if (!material_) return;
    // Computed from total time, not added up per frame, so frame rate causes no drift: t = 10
    // gives 0.5.
    material_.setMainTextureOffset(Vec2(1.0f - 0.05f * float(Time::time()), 0.0f));
}

}  // namespace wh
