#pragma once
// Dust puffs where an object touches the terrain: every 0.1 s a short ray straight
// down; on "Terrain" a puff copy that lives 0.9 s.
#include "platform/engine.h"

namespace wh {

class SandHitParticle : public Component {
    WH_COMPONENT(SandHitParticle)
public:
    SandHitParticle() = default;

    /// Reach of the downward ray, metres.
    static constexpr float kRayLength = 0.2f;
    /// Seconds between two ray tests.
    static constexpr float kInterval = 0.1f;
    /// Seconds a puff copy lives.
    static constexpr float kPuffLifetime = 0.9f;

    /// The puff template.
    Ref<GameObject> sandEffectPrefab;

    void onStart() override;

private:
    Routine dustLoop();
};

}  // namespace wh
