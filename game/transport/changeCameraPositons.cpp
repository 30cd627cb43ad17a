/*
 * Aims the camera once at start, then moves and re-aims it each late update.
 */
#include "game/transport/changeCameraPositons.h"

namespace wh {

void changeCameraPositons::onStart() {
    CameraObject->transform().lookAt(bulletObject->transform().position());
}

void changeCameraPositons::onLateUpdate() {
    Transform& cam = CameraObject->transform();
    float dt = Time::deltaTime();
    // The smoothing time grows with frame time: at 30 frames per second, speed 30 gives 1 second.
    cam.setPosition(
        math::SmoothDamp(cam.position(), transform().position(), velocity, dt * speed, dt));
    // Aimed after the move, so the rotation fits the new position.
    cam.lookAt(bulletObject->transform().position());
}

}  // namespace wh
