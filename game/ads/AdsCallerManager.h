#pragma once
// The ad manager as its callers see it. Menus and level controllers ask for
// banners through Instance(); interstitials and rewarded videos are requested by
// writing trigger keys, never by calls. The manager survives every scene load.
// This is the caller-facing surface; serving ads through the ad network builds on it.
#include "platform/engine.h"

namespace wh {

class AdsCallerManager : public Component {
    WH_COMPONENT(AdsCallerManager)
public:
    /// The one live ad manager, found in the loaded scenes when none is registered yet;
    /// nullptr when there is none (callers then skip their request).
    static AdsCallerManager* Instance();
    /// Shows the rectangle banner, when one exists.
    void ShowBanner_2();
    /// Hides the rectangle banner, when one exists.
    void HideBanner_2();

    /// Whether the rectangle banner is showing (for the overlay and tests).
    bool rectangleBannerVisible() const { return rectangleBannerVisible_; }
    /// Whether a rectangle banner has been loaded; without one show and hide do nothing.
    bool hasRectangleBanner = false;

    void onCreate() override;

    static inline AppStatic<Ref<AdsCallerManager>> registered{};

private:
    bool rectangleBannerVisible_ = false;
};

}  // namespace wh
