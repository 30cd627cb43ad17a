#pragma once
// The ad unit and application identifiers the build is configured with. A build
// for a store overrides them on the compiler's command line
// (-DWH_AD_ANDROID_APP_ID="..."); the defaults name units of the simulated network.
#include "game/ads/AdUnitIds.h"

#ifndef WH_AD_ANDROID_APP_ID
#define WH_AD_ANDROID_APP_ID "wildhaul-android-app"
#endif
#ifndef WH_AD_ANDROID_BANNER
#define WH_AD_ANDROID_BANNER "wildhaul-android-banner-main"
#endif
#ifndef WH_AD_ANDROID_RECTANGLE
#define WH_AD_ANDROID_RECTANGLE "wildhaul-android-banner-rectangle"
#endif
#ifndef WH_AD_ANDROID_SMALL_BANNER
#define WH_AD_ANDROID_SMALL_BANNER "wildhaul-android-banner-small"
#endif
#ifndef WH_AD_ANDROID_INTERSTITIAL
#define WH_AD_ANDROID_INTERSTITIAL "wildhaul-android-interstitial"
#endif
#ifndef WH_AD_ANDROID_REWARDED
#define WH_AD_ANDROID_REWARDED "wildhaul-android-rewarded"
#endif
#ifndef WH_AD_ANDROID_APP_OPEN
#define WH_AD_ANDROID_APP_OPEN "wildhaul-android-app-open"
#endif
#ifndef WH_AD_ANDROID_SECOND_NETWORK
#define WH_AD_ANDROID_SECOND_NETWORK "wildhaul-android-mediated"
#endif
#ifndef WH_AD_IOS_APP_ID
#define WH_AD_IOS_APP_ID "wildhaul-ios-app"
#endif
#ifndef WH_AD_IOS_BANNER
#define WH_AD_IOS_BANNER "wildhaul-ios-banner-main"
#endif
#ifndef WH_AD_IOS_RECTANGLE
#define WH_AD_IOS_RECTANGLE "wildhaul-ios-banner-rectangle"
#endif
#ifndef WH_AD_IOS_SMALL_BANNER
#define WH_AD_IOS_SMALL_BANNER "wildhaul-ios-banner-small"
#endif
#ifndef WH_AD_IOS_INTERSTITIAL
#define WH_AD_IOS_INTERSTITIAL "wildhaul-ios-interstitial"
#endif
#ifndef WH_AD_IOS_REWARDED
#define WH_AD_IOS_REWARDED "wildhaul-ios-rewarded"
#endif
#ifndef WH_AD_IOS_APP_OPEN
#define WH_AD_IOS_APP_OPEN "wildhaul-ios-app-open"
#endif
#ifndef WH_AD_IOS_SECOND_NETWORK
#define WH_AD_IOS_SECOND_NETWORK "wildhaul-ios-mediated"
#endif

namespace wh::adsettings {

/// The Android set: copied into the manager's working set when it is created.
inline AdUnitIds android() {
    return {WH_AD_ANDROID_APP_ID,       WH_AD_ANDROID_BANNER,        WH_AD_ANDROID_RECTANGLE,
            WH_AD_ANDROID_SMALL_BANNER, WH_AD_ANDROID_INTERSTITIAL,  WH_AD_ANDROID_REWARDED,
            WH_AD_ANDROID_APP_OPEN,     WH_AD_ANDROID_SECOND_NETWORK};
}
/// The iOS set: configured with the build, never used by this game.
inline AdUnitIds ios() {
    return {WH_AD_IOS_APP_ID,       WH_AD_IOS_BANNER,        WH_AD_IOS_RECTANGLE,
            WH_AD_IOS_SMALL_BANNER, WH_AD_IOS_INTERSTITIAL,  WH_AD_IOS_REWARDED,
            WH_AD_IOS_APP_OPEN,     WH_AD_IOS_SECOND_NETWORK};
}

}  // namespace wh::adsettings
