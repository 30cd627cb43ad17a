/*
 * Switches the target object on and off together with this component; an empty target is skipped.
 */
#include "content/ui/ShowWithPanel.h"

namespace wh::content {

void ShowWithPanel::onEnable() {
    if (GameObject* o = target.get()) o->setActive(true);
}

void ShowWithPanel::onDisable() {
    if (GameObject* o = target.get()) o->setActive(false);
}

}  // namespace wh::content
