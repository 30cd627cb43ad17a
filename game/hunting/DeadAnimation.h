#pragma once
// Plays the death animation on an object as soon as it starts (placed corpses).
#include "platform/engine.h"

namespace wh {

class Animator;

class DeadAnimation : public Component {
    WH_COMPONENT(DeadAnimation)
public:
    DeadAnimation() = default;

    /// The animator whose "Dead" trigger fires at start (optional).
    Ref<Animator> animator;

    void onStart() override;
};

}  // namespace wh
