/*
 * Builds a camera hung off a turning root, so rotating the root alone carries the view around it.
 */
#include "content/hunting/KillCamOrbit.h"

#include "platform/virtual_camera.h"

namespace wh::content::hunting {

void KillCamOrbit::onUpdate() {
    Transform& t = transform();
    // Multiplying from the left turns about the world's vertical; at 25 degrees per second a full
    // circle takes 14.4 seconds.
    t.setRotation(math::AngleAxis(degreesPerSecond * Time::deltaTime(), kUp) * t.rotation());
}

GameObject& BuildKillCam() {
    GameObject& cam = CreateObject("KillCam");
    cam.addComponent<KillCamOrbit>();
    GameObject& view = CreateObject("View", &cam.transform());
    view.transform().setLocalPosition({0, 4, -11});
    auto& lens = view.addComponent<VirtualCamera>();
    lens.priority = 40;
    lens.lookAt = cam;
    lens.lookAtOffset = {0, 1, 0};
    lens.lens.fieldOfView = 45.0f;
    return cam;
}

}  // namespace wh::content::hunting
