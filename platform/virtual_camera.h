#pragma once
// Virtual cameras: placements a real camera can take. Each VirtualCamera proposes a
// position, rotation and field of view; the CameraBrain on the real camera's object
// goes live on the enabled one with the highest priority (the most recently enabled
// wins a tie) and, when that changes, blends from the old view to the new one over its
// default blend.
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace wh {

class GameObject;

/// One proposed view.
class VirtualCamera : public Component {
    WH_COMPONENT(VirtualCamera)
public:
    /// Higher wins (usually 0..20).
    int priority = 10;
    struct Lens {
        /// Vertical field of view in degrees.
        float fieldOfView = 60.0f;
        float nearClipPlane = 0.3f;
        float farClipPlane = 1000.0f;
    } lens;
    /// When set, the view sits at this object's position + followOffset (world axes).
    Ref<GameObject> follow;
    Vec3 followOffset{0, 0, 0};
    /// When set, the view turns to look at this object's position + lookAtOffset.
    Ref<GameObject> lookAt;
    Vec3 lookAtOffset{0, 0, 0};
    /// When set, the brain keeps the view from passing through anything between this
    /// object (at collisionPivot's position + collisionPivotOffset) and the camera: a
    /// thick probe from there to the view pulls the camera in front of the first
    /// collider it meets. The pivot's own colliders and those of its children never
    /// count.
    Ref<GameObject> collisionPivot;
    /// Metres above (world axes) the pivot's origin the probe starts, usually 1..2.
    Vec3 collisionPivotOffset{0, 1.2f, 0};
    /// Metres of clearance the camera keeps from what it meets (the probe's radius).
    float collisionRadius = 0.3f;
    /// Layers that block the view.
    std::uint32_t collisionLayers = ~(1u << 2);

    /// Where the view is now (its own transform, moved by follow and lookAt).
    Vec3 viewPosition() const;
    Quat viewRotation() const;
    /// Moves this object's transform to follow and look at its targets (the brain calls it).
    void updateView();

    void onEnable() override;
    void onDisable() override;
    void describe(std::vector<std::string>& lines) const override;

    /// Order of the last enable (newer enables are larger).
    std::uint64_t activationOrder() const { return activation_; }

private:
    std::uint64_t activation_ = 0;
};

/// Turns an object with a Camera into a view for the scene's CameraBrain: its Camera is
/// switched off (the brain's camera draws instead) and a VirtualCamera with the same
/// lens and the given priority is added (or the existing one reused and returned).
VirtualCamera& MakeVirtualView(GameObject& view, int priority);

/// Where the view placed at desired may stand when pivot looks out towards it: desired
/// itself, or the point radius metres short of the first collider on layers in between
/// (colliders of ignore and its children never count). Never closer to pivot than 0.
Vec3 ClearViewPosition(Vec3 pivot, Vec3 desired, float radius, std::uint32_t layers,
                       const GameObject* ignore);

/// A short shake every CameraBrain adds on top of its view (knocks, crashes). It fades
/// linearly to nothing over its seconds of scaled game time (a frozen game holds it).
struct CameraShake {
    /// Starts a shake of amplitude metres (usually 0.05..0.4, at most 1) lasting seconds
    /// (usually 0.3, at most 5); a stronger running shake is kept. Non-finite or
    /// non-positive values are ignored.
    static void add(float amplitude, float seconds = 0.3f);
    /// Metres of shake now (0 once settled).
    static float amplitude();
    /// The offset the brains add now (length at most amplitude()).
    static Vec3 offset();
};

enum class BlendStyle { Cut, EaseInOut, Linear };

/// How a change of live virtual camera is shown.
struct CameraBlend {
    BlendStyle style = BlendStyle::EaseInOut;
    /// Seconds the blend takes (0 or less is a cut).
    float seconds = 2.0f;
    /// Blend weight 0..1 of the new view after elapsed seconds.
    float weight(float elapsed) const;
};

/// When the brain moves the camera and advances its blends.
enum class BrainUpdate {
    /// After every frame's late update, with frame time.
    LateUpdate,
    /// In each fixed physics step, with the step time.
    FixedUpdate,
    /// As LateUpdate here: targets are followed wherever they moved.
    SmartUpdate
};

/// Drives the Camera (and transform) of its own object from the live virtual camera.
class CameraBrain : public Component {
    WH_COMPONENT(CameraBrain)
public:
    CameraBrain() = default;
    /// Copies the settings only; a copy chooses its live camera afresh.
    CameraBrain(const CameraBrain& other);

    /// When the camera is placed.
    BrainUpdate updateMethod = BrainUpdate::SmartUpdate;
    /// When blends advance.
    BrainUpdate blendUpdateMethod = BrainUpdate::LateUpdate;
    /// Blend used whenever the live camera changes.
    CameraBlend defaultBlend;
    /// Blends count real time instead of scaled game time.
    bool ignoreTimeScale = false;

    /// The live virtual camera, or nullptr when none is enabled.
    VirtualCamera* activeVirtualCamera() const { return live_.get(); }
    /// True while a blend to the live camera runs.
    bool isBlending() const { return blending_; }
    /// Seconds the running blend has advanced (0 when none).
    float blendElapsed() const { return blending_ ? elapsed_ : 0.0f; }

    void onEnable() override;
    void onDisable() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    friend class VirtualCameraSystem;
    /// Picks the live camera, advances the blend by dt (when advanceBlend) and places the camera.
    void tick(float dt, bool advanceBlend);

    Ref<VirtualCamera> live_;
    bool chosen_ = false;
    bool blending_ = false;
    float elapsed_ = 0;
    CameraBlend blend_;
    Vec3 fromPosition_{0, 0, 0};
    Quat fromRotation_{1, 0, 0, 0};
    float fromFov_ = 60.0f;
};

}  // namespace wh
