#pragma once
// Keeps an effect moving behind the pause and result panels: while the game is
// frozen (time scale below 0.01) the emitter and its children advance by real time.
#include "platform/engine.h"
#include "platform/render.h"

namespace wh {

class IgnorTimeScaleParticleSystem : public Component {
    WH_COMPONENT(IgnorTimeScaleParticleSystem)
public:
    IgnorTimeScaleParticleSystem() = default;

    /// The emitter of this object (taken on the first frame).
    Ref<ParticleSystem> particles;
    /// True lets the effect run in real time while the game is frozen.
    bool ignoreTimescale = false;

    /// First frame: takes the emitter of this object.
    void onStart() override;
    /// While frozen, advances the emitter by the real frame time.
    void onUpdate() override;
};

}  // namespace wh
