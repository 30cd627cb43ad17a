/*
 * Resolves a level number to an existing entry of the level list, then records it, writes its
 * briefing and activates it. Both ways of asking for a level end in the same helper, which clamps
 * the index first. Only the overload with an argument switches the other levels off; the one run
 * after start relies on them being inactive already.
 */
#include "game/hunting/SpawnLevelManager.h"

#include <string>

#include "game/hunting/MasterController.h"
#include "game/menu/MainMenuControllerScript.h"
#include "platform/ui.h"

namespace wh {

void SpawnLevelManager::onStart() {
    const MasterController* controller = MasterController::Instance->get();
    if (controller && controller->VistarigControlled) return;
    CallAfter("ShowSelectedLevel", 1.0f, [this] { ShowSelectedLevel(); });
}

void SpawnLevelManager::ShowSelectedLevel() {
    // The menu's number counts from 1, so 3 selects index 2; levelValue is used as it stands.
    showIndex(Test ? levelValue : MainMenuControllerScript::Carrier_LevelIndex - 1);
}

void SpawnLevelManager::ShowSelectedLevel(int inputValue) {
    // Everything goes off first, so a level shown earlier does not stay active beside the new one.
    for (const Ref<GameObject>& level : Levels)
        if (GameObject* o = level.get()) o->setActive(false);
    showIndex(Test ? inputValue : inputValue - 1);
}

int SpawnLevelManager::safeIndex(int index) const {
    const int count = int(Levels.size());
    if (count == 0) {
        Log::error("SpawnLevelManager: no hunting level objects in the scene; nothing to show");
        return -1;
    }
    if (index >= 0 && index < count) return index;
    // A damaged save or a stale static: play the nearest level that exists rather than
    // read past the list.
    const int safe = index < 0 ? 0 : count - 1;
    Log::error("SpawnLevelManager: hunting level " + std::to_string(index + 1) +
               " is outside levels 1.." + std::to_string(count) + "; showing level " +
               std::to_string(safe + 1));
    return safe;
}

void SpawnLevelManager::showIndex(int index) {
    const int safe = safeIndex(index);
    if (safe < 0) return;
    GameObject* level = Levels[std::size_t(safe)].get();
    // An empty entry is not replaced by a neighbour, and CurrentLevel keeps its earlier value.
    if (!level) {
        Log::error("SpawnLevelManager: hunting level " + std::to_string(safe + 1) +
                   " has no level object; nothing to show");
        return;
    }
    CurrentLevel = level;
    if (MasterController* controller = MasterController::Instance->get()) {
        if (Text* box = controller->LevelDescription_TextBox.get()) {
            // The text list may be shorter than Levels; a missing briefing leaves the box
            // unchanged but does not stop the level.
            if (safe < int(LevelDescriptionText.size()))
                box->setText(LevelDescriptionText[std::size_t(safe)]);
            else
                Log::warning("SpawnLevelManager: hunting level " + std::to_string(safe + 1) +
                             " has no briefing text");
        }
    }
    level->setActive(true);
}

void SpawnLevelManager::describe(std::vector<std::string>& lines) const {
    lines.push_back("Levels: " + std::to_string(Levels.size()));
    const GameObject* current = CurrentLevel.get();
    lines.push_back("CurrentLevel: " + (current ? current->name() : std::string("none")));
    lines.push_back("Test: " + std::to_string(Test) + " levelValue: " + std::to_string(levelValue));
}

}  // namespace wh
