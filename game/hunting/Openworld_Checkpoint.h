#pragma once
// An open-world checkpoint: a trigger volume in the roaming map that leads to one level.
// Entering it opens that level's description panel and shows the checkpoint's
// environment name; the checkpoint then hides itself for 30 s of game time so one
// walk through it opens the panel once, and comes back armed afterwards.
//
// Design note: the re-arming is a delayed call, which keeps running while the
// checkpoint's object is hidden (routines would stop with the object).
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {

class Collider;

class Openworld_Checkpoint : public Component {
    WH_COMPONENT(Openworld_Checkpoint)
public:
    Openworld_Checkpoint() = default;

    /// Seconds of scaled game time a checkpoint stays hidden after it was entered.
    static constexpr float kRearmSeconds = 30.0f;

    /// The level entry (0-based index into the level manager's lists) this checkpoint
    /// leads to.
    int TargetLevelIndex = 0;
    /// The level index chosen at an open-world checkpoint (0 at each app start); the
    /// TargetLevelIndex of the checkpoint entered last.
    static inline AppStatic<int> CalledLevel{0};
    /// Name of the place the checkpoint stands in ("Dry River"), shown when it opens.
    std::string EnviromentName;
    /// The label that shows EnviromentName.
    Ref<Text> Enviroment_Text;
    /// The checkpoint is armed: the next object entering it opens the panel.
    bool once = false;
    /// Opens the description of level 0 each time the checkpoint is enabled.
    bool ShowDescriptionOnEnable = false;
    /// When not empty, only an object with this tag opens the checkpoint ("Player"):
    /// animals wandering through the volume must not open a panel in the player's face.
    std::string enteringTag;
    /// Heard when the checkpoint opens its level (empty: silent).
    AudioClip reachedSound;

    /// Asks the UI manager to open the description of TargetLevelIndex and shows the
    /// environment name (the argument is not used).
    void OpenDescriptionPanelOpen(bool value);

    void onStart() override;
    void onEnable() override;
    void onTriggerEnter(Collider& other) override;
    void describe(std::vector<std::string>& lines) const override;

private:
    bool enteredBy(const Collider& other) const;
    void showEnvironmentName();
    void rearm();
};

}  // namespace wh
