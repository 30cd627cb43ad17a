/*
 * Works from the two positions, so the camera's own rotation plays no part.
 */
#include "game/presentation/BillboardScript.h"

#include "platform/render.h"

namespace wh {

void BillboardScript::onUpdate() {
    Camera* camera = Camera::main();
    if (!camera) return;
    const Vec3 target = camera->transform().position();
    if (glm::length(target - transform().position()) < 1e-6f) return;
    transform().lookAt(target);
    // lookAt sets the rotation afresh, so the quarter turns do not add up.
    transform().rotate(Vec3(1, 0, 0), 90.0f, Space::Self);
}

}  // namespace wh
