#pragma once
// Picks the hunting level object of the level being played and switches it on.
//
// Design note: the level number comes from outside (a save, the menu's static), so it
// is checked against the level list where it enters: a number outside the list logs
// one error line and falls back to the nearest level that exists, so a damaged save
// still gives a playable level instead of a read past the list's end.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace wh {

class SpawnLevelManager : public Component {
    WH_COMPONENT(SpawnLevelManager)
public:
    SpawnLevelManager() = default;

    /// The level objects, index = level number − 1 (all inactive in the scene).
    std::vector<Ref<GameObject>> Levels;
    /// The level shown; read by the level controller when play starts.
    Ref<GameObject> CurrentLevel;
    /// Briefing text per level, same indexing as Levels.
    std::vector<std::string> LevelDescriptionText;
    /// Use levelValue as a direct index instead of the level being played.
    bool Test = false;
    /// Index used in test mode.
    int levelValue = 0;

    /// Shows the level being played (or levelValue in test mode); scheduled 1 s after
    /// start unless the level controller is VistarigControlled.
    void ShowSelectedLevel();
    /// Switches every level object off, then shows level inputValue (a level number
    /// from 1, or a direct index in test mode).
    void ShowSelectedLevel(int inputValue);

    /// The index into Levels that would be shown for an index (clamped into the list,
    /// with one log line when it had to be), or -1 when the list is empty.
    int safeIndex(int index) const;

    void onStart() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    void showIndex(int index);
};

}  // namespace wh
