/*
 * Switches a CanvasGroup's alpha between 0 and 1 in the late update; the object itself stays
 * active, so the check keeps running and can show it again.
 */
#include "content/ui/HideUnderPanels.h"

namespace wh::content {

void HideUnderPanels::onCreate() {
    if (!group.get()) {
        CanvasGroup* own = gameObject().getComponent<CanvasGroup>();
        group = own ? own : &gameObject().addComponent<CanvasGroup>();
    }
}

void HideUnderPanels::onLateUpdate() {
    hidden_ = ui::coveredByPanel(gameObject());
    if (CanvasGroup* g = group.get()) g->alpha = hidden_ ? 0.0f : 1.0f;
}

void HideUnderPanels::onDisable() {
    hidden_ = false;
    if (CanvasGroup* g = group.get()) g->alpha = 1.0f;
}

}  // namespace wh::content
