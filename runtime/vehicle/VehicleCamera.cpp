// Follow rig. ThirdPerson keeps its own heading that turns towards the target's at a
// limited rate, so a truck spinning on the spot does not whip the view around; the
// position then follows the heading's goal with critically damped smoothing and the
// view turns to look at a point above the target.
#include <cmath>

#include "platform/render.h"
#include "platform/vehicle.h"
#include "platform/virtual_camera.h"

namespace wh {

namespace {
// Yaw in degrees of a transform's forward flattened onto the ground.
float yawOf(const Transform& t) {
    Vec3 f = t.forward();
    if (std::abs(f.x) < 1e-6f && std::abs(f.z) < 1e-6f) f = t.up() * -1.0f;
    return glm::degrees(std::atan2(f.x, f.z));
}

const char* modeName(VehicleCameraMode m) {
    switch (m) {
        case VehicleCameraMode::ThirdPerson:
            return "ThirdPerson";
        case VehicleCameraMode::TopDown:
            return "TopDown";
        case VehicleCameraMode::Hood:
            return "Hood";
    }
    return "?";
}
}  // namespace

void VehicleCamera::nextMode() {
    cameraMode = VehicleCameraMode((int(cameraMode) + 1) % 3);
}

void VehicleCamera::setTarget(GameObject* object) {
    target = Ref<GameObject>(object);
    headingValid_ = false;
}

void VehicleCamera::goal(Vec3& position, Quat& rotation) const {
    GameObject* t = target.get();
    if (!t) {
        position = transform().position();
        rotation = transform().rotation();
        return;
    }
    const Transform& tt = t->transform();
    const Vec3 base = tt.position();
    switch (cameraMode) {
        case VehicleCameraMode::ThirdPerson: {
            float heading = headingValid_ ? heading_ : yawOf(tt);
            position =
                base + math::AngleAxis(heading, kUp) * Vec3(0, settings.height, -settings.distance);
            Vec3 look = base + Vec3(0, settings.lookAtHeight, 0) - position;
            rotation = math::LookRotation(look);
            return;
        }
        case VehicleCameraMode::TopDown:
            position = base + Vec3(0, settings.topDownHeight, 0);
            rotation = math::LookRotation(Vec3(0, -1, 0), kForward);
            return;
        case VehicleCameraMode::Hood:
            position = tt.transformPoint(settings.hoodOffset);
            rotation = tt.rotation();
            return;
    }
}

void VehicleCamera::snap() {
    if (GameObject* t = target.get()) {
        heading_ = yawOf(t->transform());
        headingValid_ = true;
    }
    Vec3 p;
    Quat q;
    goal(p, q);
    transform().setPositionAndRotation(p, q);
    velocity_ = Vec3(0);
}

void VehicleCamera::onStart() {
    snap();
}

void VehicleCamera::onEnable() {
    snap();
}

void VehicleCamera::onLateUpdate() {
    VirtualCamera* view = getComponent<VirtualCamera>();
    if (settings.fieldOfView > 0) {
        if (Camera* cam = getComponent<Camera>()) cam->fieldOfView = settings.fieldOfView;
        if (view) view->lens.fieldOfView = settings.fieldOfView;
    }
    // Seen through a brain, the view keeps out of whatever stands between it and the
    // target it follows now.
    if (view) view->collisionPivot = target;
    GameObject* t = target.get();
    if (!t) return;
    const float dt = Time::deltaTime();
    if (!headingValid_) {
        heading_ = yawOf(t->transform());
        headingValid_ = true;
    } else if (dt > 0) {
        float want = yawOf(t->transform());
        float step = settings.headingSpeed * dt;
        float delta = math::DeltaAngle(heading_, want);
        heading_ += settings.headingSpeed > 0 ? std::clamp(delta, -step, step) : delta;
    }
    Vec3 p;
    Quat q;
    goal(p, q);
    if (cameraMode == VehicleCameraMode::Hood) {
        transform().setPositionAndRotation(p, q);
        velocity_ = Vec3(0);
        return;
    }
    Vec3 now = transform().position();
    if (settings.positionSmoothing > 0 && dt > 0)
        now = math::SmoothDamp(now, p, velocity_, settings.positionSmoothing, dt);
    else if (settings.positionSmoothing <= 0)
        now = p;
    if (cameraMode == VehicleCameraMode::ThirdPerson) {
        Vec3 look = t->transform().position() + Vec3(0, settings.lookAtHeight, 0) - now;
        if (glm::length(look) > 1e-4f) q = math::LookRotation(look);
    }
    transform().setPositionAndRotation(now, q);
}

void VehicleCamera::describe(std::vector<std::string>& lines) const {
    GameObject* t = target.get();
    lines.push_back(std::string("mode: ") + modeName(cameraMode));
    lines.push_back("target: " + (t ? t->path() : std::string("none")));
}

}  // namespace wh
