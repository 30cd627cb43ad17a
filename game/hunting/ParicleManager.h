#pragma once
// The foot-dust particle, moved to the stepping foot and played on footstep events.
#include "platform/engine.h"

namespace wh {

class ParticleSystem;

class ParicleManager : public Component {
    WH_COMPONENT(ParicleManager)
public:
    ParicleManager() = default;

    /// The dust template; replaced at start by its copy.
    Ref<ParticleSystem> footGroundTouch;
    /// The feet.
    Ref<GameObject> LeftFoot;
    Ref<GameObject> RightFoot;

    /// Footstep events of the character's animations.
    void LeftFootParticle();
    void RightFootParticle();

    void onStart() override;

private:
    void playAt(const Ref<GameObject>& foot);
};

}  // namespace wh
