/*
 * The main camera goes off on enable and on at disable, whatever its earlier state.
 */
#include "content/hunting/ViewTakeover.h"

#include "platform/render.h"

namespace wh::content::hunting {

void ViewTakeover::onEnable() {
    if (Camera* c = mainCamera.get()) c->setEnabled(false);
}

void ViewTakeover::onDisable() {
    if (Camera* c = mainCamera.get()) c->setEnabled(true);
}

}  // namespace wh::content::hunting
