#pragma once
// The third-person hunter: turns with the camera and tells its animator whether a rifle
// or a pistol is held.
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/engine.h"

namespace wh {

class AdvanceSniperThirdPerson : public Component {
    WH_COMPONENT(AdvanceSniperThirdPerson)
public:
    AdvanceSniperThirdPerson() = default;
    /// The camera whose rotation the character follows.
    Ref<GameObject> CameraObject;
    /// The animator of this object, taken at start.
    Ref<Animator> characterAnimator;

    /// After a gun switch: bool "Rifle" true unless the gun in hand is a pistol.
    void updateCharacterAnimator();
    /// Places objectTransform at this object's position with rotation.
    void setRotation(Ref<GameObject> objectTransform, Quat rotation);
    /// As above, first zeroing the quaternion's x, y or z component for each flag set.
    void setRotation(Ref<GameObject> objectTransform, Quat rotation, bool bX, bool bY, bool bZ);

    void onStart() override;
    void onUpdate() override;
    void describe(std::vector<std::string>& lines) const override;
};

}  // namespace wh
