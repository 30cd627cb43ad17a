#pragma once
// A display creature that plays its attack ("Attack_1") when the space key goes down.
#include "platform/animation.h"
#include "platform/engine.h"

namespace wh {

class Rikayon : public Component {
    WH_COMPONENT(Rikayon)
public:
    Rikayon() = default;

    /// The state machine to trigger; empty uses the Animator on this object.
    Ref<Animator> animator;

    void onStart() override;
    void onUpdate() override;
};

}  // namespace wh
