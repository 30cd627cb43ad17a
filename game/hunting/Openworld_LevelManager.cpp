/*
 * Shows one entry of the level list a short delay after the scene starts, unless the controller is
 * under cinematic control. The delayed step only decides which level entry, text entry and label
 * to use, trying test mode first, then the stored number or the checkpoint's choice, then the
 * lobby. One shared helper then checks both indices, writes the briefing and activates the level
 * object.
 */
#include "game/hunting/Openworld_LevelManager.h"

#include <cmath>

#include "game/hunting/MasterController.h"
#include "game/hunting/Openworld_Checkpoint.h"
#include "game/hunting/Openworld_UIManagerScript.h"
#include "game/progress/SaveKeys.h"
#include "platform/ui.h"

namespace wh {

namespace {

// Looked up at each use; with no controller or no label the result is null, and show() then skips
// the text but still activates the level.
Text* controllerLabel() {
    MasterController* controller = MasterController::Instance->get();
    return controller ? controller->LevelDescription_TextBox.get() : nullptr;
}

}  // namespace

void Openworld_LevelManager::onStart() {
    const MasterController* controller = MasterController::Instance->get();
    // Under cinematic control the sequence shows the level itself.
    if (controller && controller->VistarigControlled) return;
    // NaN fails both range comparisons, so it needs its own test; 0 and 600 pass, while -1 or 601
    // becomes 1.
    if (!std::isfinite(SpawnLevelTime) || SpawnLevelTime < 0 || SpawnLevelTime > 600) {
        Log::warning("Openworld_LevelManager: level delay " + std::to_string(SpawnLevelTime) +
                     " s is not usable, using 1 s");
        SpawnLevelTime = 1;
    }
    CallAfter("ShowSelectedLevel", SpawnLevelTime, [this] { ShowSelectedLevel(); });
}

void Openworld_LevelManager::ShowSelectedLevel() {
    if (Test) {
        show(levelValue, levelValue, controllerLabel(), "test level");
        return;
    }
    // Only a lobby without OpenworldEmptyLevel skips this block and reaches the last call.
    if (!Lobby || OpenworldEmptyLevel) {
        if (gluMode) {
            const int number = SaveStore::ReadInt(keys::Glu_Mode_CurrentLevel);
            // Checked before subtracting, so the lowest int cannot wrap round.
            if (number < 1) {
                Log::warning("Openworld_LevelManager: open-world level " + std::to_string(number) +
                             " does not exist, nothing shown");
                return;
            }
            Openworld_UIManagerScript* ui = Openworld_UIManagerScript::Instance->get();
            // A stored 3 shows entry 2, for the level and its text alike.
            show(number - 1, number - 1, ui ? ui->DescriptionText.get() : nullptr,
                 "open-world level");
            return;
        }
        // Already 0-based, so nothing is subtracted here.
        const int called = Openworld_Checkpoint::CalledLevel;
        show(called, called, controllerLabel(), "checkpoint level");
        return;
    }
    // The map is entry 0 but its text follows levelValue: a levelValue of 4 needs five texts, or
    // the map is not activated either.
    show(0, levelValue, controllerLabel(), "lobby");
}

void Openworld_LevelManager::show(int entry, int textEntry, Text* label, const char* source) {
    const bool entryOk = entry >= 0 && entry < int(Levels.size());
    const bool textOk = textEntry >= 0 && textEntry < int(LevelDescriptionText.size());
    // Both indices must pass before anything changes: with 5 levels and 3 texts, entry 3 is
    // refused.
    if (!entryOk || !textOk) {
        Log::warning(std::string("Openworld_LevelManager: ") + source + " entry " +
                     std::to_string(entry) + " (text " + std::to_string(textEntry) +
                     ") is outside its " + std::to_string(Levels.size()) + " levels or " +
                     std::to_string(LevelDescriptionText.size()) + " texts, nothing shown");
        return;
    }
    if (label) label->setText(LevelDescriptionText[std::size_t(textEntry)]);
    // Set before the activation, so code that runs because of it can already read the chosen
    // level.
    CurrentLevel = Levels[std::size_t(entry)];
    if (GameObject* level = CurrentLevel.get()) level->setActive(true);
}

void Openworld_LevelManager::describe(std::vector<std::string>& lines) const {
    lines.push_back("Levels: " + std::to_string(Levels.size()));
    lines.push_back(std::string("CurrentLevel: ") +
                    (CurrentLevel ? CurrentLevel->name() : std::string("none")));
    lines.push_back(std::string("gluMode: ") + (gluMode ? "true" : "false"));
    lines.push_back(std::string("Lobby: ") + (Lobby ? "true" : "false"));
    lines.push_back("levelValue: " + std::to_string(levelValue));
}

}  // namespace wh
