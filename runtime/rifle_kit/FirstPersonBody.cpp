// The hunter's body. Yaw turns the body's object about world up; pitch (and the sway)
// turn the view camera, its child, about its own x axis. Inputs set by other components
// during the frame (move, jump, boost) are used in the late update, so the order in
// which components update never matters, and are reset there for the next frame.
#include <cmath>
#include <sstream>
#include <string>

#include "platform/engine.h"
#include "platform/rifle_kit.h"

namespace wh {
namespace {
constexpr float kBreathRate = 2.0f;  // breath value per second while easing
constexpr float kFrozenTimeScale = 0.001f;
bool finite(float v) {
    return std::isfinite(v);
}
float signedAngle(float deg) {
    return deg > 180.0f ? deg - 360.0f : deg;
}
}  // namespace

void FirstPersonBody::setLookInput(float x, float y) {
    if (!finite(x) || !finite(y)) return;
    // A paused game (time scale near 0) keeps its aim while the player works the panel.
    if (Time::timeScale() <= kFrozenTimeScale) return;
    yaw_ = std::fmod(yaw_ + x * sensitivityX, 360.0f);
    pitch_ = glm::clamp(pitch_ + y * sensitivityY, minPitch, maxPitch);
    applyView();
}

void FirstPersonBody::setJumpInput(bool held) {
    jump_ = held;
}

void FirstPersonBody::setBoostMultiplier(float m) {
    if (finite(m) && m >= 0) boost_ = m;
}

void FirstPersonBody::setBreathHoldTarget(float target) {
    if (finite(target)) breathTarget_ = glm::clamp(target, 0.0f, 1.0f);
}

void FirstPersonBody::move(Vec3 input) {
    if (!canWalk || !finite(input.x) || !finite(input.z)) return;
    Vec3 flat{input.x, 0, input.z};
    const float len = glm::length(flat);
    moveInput_ = len > 1.0f ? flat / len : flat;
}

void FirstPersonBody::lookAt(Vec3 worldPoint) {
    // The view sits off the body's pivot, so turning the body moves it a little: two
    // passes settle the angles on the point seen from where the view ends up.
    for (int pass = 0; pass < 2; ++pass) {
        const Vec3 d = worldPoint - viewPosition();
        const float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
        if (horizontal < 1e-5f && std::fabs(d.y) < 1e-5f) return;
        yaw_ = glm::degrees(std::atan2(d.x, d.z)) - sway_.x;
        pitch_ =
            glm::clamp(glm::degrees(std::atan2(d.y, horizontal)) - sway_.y, minPitch, maxPitch);
        applyView();
    }
}

Vec3 FirstPersonBody::viewPosition() const {
    if (GameObject* cam = cameraObject.get()) return cam->transform().position();
    return transform().position();
}

Vec3 FirstPersonBody::viewForward() const {
    if (GameObject* cam = cameraObject.get()) return cam->transform().forward();
    return transform().forward();
}

void FirstPersonBody::applyView() {
    transform().setRotation(math::AngleAxis(yaw_, kUp));
    const Quat pitchQ = math::AngleAxis(-(pitch_ + sway_.y), kRight);
    const Quat swayQ = math::AngleAxis(sway_.x, kUp);
    if (GameObject* cam = cameraObject.get()) {
        cam->transform().setLocalRotation(swayQ * pitchQ);
    } else {
        transform().setRotation(math::AngleAxis(yaw_ + sway_.x, kUp) * pitchQ);
    }
}

void FirstPersonBody::onStart() {
    started_ = true;
    if (!finite(minPitch) || !finite(maxPitch) || minPitch > maxPitch) {
        Log::warning("FirstPersonBody: pitch limits " + std::to_string(minPitch) + ".." +
                     std::to_string(maxPitch) + " are not a range; using -80..80");
        minPitch = -80.0f;
        maxPitch = 80.0f;
    }
    yaw_ = signedAngle(transform().eulerAngles().y);
    if (GameObject* cam = cameraObject.get())
        pitch_ =
            glm::clamp(-signedAngle(cam->transform().localEulerAngles().x), minPitch, maxPitch);
    applyView();
}

void FirstPersonBody::onUpdate() {
    const float dt = Time::deltaTime();
    breath_ = math::MoveTowards(breath_, breathTarget_, kBreathRate * dt);
    Vec2 sway{0, 0};
    if (swayDegrees > 0 && finite(swayDegrees)) {
        swayClock_ = std::fmod(swayClock_ + dt, 1000.0f * glm::pi<float>());
        // Two slow, unrelated rhythms make a figure the eye cannot follow.
        sway = Vec2{std::sin(swayClock_ * 1.1f), 0.5f * std::sin(swayClock_ * 1.7f)} *
               (swayDegrees * breath_);
    }
    if (sway != sway_) {
        sway_ = sway;
        applyView();
    }
}

void FirstPersonBody::onLateUpdate() {
    const float dt = Time::deltaTime();
    CharacterController* cc = getComponent<CharacterController>();
    if (canWalk && cc && cc->isActiveAndEnabled() && dt > 0) {
        const float speed = walkSpeed * boost_;
        const Vec3 forward = math::AngleAxis(yaw_, kUp) * kForward;
        const Vec3 right = math::AngleAxis(yaw_, kUp) * kRight;
        const Vec3 horizontal = (right * moveInput_.x + forward * moveInput_.z) * speed;
        if (grounded_ && jump_) {
            verticalSpeed_ = jumpSpeed;
        } else if (grounded_ && verticalSpeed_ <= 0) {
            // A small push down keeps the capsule in touch with the ground on slopes.
            verticalSpeed_ = -1.0f;
        } else {
            verticalSpeed_ -= gravity * dt;
        }
        const CollisionFlags flags = cc->move((horizontal + kUp * verticalSpeed_) * dt);
        grounded_ = any(flags, CollisionFlags::Below);
        if (any(flags, CollisionFlags::Above) && verticalSpeed_ > 0) verticalSpeed_ = 0;
    } else if (!cc) {
        grounded_ = true;
    }
    moveInput_ = Vec3{0, 0, 0};
    boost_ = 1.0f;
    jump_ = false;
}

void FirstPersonBody::describe(std::vector<std::string>& lines) const {
    std::ostringstream o;
    o << "yaw: " << yaw_ << ", pitch: " << pitch_ << ", breath: " << breath_
      << ", grounded: " << (grounded_ ? "true" : "false")
      << ", canWalk: " << (canWalk ? "true" : "false");
    lines.push_back(o.str());
    o.str("");
    o << "sensitivity: " << sensitivityX << " x " << sensitivityY;
    lines.push_back(o.str());
}

}  // namespace wh
