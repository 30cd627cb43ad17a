#pragma once
// The player's health bar and death presentation, beside the player's DamageManager.
#include <vector>

#include "platform/engine.h"

namespace wh {

class Image;
class Text;
class DamageManager;

class HealthBarManager : public Component {
    WH_COMPONENT(HealthBarManager)
public:
    HealthBarManager() = default;

    /// Bar whose fill shows the health fraction.
    Ref<Image> HealthBar;
    /// Percentage label (optional).
    Ref<Text> HealthBar_Text;
    /// The visible hunter body with the animator.
    Ref<GameObject> thirdPersonCharacter;
    /// Death camera, shown when the player dies.
    Ref<GameObject> Vmcamera;
    /// The player's health component, taken at start.
    Ref<DamageManager> Instance;
    /// Hit points at start: the 100 % mark.
    float TotalHealth = 0.0f;
    /// Seconds of scaled time between two refreshes of the bar.
    float executeDelay = 0.2f;

    /// The player's death: untags the player, fires "Dead" on the body, shows the camera.
    void PlayerDeadAnimation();

    void onStart() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    Routine refresh();
    void refreshOnce();
};

}  // namespace wh
