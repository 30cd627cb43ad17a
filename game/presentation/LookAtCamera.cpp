/*
 * Settles the camera on the first frame, then turns the object through face(), called from either
 * onStart or onUpdate but never both.
 */
#include "game/presentation/LookAtCamera.h"

namespace wh {

void LookAtCamera::onStart() {
    if (!lookAtCamera) {
        if (Camera* main = Camera::main()) lookAtCamera = Ref<Camera>(*main);
    }
    if (lookOnlyOnAwake) face();
}

void LookAtCamera::onUpdate() {
    if (!lookOnlyOnAwake) face();
}

void LookAtCamera::face() {
    // Looked up on each call, so with no camera the object simply keeps its orientation.
    Camera* camera = lookAtCamera.get();
    if (!camera) return;
    const Vec3 target = camera->transform().position();
    // Standing on the camera gives no direction to face.
    if (glm::length(target - transform().position()) < 1e-6f) return;
    transform().lookAt(target);
}

}  // namespace wh
