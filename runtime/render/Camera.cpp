// Camera space here is x right, y up, z forward (the object's own axes); pixels
// start at the bottom-left corner. The GL matrices flip z for the front end.
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/device.h"
#include "platform/engine/game_object.h"
#include "platform/render.h"
#include "runtime/render/RenderWorld.h"

namespace wh {
namespace {
// The clamp keeps the result positive and finite, because worldToScreenPoint divides by it. At 90
// degrees it is 1, so the view's half height equals the depth.
float tanHalfFov(float fovDeg) {
    float fov = std::clamp(fovDeg, 1.0f, 179.0f);
    return std::tan(glm::radians(fov) * 0.5f);
}
// At least 1 pixel, so a screen reported as zero-sized cannot cause a division by zero in aspect()
// or the pixel conversions.
float screenW() {
    return float(std::max(1, Device::screenWidth()));
}
float screenH() {
    return float(std::max(1, Device::screenHeight()));
}
}  // namespace

// The first enabled camera tagged MainCamera wins, then the first enabled one of any tag; null
// when there is no render world or no camera.
Camera* Camera::main() {
    RenderWorld* world = RenderWorld::find();
    if (!world) return nullptr;
    // Enable order, not draw order, decides which one counts as first.
    std::vector<Camera*> all = world->camerasInEnableOrder();
    for (Camera* c : all)
        if (c->gameObject().tag() == "MainCamera") return c;
    return all.empty() ? nullptr : all.front();
}

std::vector<Camera*> Camera::allCameras() {
    RenderWorld* world = RenderWorld::find();
    return world ? world->cameras() : std::vector<Camera*>{};
}

float Camera::aspect() const {
    return screenW() / screenH();
}

// Turns the point into camera axes, divides by depth to get -1..1 and scales to pixels. At 90
// degrees on a 1920 by 1080 screen, a local point (0, 1, 2) gives ny 0.5 and lands on (960, 810).
// The returned z is the true signed depth; when it is negative the point is behind the camera and
// x and y come out mirrored.
Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Transform& t = transform();
    Vec3 local = glm::inverse(t.rotation()) * (world - t.position());
    const float th = tanHalfFov(fieldOfView);
    // A point in the camera plane has no projection; keep it finite and far off-screen.
    const float z = std::abs(local.z) < 1e-6f ? (local.z < 0 ? -1e-6f : 1e-6f) : local.z;
    const float nx = local.x / (z * th * aspect());
    const float ny = local.y / (z * th);
    return {(nx + 1) * 0.5f * screenW(), (ny + 1) * 0.5f * screenH(), local.z};
}

// Undoes worldToScreenPoint. The z of screen is depth along the forward axis, not distance from
// the eye, so pixels sharing one z map to a plane facing the camera.
Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const Transform& t = transform();
    const float th = tanHalfFov(fieldOfView);
    const float nx = screen.x / screenW() * 2 - 1;
    const float ny = screen.y / screenH() * 2 - 1;
    Vec3 local{nx * th * aspect() * screen.z, ny * th * screen.z, screen.z};
    return t.position() + t.rotation() * local;
}

ScreenRay Camera::screenPointToRay(Vec3 screen) const {
    const Transform& t = transform();
    const float th = tanHalfFov(fieldOfView);
    const float nx = screen.x / screenW() * 2 - 1;
    const float ny = screen.y / screenH() * 2 - 1;
    Vec3 local{nx * th * aspect(), ny * th, 1};
    ScreenRay ray;
    // The z of local is 1, so scaling by nearClipPlane puts the origin exactly on the near plane,
    // under the pixel.
    ray.origin = t.position() + t.rotation() * (local * nearClipPlane);
    ray.direction = glm::normalize(t.rotation() * local);
    return ray;
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Matrices apply right to left: move the eye to the origin, then undo its rotation. The z flip
    // on return must come last, in camera axes, so a point 5 ahead ends at z -5, as OpenGL
    // expects.
    Mat4 view = glm::mat4_cast(glm::inverse(t.rotation())) * glm::translate(Mat4(1), -t.position());
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * view;
}

Mat4 Camera::projectionMatrix() const {
    // Uses the same clamp as tanHalfFov, so what is drawn lines up with the pixel conversions.
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect(),
                            nearClipPlane, farClipPlane);
}

void Camera::onEnable() {
    RenderWorld::get().add(*this);
}

void Camera::onDisable() {
    if (RenderWorld* world = RenderWorld::find()) world->remove(*this);
}

void Camera::describe(std::vector<std::string>& lines) const {
    lines.push_back("fieldOfView: " + std::to_string(fieldOfView));
    lines.push_back("depth: " + std::to_string(depth));
}

}  // namespace wh
