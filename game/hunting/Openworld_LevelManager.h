#pragma once
// Activates the chosen open-world level one moment after the scene starts: a test
// entry, the numbered level stored under "Glu_Mode_CurrentLevel" (gluMode), the level
// chosen at a checkpoint (CalledLevel), or the lobby map itself, and writes that
// level's briefing into the matching label.
//
// Design note: the level numbers come from a saved key and a cross-scene static, so
// each is checked against the lists where it is used: a number outside them activates
// nothing, leaves the label as it was and logs one line.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace wh {

class Text;

class Openworld_LevelManager : public Component {
    WH_COMPONENT(Openworld_LevelManager)
public:
    Openworld_LevelManager() = default;

    /// The level objects, all inactive until chosen (index = level number − 1 for the
    /// numbered levels; entry 0 is the map in a lobby).
    std::vector<Ref<GameObject>> Levels;
    /// The activated level; read by the level controller when play starts.
    Ref<GameObject> CurrentLevel;
    /// Briefing text per level entry.
    std::vector<std::string> LevelDescriptionText;
    /// Completion-time text per level entry ("Finish within 3 minutes").
    std::vector<std::string> LevelCompletionTimeText;
    /// Use levelValue as a direct entry (for trying one level).
    bool Test = false;
    /// A lobby scene that shows a chosen level like a level scene.
    bool OpenworldEmptyLevel = false;
    /// The scene is a lobby: entry 0 is its map.
    bool Lobby = false;
    /// Numbered levels: the entry is "Glu_Mode_CurrentLevel" − 1.
    bool gluMode = false;
    /// Entry in test mode; text entry in a lobby.
    int levelValue = 0;
    /// Seconds of scaled game time from the first frame to showing the level (usually 1).
    float SpawnLevelTime = 1;

    /// Chooses the level entry and the label, writes the text and activates the entry.
    void ShowSelectedLevel();

    void onStart() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    void show(int entry, int textEntry, Text* label, const char* source);
};

}  // namespace wh
