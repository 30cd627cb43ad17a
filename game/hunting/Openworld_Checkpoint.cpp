/*
 * Opens the open-world description panel for a level when something enters the trigger, then hides
 * itself and returns after kRearmSeconds. The once flag guards the cycle: it is cleared on the
 * first accepted entry and set again by rearm. CalledLevel passes the chosen level on to other
 * code.
 */
#include "game/hunting/Openworld_Checkpoint.h"

#include "game/hunting/Openworld_UIManagerScript.h"
#include "platform/physics.h"

namespace wh {

void Openworld_Checkpoint::onStart() {
    once = true;
}

void Openworld_Checkpoint::onEnable() {
    // This also runs when rearm switches the object back on, so a checkpoint with the flag set
    // shows the description again with index 0.
    if (!ShowDescriptionOnEnable) return;
    if (Openworld_UIManagerScript* ui = Openworld_UIManagerScript::Instance->get())
        ui->callOpenWorlDescriptionPanel(true, 0);
    showEnvironmentName();
}

void Openworld_Checkpoint::onTriggerEnter(Collider& other) {
    if (!once) return;
    // An empty tag lets any collider through. A rejected collider leaves the once flag set, so the
    // checkpoint still waits for the right one.
    if (!enteringTag.empty() && !enteredBy(other)) return;
    once = false;
    PlayFlat(reachedSound);
    // Set before the panel opens, so code reacting to the panel already finds the new level.
    CalledLevel = TargetLevelIndex;
    OpenDescriptionPanelOpen(true);
    gameObject().setActive(false);
    // A delayed call, not a routine: it must fire while the object is hidden.
    CallAfter("Rearm", kRearmSeconds, [this] { rearm(); });
}

void Openworld_Checkpoint::OpenDescriptionPanelOpen(bool /*value*/) {
    if (Openworld_UIManagerScript* ui = Openworld_UIManagerScript::Instance->get()) {
        ui->callOpenWorlDescriptionPanel(true, TargetLevelIndex);
    } else {
        Log::warning("Openworld_Checkpoint: no open-world UI manager for level " +
                     std::to_string(TargetLevelIndex));
    }
    showEnvironmentName();
}

bool Openworld_Checkpoint::enteredBy(const Collider& other) const {
    if (other.gameObject().tag() == enteringTag) return true;
    // A collider on a child of a body counts as the body.
    const Rigidbody* body = other.attachedRigidbody();
    // A collider without a body gives null here and is rejected.
    return body && body->gameObject().tag() == enteringTag;
}

void Openworld_Checkpoint::showEnvironmentName() {
    if (Text* label = Enviroment_Text.get()) label->setText(EnviromentName);
}

void Openworld_Checkpoint::rearm() {
    gameObject().setActive(true);
    // Set last, so entries are accepted again only once the object is back on.
    once = true;
}

void Openworld_Checkpoint::describe(std::vector<std::string>& lines) const {
    lines.push_back("TargetLevelIndex: " + std::to_string(TargetLevelIndex));
    lines.push_back("CalledLevel: " + std::to_string(CalledLevel.get()));
    lines.push_back("EnviromentName: " + EnviromentName);
    lines.push_back(std::string("once: ") + (once ? "true" : "false"));
}

}  // namespace wh
