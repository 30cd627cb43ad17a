/*
 * Keeps the scope HUD and sight flag in shared registry slots, so callers need no scene search.
 */
#include "runtime/rifle_kit/RifleKitRegistry.h"

namespace wh {

ScopeHud* ScopeHud::current() {
    return rifle_kit::hud.get().get();
}

// A later call replaces the HUD registered before.
void ScopeHud::registerHud() {
    rifle_kit::hud = Ref<ScopeHud>(*this);
}

namespace RifleKit {
bool enemyInSight() {
    return rifle_kit::enemyInSight;
}
void setEnemyInSight(bool onTarget) {
    rifle_kit::enemyInSight = onTarget;
}
}  // namespace RifleKit

}  // namespace wh
