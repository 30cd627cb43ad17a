#pragma once
// Advances every enabled Animator and Animation once per frame on scaled time,
// after the components' onUpdate, and runs the animators' IK passes.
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

    /// Registered animators (empty Refs for destroyed ones until the next frame).
    std::size_t animatorCount() const { return animators_.size(); }

private:
    void runIKPass(Animator& animator);
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animation>> players_;
};

}  // namespace wh
