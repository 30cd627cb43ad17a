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
//
// The service keeps its own short record per animator (handle, rate flag, where it stood
// at its last run, time carried, phase), so a frame walks one packed array and touches an
// animator only on the frames it runs: with thousands of far animals most frames leave
// most of them alone. The distance is taken from where the animal stood at its last run
// (a few frames ago at most) against this frame's camera, so a zoom or a turn of the
// camera changes the bands at once; an animal moves a metre or two between its runs.
#include <cstdint>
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

    /// Registered animators (a destroyed one may stay counted until its next due frame).
    std::size_t animatorCount() const { return animators_.size(); }
    /// Seconds of scaled time this service holds for animator and has not run yet (0 when
    /// it is not listed).
    float carriedSeconds(const Animator& animator) const;

private:
    // One listed animator; id 0 marks a slot cleared since the last compaction.
    struct Entry {
        HandleId id = 0;
        // Where its object stood at its last run (world metres).
        Vec3 at{0, 0, 0};
        // Seconds of scaled time taken since its last run.
        float carried = 0;
        // Runs on frames where (frame + phase) is a multiple of its rate: a spread that
        // holds whatever the rate and whenever it changes.
        std::uint32_t phase = 0;
        // Its distanceRates as of its last run.
        bool distanceRates = false;
        // Not run since it was listed: its position is read on its first frame.
        bool fresh = true;
    };
    void runIKPass(Animator& animator);
    void compactAnimators();
    std::vector<Entry> animators_;
    // Slots of the animators that run this frame, in list order (kept to reuse its room).
    std::vector<std::uint32_t> due_;
    // Some animator's slot was cleared since the last compaction.
    bool animatorsDirty_ = false;
    std::vector<Ref<Animation>> players_;
};

}  // namespace wh
