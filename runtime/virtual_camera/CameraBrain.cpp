// The brain blends from where the camera was when the live virtual camera changed
// (a frozen pose) to the new camera's live view, so a switch in the middle of a
// blend carries on smoothly from the half-blended view.
#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/render.h"
#include "platform/virtual_camera.h"
#include "runtime/virtual_camera/VirtualCameraSystem.h"

namespace wh {

float CameraBlend::weight(float elapsed) const {
    if (style == BlendStyle::Cut || seconds <= 0) return 1.0f;
    float t = std::clamp(elapsed / seconds, 0.0f, 1.0f);
    if (style == BlendStyle::Linear) return t;
    return t * t * (3.0f - 2.0f * t);
}

CameraBrain::CameraBrain(const CameraBrain& other)
    : Component(other),
      updateMethod(other.updateMethod),
      blendUpdateMethod(other.blendUpdateMethod),
      defaultBlend(other.defaultBlend),
      ignoreTimeScale(other.ignoreTimeScale) {}

void CameraBrain::tick(float dt, bool advanceBlend) {
    VirtualCameraSystem* system = VirtualCameraSystem::find();
    VirtualCamera* best = system ? system->highestPriority() : nullptr;
    Camera* camera = getComponent<Camera>();
    Transform& t = transform();

    if (best != live_.get()) {
        const bool cut = !chosen_ || !live_ || defaultBlend.style == BlendStyle::Cut ||
                         defaultBlend.seconds <= 0 || !best;
        fromPosition_ = t.position();
        fromRotation_ = t.rotation();
        fromFov_ = camera ? camera->fieldOfView : (live_ ? live_->lens.fieldOfView : 60.0f);
        live_ = best;
        chosen_ = best != nullptr;
        blending_ = !cut;
        elapsed_ = 0;
        blend_ = defaultBlend;
    }
    VirtualCamera* v = live_.get();
    if (!v) {
        blending_ = false;
        return;
    }
    if (blending_ && advanceBlend) {
        elapsed_ += dt;
        // Frame times summed in float fall a hair short of a whole second; a microsecond
        // of slack ends the blend on the frame that reaches its length.
        if (elapsed_ >= blend_.seconds - 1e-5f) blending_ = false;
    }

    v->updateView();
    Vec3 position = v->viewPosition();
    Quat rotation = v->viewRotation();
    float fov = v->lens.fieldOfView;
    if (blending_) {
        const float w = blend_.weight(elapsed_);
        position = fromPosition_ + (position - fromPosition_) * w;
        rotation = math::Slerp(fromRotation_, rotation, w);
        fov = fromFov_ + (fov - fromFov_) * w;
    }
    // Pulled in after blending, so the path of a blend cannot cut through the truck either.
    if (GameObject* pivot = v->collisionPivot.get()) {
        const Vec3 from = pivot->transform().position() + v->collisionPivotOffset;
        position = ClearViewPosition(from, position, v->collisionRadius, v->collisionLayers, pivot);
    }
    position += CameraShake::offset();
    t.setPositionAndRotation(position, rotation);
    if (camera) {
        camera->fieldOfView = fov;
        camera->nearClipPlane = v->lens.nearClipPlane;
        camera->farClipPlane = v->lens.farClipPlane;
    }
}

void CameraBrain::onEnable() {
    VirtualCameraSystem::get().add(*this);
}

void CameraBrain::onDisable() {
    if (VirtualCameraSystem* system = VirtualCameraSystem::find()) system->remove(*this);
    // Enabled again later, it takes the live camera at once rather than blending from stale state.
    live_.reset();
    chosen_ = false;
    blending_ = false;
}

void CameraBrain::describe(std::vector<std::string>& lines) const {
    VirtualCamera* v = live_.get();
    lines.push_back("live: " + (v ? v->gameObject().path() : std::string("none")));
    lines.push_back(std::string("blending: ") + (blending_ ? "true" : "false"));
}

}  // namespace wh
