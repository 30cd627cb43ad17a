#pragma once
// Advances every enabled Animator and Animation once per frame on scaled time,
// after the components' onUpdate, and runs the animators' IK passes.
//
// Design note: an animator far from the main camera runs its state machine on one frame
// in a few, with all the time since its last run, so it keeps its place in every clip and
// fires every event, only in coarser steps. "Far" is measured as the camera sees it: the
// distance is scaled by the lens, so an animal a rifle scope brings close runs at the
// rate of one standing that close. Animators are staggered, so the far ones that run in
// a frame are a steady share of them, not all of them every few frames.
#include <vector>

#include "platform/animation.h"
#include "runtime/core/Service.h"

namespace wh {

class AnimationSystem : public Service {
public:
    /// Runs in the Motion phase of each pass (runtime/core/Service.h).
    ServicePhase phase() const override { return ServicePhase::Motion; }
    /// The running Application's animation service, created on first use.
    static AnimationSystem& get();
    /// The running Application's animation service if it exists (never creates one).
    static AnimationSystem* find();

    /// Starts advancing an animator each frame (called from its onEnable).
    void add(Animator& animator);
    /// Stops advancing it (called from its onDisable).
    void remove(const Animator& animator);
    /// Starts advancing a clip player each frame.
    void add(Animation& animation);
    /// Stops advancing it.
    void remove(const Animation& animation);

    /// Advances by dt seconds of scaled time: state machines, IK passes, clip players.
    void onUpdate(float dt) override;

    /// Up to this many metres from the camera (at a 60 degree lens) an animator runs every
    /// frame.
    static constexpr float kFullRateDistance = 60.0f;
    /// Bands beyond it: up to kHalfRateDistance every 2nd frame, up to kQuarterRateDistance
    /// every 4th, farther every 8th, and beyond the camera's far clip plane every 16th.
    static constexpr float kHalfRateDistance = 150.0f;
    static constexpr float kQuarterRateDistance = 400.0f;
    /// Frames per run of an animator whose object stands viewDistance metres from the
    /// camera, that distance already scaled by the lens (see viewDistance); beyondFarClip
    /// when its real distance is past the camera's far clip plane. A non-finite distance
    /// counts as beyond everything.
    static int framesPerRun(float viewDistance, bool beyondFarClip);
    /// Distance from eye to point as a 60 degree lens of vertical field fieldOfView
    /// (degrees) shows it: a narrower lens brings the point nearer. A lens outside 1..179
    /// degrees counts as 60.
    static float viewDistance(Vec3 eye, Vec3 point, float fieldOfView);
    /// The factor viewDistance scales a distance by: 1 at 60 degrees, below 1 narrower.
    static float lensScale(float fieldOfView);

    /// Registered animators (empty Refs for destroyed ones until the next frame).
    std::size_t animatorCount() const { return animators_.size(); }

private:
    void runIKPass(Animator& animator);
    void compactAnimators();
    std::vector<Ref<Animator>> animators_;
    // Some animator's slot was cleared since the last compaction.
    bool animatorsDirty_ = false;
    std::vector<Ref<Animation>> players_;
};

}  // namespace wh
