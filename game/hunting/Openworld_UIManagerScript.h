#pragma once
// The open world's description panel: a checkpoint asks for a level, the panel opens
// after a short pause with that level's briefing and completion time, and its PLAY
// starts the open-world loading bar.
//
// Design note: the panel texts come from the level manager on this component's own
// object; a level index outside its lists leaves the labels as they were (one log
// line) rather than reading past a list.
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {

class Openworld_LevelManager;

class Openworld_UIManagerScript : public Component {
    WH_COMPONENT(Openworld_UIManagerScript)
public:
    Openworld_UIManagerScript() = default;

    /// The UI manager of the loaded open-world scene (empty when none lives).
    static inline AppStatic<Ref<Openworld_UIManagerScript>> Instance{};

    /// The description panel (inactive until a checkpoint opens it).
    Ref<GameObject> DescriptionPanel;
    /// Seconds of scaled game time between a checkpoint's request and the panel opening
    /// (usually 0.5..2).
    float timeLoadDescriptionPanel = 0;
    /// The panel's briefing label.
    Ref<Text> DescriptionText;
    /// The panel's completion-time label.
    Ref<Text> LevelCompletionTimeDescriptionText;
    /// The object carrying the OpenworldLoadingPanel that PLAY starts.
    Ref<GameObject> LoadingPanel;
    /// The level manager on the hunting level controller's object, found at start.
    Ref<Openworld_LevelManager> openLevelManager;

    /// Shows the description of level entry levelindex (0-based) after
    /// timeLoadDescriptionPanel seconds (the first argument is not used).
    void callOpenWorlDescriptionPanel(bool value, int levelindex);
    /// The description panel's PLAY: starts the loading bar.
    void CallTargetLevel();
    /// The delayed step: activates the description panel and frees the pointer so the
    /// mouse reaches its buttons.
    void OpenDescriptionPanel();
    /// The panel's close button: hides the panel and gives the pointer back to the view.
    void CloseDescriptionPanel();
    /// The level entry shown in the panel (0 at start).
    int levelIndex() const { return LevelIndex; }

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    int LevelIndex = 0;
};

}  // namespace wh
