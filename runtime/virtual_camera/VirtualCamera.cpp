/*
 * Works out where a virtual camera stands and looks from its follow and lookAt targets, writes
 * that into its own transform, and joins or leaves the camera system as it is enabled or disabled.
 */
#include "platform/engine/game_object.h"
#include "platform/virtual_camera.h"
#include "runtime/virtual_camera/VirtualCameraSystem.h"

namespace wh {

Vec3 VirtualCamera::viewPosition() const {
    if (GameObject* target = follow.get()) return target->transform().position() + followOffset;
    return transform().position();
}

Quat VirtualCamera::viewRotation() const {
    if (GameObject* target = lookAt.get()) {
        // Aims from viewPosition(), not from the transform, so the rotation is right even before
        // updateView() has moved the camera.
        Vec3 to = target->transform().position() + lookAtOffset - viewPosition();
        // Standing on the target leaves no direction to look in; keep the current one.
        if (glm::dot(to, to) > 1e-10f) return math::LookRotation(to);
    }
    return transform().rotation();
}

void VirtualCamera::updateView() {
    Vec3 p = viewPosition();
    Quat q = viewRotation();
    transform().setPositionAndRotation(p, q);
}

void VirtualCamera::onEnable() {
    VirtualCameraSystem& system = VirtualCameraSystem::get();
    // A fresh number on each enable makes a camera that is switched off and on again the newest,
    // which decides priority ties.
    activation_ = system.nextActivation();
    system.add(*this);
}

void VirtualCamera::onDisable() {
    if (VirtualCameraSystem* system = VirtualCameraSystem::find()) system->remove(*this);
}

void VirtualCamera::describe(std::vector<std::string>& lines) const {
    lines.push_back("priority: " + std::to_string(priority));
    lines.push_back("fieldOfView: " + std::to_string(lens.fieldOfView));
}

}  // namespace wh
