#include "game/ads/AdsCallerManager.h"

namespace wh {

AdsCallerManager* AdsCallerManager::Instance() {
    if (AdsCallerManager* live = registered.get().get()) return live;
    if (AdsCallerManager* found = FindObjectOfType<AdsCallerManager>()) {
        registered = Ref<AdsCallerManager>(found);
        return found;
    }
    return nullptr;
}

void AdsCallerManager::onCreate() {
    if (AdsCallerManager* live = registered.get().get(); live && live != this) {
        // A later scene load brought a second copy: the first one stays.
        Destroy(gameObject());
        return;
    }
    registered = Ref<AdsCallerManager>(this);
    KeepAcrossLoads(gameObject());
}

void AdsCallerManager::ShowBanner_2() {
    if (hasRectangleBanner) rectangleBannerVisible_ = true;
}
void AdsCallerManager::HideBanner_2() {
    if (hasRectangleBanner) rectangleBannerVisible_ = false;
}

}  // namespace wh
