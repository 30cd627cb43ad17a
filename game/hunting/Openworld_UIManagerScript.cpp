/*
 * Handles a checkpoint's request for a level description: it remembers the level, schedules the
 * panel and fills the labels straight away, so the texts are in place before a delayed opening.
 * Opening and closing the panel also switch the pointer lock, and PLAY hands over to the loading
 * bar. Two level manager references are involved: the one beside this component supplies the
 * texts, the one on the controller's object supplies gluMode.
 */
#include "game/hunting/Openworld_UIManagerScript.h"

#include <cmath>

#include "game/hunting/MasterController.h"
#include "game/hunting/OpenworldLoadingPanel.h"
#include "game/hunting/Openworld_LevelManager.h"
#include "platform/rifle_kit.h"

namespace wh {

namespace {

/// Entry index of a list of texts, or nullptr when index lies outside it.
const std::string* entryOf(const std::vector<std::string>& list, int index) {
    // The negative test must come before the cast, since -1 as a size_t would be a huge index.
    if (index < 0 || index >= int(list.size())) return nullptr;
    return &list[std::size_t(index)];
}

}  // namespace

void Openworld_UIManagerScript::onCreate() {
    // Registered at creation as well, so a checkpoint enabled in the same frame finds it.
    Instance = Ref<Openworld_UIManagerScript>(*this);
}

void Openworld_UIManagerScript::onStart() {
    Instance = Ref<Openworld_UIManagerScript>(*this);
    LevelIndex = 0;
    // Without a controller or a manager on its object, openLevelManager keeps whatever it held
    // before.
    if (MasterController* controller = MasterController::Instance->get()) {
        if (auto* manager = controller->getComponent<Openworld_LevelManager>())
            openLevelManager = Ref<Openworld_LevelManager>(*manager);
    }
}

void Openworld_UIManagerScript::onDestroy() {
    // Cleared only while it still points here, so a UI manager that registered later keeps its
    // place.
    if (Instance->get() == this) Instance = Ref<Openworld_UIManagerScript>{};
}

void Openworld_UIManagerScript::callOpenWorlDescriptionPanel(bool /*value*/, int levelindex) {
    LevelIndex = levelindex;
    // A local copy is corrected and the field stays as it was, so an unusable delay is reported
    // again at each request.
    float delay = timeLoadDescriptionPanel;
    // A damaged delay would keep the panel closed for good.
    if (!std::isfinite(delay) || delay < 0 || delay > 600) {
        Log::warning("Openworld_UIManagerScript: panel delay " + std::to_string(delay) +
                     " s is not usable, opening at once");
        delay = 0;
    }
    // Scheduled before the texts are looked up, so the early returns below still let the panel
    // open, with its old labels.
    CallAfter("OpenDescriptionPanel", delay, [this] { OpenDescriptionPanel(); });
    const Openworld_LevelManager* texts = getComponent<Openworld_LevelManager>();
    if (!texts) {
        Log::warning("Openworld_UIManagerScript: no level manager beside it for the panel texts");
        return;
    }
    const std::string* description = entryOf(texts->LevelDescriptionText, LevelIndex);
    const std::string* time = entryOf(texts->LevelCompletionTimeText, LevelIndex);
    // Both texts are required: if one list is shorter, neither label changes, so the panel never
    // mixes two levels.
    if (!description || !time) {
        Log::warning("Openworld_UIManagerScript: level " + std::to_string(LevelIndex) +
                     " has no panel texts, labels left as they were");
        return;
    }
    const Openworld_LevelManager* manager = openLevelManager.get();
    // In gluMode the level manager writes the numbered level's briefing into this same label, so
    // it must not be overwritten here. With no manager found, only the completion time is written.
    if (manager && !manager->gluMode) {
        if (Text* label = DescriptionText.get()) label->setText(*description);
    }
    if (Text* label = LevelCompletionTimeDescriptionText.get()) label->setText(*time);
}

void Openworld_UIManagerScript::OpenDescriptionPanel() {
    if (GameObject* panel = DescriptionPanel.get()) panel->setActive(true);
    PointerLock::setLocked(false);
}

void Openworld_UIManagerScript::CloseDescriptionPanel() {
    if (GameObject* panel = DescriptionPanel.get()) panel->setActive(false);
    PointerLock::setLocked(true);
}

void Openworld_UIManagerScript::CallTargetLevel() {
    // The holder and the bar are resolved at each press; if either is absent, the press only logs
    // a line.
    GameObject* holder = LoadingPanel.get();
    OpenworldLoadingPanel* bar = holder ? holder->getComponent<OpenworldLoadingPanel>() : nullptr;
    if (!bar) {
        Log::warning("Openworld_UIManagerScript: no loading bar to start");
        return;
    }
    bar->StartLoading();
}

void Openworld_UIManagerScript::describe(std::vector<std::string>& lines) const {
    lines.push_back("LevelIndex: " + std::to_string(LevelIndex));
    lines.push_back("timeLoadDescriptionPanel: " + std::to_string(timeLoadDescriptionPanel));
}

}  // namespace wh
