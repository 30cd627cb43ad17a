#pragma once
// Pins the third-person hunter's right hand to the gun in every IK pass.
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/engine.h"

namespace wh {

class IKController : public Component {
    WH_COMPONENT(IKController)
public:
    IKController() = default;
    /// The animator of this object, taken at start.
    Ref<Animator> animator;
    /// Where the right hand goes (position and rotation).
    Ref<GameObject> rightHandTarget;

    void onStart() override;
    void onAnimatorIK(int layer) override;
};

}  // namespace wh
