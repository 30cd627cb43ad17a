#pragma once
// The one component that talks to the ad network. It lives from the boot scene to
// the end of the run (a copy brought by a later load of that scene destroys itself),
// starts the network 0.2 s after it starts, keeps its three banners, the
// interstitial, the rewarded interstitial (the game's rewarded video) and the
// app-open ad loaded, and shows them when asked.
//
// Callers ask in two ways: ShowBanner_2 / HideBanner_2 through Instance(), and by
// writing 1 into a trigger key ("PauseAdCallDB", "LvlCompleteAdCallDB",
// "LvlFailedAdCallDB", "RewardAdCallDB"), which the manager reads every frame and
// writes back to 0. Rewarded videos pay through RewardedOffers on the menu object.
//
// Threads: the network answers on its worker thread. Every handler here only hands
// its answer to the main thread (Ads::RunOnMainThread) with a handle to the manager,
// so all of the manager's state is touched on the main thread alone, one frame after
// the network spoke. An answer that arrives after the manager is gone is dropped
// with one warning line.
#include <chrono>
#include <memory>
#include <string>

#include "game/ads/AdSettings.h"
#include "game/ads/AdUnitIds.h"
#include "platform/ads.h"
#include "platform/engine.h"

namespace wh {

class AdsCallerManager : public Component {
    WH_COMPONENT(AdsCallerManager)
public:
    AdsCallerManager() = default;
    /// A copy carries the settings only: no ad handles, no counters.
    AdsCallerManager(const AdsCallerManager& other);

    /// The one live ad manager, found in the loaded scenes when none is registered yet;
    /// nullptr when there is none (callers then skip their request).
    static AdsCallerManager* Instance();
    /// Shows the rectangle banner when "PServicesDB" is 0, the network is reachable,
    /// Use2ndBannerBool is set, the screen is at least 800 × 480 and the banner exists.
    void ShowBanner_2();
    /// Hides the rectangle banner when Use2ndBannerBool is set and the banner exists.
    void HideBanner_2();

    /// Whether the rectangle banner is showing (for the overlay and tests).
    bool rectangleBannerVisible() const { return rectangleBannerVisible_; }
    /// A stand-in for a loaded rectangle banner where no network serves one (the
    /// callers' own test fixtures): Show/HideBanner_2 then flip the visible flag as if
    /// the banner were in use, under the same device and "PServicesDB" guard.
    bool hasRectangleBanner = false;

    // ---- settings (scene data) ----
    /// Identifiers configured for each platform; the Android set becomes the working set.
    AdUnitIds androidIds = adsettings::android();
    AdUnitIds iosIds = adsettings::ios();
    /// The working set, copied from androidIds when the manager is created.
    AdUnitIds ids;
    /// The main and small banners are requested at all.
    bool UseBanner = false;
    /// The rectangle banner is requested and may be shown.
    bool Use2ndBannerBool = false;

    // ---- state ----
    /// The living manager (also reachable through Instance()).
    static inline AppStatic<Ref<AdsCallerManager>> _instance{};
    /// Show state of the main, rectangle and small banner: 0 nothing pending,
    /// 1 requested and waiting for its first show-or-hide decision, 2 decided.
    static inline AppStatic<int> BannerAdCounter{0};
    static inline AppStatic<int> BannerAdCounter_2{0};
    static inline AppStatic<int> SmallBannerAdCounter_3{0};
    /// Load failures so far of the main, rectangle and small banner (never reset).
    int Bannercounter_1 = 0;
    int Bannercounter_2 = 0;
    int Bannercounter_3 = 0;
    /// The three banners, none until requested.
    std::shared_ptr<Ads::BannerView> bannerView;
    std::shared_ptr<Ads::BannerView> RectangleBanner;
    std::shared_ptr<Ads::BannerView> SmallBanner;
    /// The last loaded full-screen ads.
    std::shared_ptr<Ads::InterstitialAd> interstitialAd;
    std::shared_ptr<Ads::RewardedInterstitialAd> rewardedInterstitialAd;
    std::shared_ptr<Ads::AppOpenAd> appOpenAd;
    /// Local time after which the held app-open ad is stale (load time + APPOPEN_TIMEOUT).
    std::chrono::system_clock::time_point appOpenExpireTime{};
    /// How long an app-open ad stays valid: 4 hours.
    static constexpr std::chrono::hours APPOPEN_TIMEOUT{4};
    /// An app-open ad is on screen.
    bool isShowingAppOpenAd = false;
    /// The "npa" key as read when the manager was created.
    int npaValue = 0;
    /// The counter RewardedAdShow_Menu was last given; its reward sets it to 2.
    int menuAdCounter = 0;

    // ---- operations ----
    /// Shows the main banner (same guard as every request) when it exists.
    void ShowBanner();
    /// Hides the main banner; also logs the error line "This method is callign".
    void HideBanner();
    /// Shows / hides the small banner.
    void ShowSmallBanner();
    void HideSamllBanner();
    /// Interstitials for scene buttons: each is ShowInterstitial.
    void PauseAdCall();
    void LevelCompleteAdCall();
    void LevelFailedAdCall();
    /// Shows the held interstitial and reloads 5 s (scaled) later; with none showable,
    /// requests one at once and reports false.
    bool ShowInterstitial();
    /// Replaces the held interstitial with a new load (guarded).
    void RequestInterstitial();
    /// Loads a new rewarded interstitial (guarded).
    void RequestAndLoadRewardedInterstitialAd();
    /// The "RewardAdCallDB" trigger: shows the held rewarded video or starts a load.
    void RewardedAdShowMultiple();
    /// A rewarded video from a menu button; counter 0 or 1 chooses the status written.
    void RewardedAdShow_Menu(int Adcounter);
    /// Replaces the held app-open ad with a new load (no guard).
    void RequestAndLoadAppOpenAd();
    /// Shows the held app-open ad while it is fresh, else loads a new one.
    void ShowAppOpenAd();
    /// Requests the main, rectangle and small banner (guarded).
    void RequestBannerAd();
    void RequestRectangleBanner();
    void RequestSmallBanner();
    /// A request for every load: consent metadata, keyword, and the extra "npa".
    Ads::AdRequest CreateAdRequest();

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    // Starts the network; its completion runs OnInitialized on the next frame.
    void InitializeAds();
    void OnInitialized();
    // The common guard of requests and shows: "PServicesDB" non-zero or no network.
    bool Guarded() const;
    bool screenFitsRectangle() const;
    void OnRewardEarned();
    void OnMenuRewardEarned();

    // Whether a full-screen rewarded video can be shown now (held and not yet shown).
    bool rewardedShowable() const;

    bool rectangleBannerVisible_ = false;
};

}  // namespace wh
