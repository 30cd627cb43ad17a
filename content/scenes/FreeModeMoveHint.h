#pragma once
// A one-time hint on the free-mode HUD ("HOLD GAS TO DRIVE"): it shows with its
// control group and hides for good once the player's truck (or animal) has moved a
// few metres from where it stood when the hint appeared, so it disappears as soon
// as the player has understood the controls.
#include "platform/engine.h"

namespace wh {
class GameManager_DinoTransport;
}

namespace wh::content::freemode {

class MoveHint : public Component {
    WH_COMPONENT(MoveHint)
public:
    MoveHint() = default;

    /// The level controller whose current truck or animal is watched.
    Ref<GameManager_DinoTransport> level;
    /// Watch the truck (true) or the animal (false).
    bool watchTruck = true;
    /// Metres on the ground (height ignored) the object must move; usually 3..8.
    float distance = 5.0f;

    /// True once the player has moved far enough; the hint then stays hidden.
    bool done() const { return done_; }

    /// Takes the watched object's position as the start (it may just have been placed).
    void onEnable() override;
    /// Hides the hint once the watched object is far enough from the start.
    void onUpdate() override;

private:
    GameObject* watched() const;
    bool done_ = false;
    bool hasStart_ = false;
    Vec3 start_{0, 0, 0};
};

}  // namespace wh::content::freemode
