/*
 * Marks an animal once, shortly after it starts, according to the target flag of the AI on the
 * same object.
 */
#include "game/hunting/TargetStatus.h"

#include "game/animals/AnimalAIScript.h"
#include "platform/visual_extras.h"

namespace wh {

void TargetStatus::onStart() {
    CallAfter("checkForTargetStatus", 1, [this] { checkForTargetStatus(); });
}

void TargetStatus::checkForTargetStatus() {
    AnimalAIScript* animal = getComponent<AnimalAIScript>();
    if (!animal) return;
    // The flag is read only when this runs, so a later change to IsTarget shows no effect until
    // the method is called again.
    if (animal->IsTarget) {
        if (MinimapIcon* icon = thisObject.get()) icon->setEnabled(true);
        if (OffscreenTargetIndicator* arrow = indicator.get()) {
            arrow->gameObject().setActive(true);
            arrow->setEnabled(true);
        }
    } else if (Outline* outline = animal->outlineFillShare.get()) {
        outline->color = Vec4{0, 1, 0, 1};
    }
}

void TargetStatus::describe(std::vector<std::string>& lines) const {
    lines.push_back(std::string("icon: ") + (thisObject ? "wired" : "none"));
}

}  // namespace wh
