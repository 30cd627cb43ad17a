#pragma once
// One platform's set of ad identifiers: the application and one ad unit per format.
#include <string>

namespace wh {

struct AdUnitIds {
    /// The application's id at the ad network.
    std::string appId;
    /// Ad units: the main banner, the rectangle banner, the small banner.
    std::string banner;
    std::string rectangleBanner;
    std::string smallBanner;
    /// Ad units of the full-screen formats.
    std::string interstitial;
    std::string rewardedInterstitial;
    std::string appOpen;
    /// The id of the mediated second network.
    std::string secondNetwork;
};

}  // namespace wh
