/*
 * Loads and shows every ad format of the game on behalf of one manager that outlives scene loads.
 * Start-up runs from onCreate through onStart and a short delay to InitializeAds, and the
 * network's answer to that starts the first loads in OnInitialized. Network callbacks pass through
 * onMainThread, so manager state and save keys are touched only on the main thread. Other code can
 * ask for an ad by setting a save key to 1, which onUpdate polls and clears; the outcome of a
 * rewarded video goes back through the RewardWacthed key. Showing an ad that is not ready starts a
 * load instead.
 */
#include "game/ads/AdsCallerManager.h"

#include <string>

#include "game/ads/RewardedOffers.h"
#include "game/menu/MainMenuControllerScript.h"
#include "game/progress/SaveKeys.h"
#include "platform/log.h"
#include "platform/save_store.h"

namespace wh {
namespace {

constexpr const char* kGone =
    "Ad network answered after the ad manager was gone; the answer was dropped.";
// The menu scene's build index: rewards are only paid while it is the active scene.
constexpr int kMenuBuildIndex = 1;
constexpr float kInitDelay = 0.2f;
constexpr float kInterstitialReload = 5.0f;
// Each failure raises the slot's counter before the comparison, so failures 1 and 2 ask again and
// failure 3 stops: three loads in a row at most. A successful load does not set the counter back.
constexpr int kBannerRetries = 2;

// A handler the network may call on its worker thread: it only hands its arguments
// over to the main thread, where fn runs on the living manager during the next frame.
template <class... Args, class F>
auto onMainThread(AdsCallerManager& manager, F fn) {
    // The callback holds a Ref and not a plain pointer, because the answer may come after the
    // manager was destroyed. Callers name the argument types themselves, as in
    // onMainThread<Ads::AdError>, and leave the list empty for events without arguments.
    return [self = Ref<AdsCallerManager>(manager), fn](Args... args) {
        // The arguments are copied into the queued closure, since the network's own objects may be
        // gone by the time the main thread runs it.
        Ads::RunOnMainThread([self, fn, args...] {
            // The Ref is resolved here, on the main thread, and not when the callback arrives, so
            // a manager destroyed in between is noticed.
            if (AdsCallerManager* live = self.get())
                fn(*live, args...);
            else
                Log::warning(kGone);
        });
    };
}

// The paid event's line: "{0} (currency: {1}, value: {2}" filled in.
std::string paidLine(const char* what, const Ads::AdValue& value) {
    return std::string(what) + " (currency: " + value.CurrencyCode +
           ", value: " + std::to_string(value.Value);
}

// Logging handlers for the events every full-screen ad reports. prefix names the ad
// ("Interstitial ad"); opened and closed lines differ per format and are set apart.
template <class Ad>
void attachEventLogs(AdsCallerManager& m, Ad& ad, const std::string& prefix) {
    ad.OnAdImpressionRecorded(onMainThread<>(
        m, [prefix](AdsCallerManager&) { Log::info(prefix + " recorded an impression."); }));
    ad.OnAdClicked(onMainThread<>(
        m, [prefix](AdsCallerManager&) { Log::info(prefix + " recorded a click."); }));
    ad.OnAdFullScreenContentFailed(
        onMainThread<Ads::AdError>(m, [prefix](AdsCallerManager&, const Ads::AdError& e) {
            Log::info(prefix + " failed to show with error: " + e.GetMessage());
        }));
    ad.OnAdPaid(onMainThread<Ads::AdValue>(m, [prefix](AdsCallerManager&, const Ads::AdValue& v) {
        // The joined string lives until the end of the full expression, so the pointer stays valid
        // while paidLine copies the text.
        Log::info(paidLine((prefix + " received a paid event.").c_str(), v));
    }));
}

int activeBuildIndex() {
    return Scenes::Active().buildIndex;
}

}  // namespace

// Only the configuration is copied. Ad handles, retry counters and the saved npa value start at
// their defaults, so a copy never shares an ad with the original, whose onDestroy would otherwise
// take it down for both.
AdsCallerManager::AdsCallerManager(const AdsCallerManager& other)
    : Component(other),
      hasRectangleBanner(other.hasRectangleBanner),
      androidIds(other.androidIds),
      iosIds(other.iosIds),
      ids(other.ids),
      UseBanner(other.UseBanner),
      Use2ndBannerBool(other.Use2ndBannerBool) {}

// Returns the registered manager while it lives, else searches the scene and registers what it
// finds. The result is null when there is no manager, so callers must check it.
AdsCallerManager* AdsCallerManager::Instance() {
    if (AdsCallerManager* live = _instance.get().get()) return live;
    if (AdsCallerManager* found = FindObjectOfType<AdsCallerManager>()) {
        _instance = Ref<AdsCallerManager>(found);
        return found;
    }
    return nullptr;
}

// The identifiers and npaValue are set here because the first ad request, made after the start
// delay, reads both. Clearing RewardWacthed comes before the duplicate check, so even a copy that
// is about to be destroyed wipes an old video result.
void AdsCallerManager::onCreate() {
    npaValue = SaveStore::ReadInt(keys::npa);
    ids = androidIds;
    SaveStore::WriteInt(keys::RewardWacthed, 0);
    // Instance() may have registered this very object before onCreate ran; comparing with this
    // keeps it from being taken for a duplicate.
    if (AdsCallerManager* live = _instance.get().get(); live && live != this) {
        // A later load of the boot scene brought a second copy: the first one stays.
        Destroy(gameObject());
        return;
    }
    _instance = Ref<AdsCallerManager>(this);
    KeepAcrossLoads(gameObject());
}

// The three counters are static, so values left by an earlier manager must be cleared. They go to
// 1 when a banner is requested, to 2 once its first show or hide is done, and to 0 when its load
// fails.
void AdsCallerManager::onStart() {
    BannerAdCounter = 0;
    BannerAdCounter_2 = 0;
    SmallBannerAdCounter_3 = 0;
    CallAfter("InitializeAds", kInitDelay, [this] { InitializeAds(); });
}

void AdsCallerManager::onDestroy() {
    // Banners belong to the screen, not to a scene: take them down with their owner.
    for (auto* banner : {&bannerView, &RectangleBanner, &SmallBanner}) {
        // A duplicate removed in onCreate holds no banners, so the null check lets it go without
        // touching those of the surviving manager.
        if (*banner) (*banner)->Destroy();
        banner->reset();
    }
}

void AdsCallerManager::InitializeAds() {
    Ads::Initialize(onMainThread<>(*this, [](AdsCallerManager& m) { m.OnInitialized(); }));
}

void AdsCallerManager::OnInitialized() {
    // Loads a video ahead of time only for a LowerDvc of 0. The show methods accept 2 as well, so
    // with 2 the first attempt finds no video and starts the load itself.
    if (SaveStore::ReadInt(keys::LowerDvc) == 0) RequestAndLoadRewardedInterstitialAd();
    if (UseBanner) {
        RequestBannerAd();
        if (Use2ndBannerBool) RequestRectangleBanner();
        RequestSmallBanner();
    }
    RequestInterstitial();
    RequestAndLoadAppOpenAd();
}

// True means that no ad may be requested or shown now. The hide methods do not ask, so a visible
// banner can still be taken down when the network is lost.
bool AdsCallerManager::Guarded() const {
    return SaveStore::ReadInt(keys::PServicesDB) != 0 || !Device::networkReachable();
}

bool AdsCallerManager::screenFitsRectangle() const {
    // Both limits are inclusive and both must hold: 800 x 480 passes, 799 x 600 does not.
    return Device::screenWidth() >= 800 && Device::screenHeight() >= 480;
}

// Consent is set again with every request, from the key as it is now, so a changed choice reaches
// the mediated networks with the next load. The keyword is added only when npa is 0.
Ads::AdRequest AdsCallerManager::CreateAdRequest() {
    Ads::AdRequest::Builder builder;
    if (SaveStore::ReadInt(keys::npa) != 0) {
        Ads::SetMediationConsent("gdpr.consent", false);
        Ads::SetMediationConsent("privacy.consent", false);
    } else {
        Ads::SetMediationConsent("gdpr.consent", true);
        Ads::SetMediationConsent("privacy.consent", true);
        builder.AddKeyword("game");
    }
    // The extra carries the choice as it stood when the manager was created.
    builder.AddExtra("npa", std::to_string(npaValue));
    return builder.Build();
}

// ---- banners ----

void AdsCallerManager::RequestBannerAd() {
    if (Guarded()) return;
    // Tells onUpdate to give the new banner its first show or hide. It is set after the guard, so
    // a refused request leaves the state alone.
    BannerAdCounter = 1;
    if (bannerView) bannerView->Destroy();
    bannerView =
        Ads::BannerView::Create(ids.banner, Ads::AdSize::Banner(), Ads::AdPosition::TopRight);
    // Both handlers are attached before LoadAd, so a quick answer cannot be missed.
    bannerView->OnBannerAdLoaded(
        onMainThread<>(*this, [](AdsCallerManager&) { Log::info("Banner ad loaded."); }));
    bannerView->OnBannerAdLoadFailed(
        onMainThread<Ads::AdError>(*this, [](AdsCallerManager& m, const Ads::AdError& e) {
            Log::info("Banner ad failed to load with error: " + e.GetMessage());
            BannerAdCounter = 0;
            ++m.Bannercounter_1;
            // The repeated request destroys the view that failed and creates a new one, setting
            // the counter back to 1.
            if (m.Bannercounter_1 <= kBannerRetries) m.RequestBannerAd();
        }));
    bannerView->LoadAd(CreateAdRequest());
}

void AdsCallerManager::RequestRectangleBanner() {
    if (Guarded() || !Use2ndBannerBool) return;
    BannerAdCounter_2 = 1;
    if (!screenFitsRectangle()) return;
    if (RectangleBanner) RectangleBanner->Destroy();
    RectangleBanner = Ads::BannerView::Create(ids.rectangleBanner, Ads::AdSize::MediumRectangle(),
                                              Ads::AdPosition::BottomLeft);
    RectangleBanner->OnBannerAdLoaded(onMainThread<>(*this, [](AdsCallerManager& m) {
        // onUpdate also hides this banner and moves the counter to 2. A load that answers after
        // that changes nothing here, so it cannot hide a banner ShowBanner_2 has shown in the
        // meantime.
        if (BannerAdCounter_2 != 1) return;
        if (m.Use2ndBannerBool && m.RectangleBanner) {
            m.RectangleBanner->Hide();
            m.rectangleBannerVisible_ = false;
        }
        BannerAdCounter_2 = 2;
    }));
    RectangleBanner->OnBannerAdLoadFailed(
        onMainThread<Ads::AdError>(*this, [](AdsCallerManager& m, const Ads::AdError&) {
            BannerAdCounter_2 = 0;
            ++m.Bannercounter_2;
            if (m.Bannercounter_2 <= kBannerRetries) m.RequestRectangleBanner();
        }));
    RectangleBanner->LoadAd(CreateAdRequest());
}

void AdsCallerManager::RequestSmallBanner() {
    if (Guarded()) return;
    SmallBannerAdCounter_3 = 1;
    if (SmallBanner) SmallBanner->Destroy();
    SmallBanner =
        Ads::BannerView::Create(ids.smallBanner, Ads::AdSize::Banner(), Ads::AdPosition::Top);
    SmallBanner->OnBannerAdLoaded(onMainThread<>(*this, [](AdsCallerManager& m) {
        // onUpdate does not look at this counter, so the first hide happens here, once the load
        // has answered. Further load events find 2 and leave the banner as it is.
        if (SmallBannerAdCounter_3 != 1) return;
        if (m.UseBanner && m.SmallBanner) m.SmallBanner->Hide();
        SmallBannerAdCounter_3 = 2;
    }));
    SmallBanner->OnBannerAdLoadFailed(
        onMainThread<Ads::AdError>(*this, [](AdsCallerManager& m, const Ads::AdError&) {
            SmallBannerAdCounter_3 = 0;
            ++m.Bannercounter_3;
            if (m.Bannercounter_3 <= kBannerRetries) m.RequestSmallBanner();
        }));
    SmallBanner->LoadAd(CreateAdRequest());
}

void AdsCallerManager::ShowBanner() {
    if (Guarded()) return;
    if (bannerView) bannerView->Show();
}

void AdsCallerManager::HideBanner() {
    if (bannerView) bannerView->Hide();
    Log::error("This method is callign");
}

void AdsCallerManager::ShowSmallBanner() {
    if (Guarded()) return;
    if (SmallBanner) SmallBanner->Show();
}

void AdsCallerManager::HideSamllBanner() {
    if (SmallBanner) SmallBanner->Hide();
}

void AdsCallerManager::ShowBanner_2() {
    if (Guarded() || !screenFitsRectangle()) return;
    if (RectangleBanner && Use2ndBannerBool) {
        RectangleBanner->Show();
        // The flag records what was asked for. With hasRectangleBanner set it changes even when
        // there is no view to show.
        rectangleBannerVisible_ = true;
    } else if (hasRectangleBanner) {
        rectangleBannerVisible_ = true;
    }
}

void AdsCallerManager::HideBanner_2() {
    if (RectangleBanner && Use2ndBannerBool) {
        RectangleBanner->Hide();
        rectangleBannerVisible_ = false;
    } else if (hasRectangleBanner) {
        rectangleBannerVisible_ = false;
    }
}

// ---- every frame ----

void AdsCallerManager::onUpdate() {
    // Runs once per request: the counter moves on to 2 either way, so later calls to ShowBanner or
    // HideBanner are not overruled in the next frame.
    if (BannerAdCounter == 1) {
        if (UseBanner && Device::networkReachable())
            ShowBanner();
        else if (bannerView)
            bannerView->Hide();
        BannerAdCounter = 2;
    }
    if (BannerAdCounter_2 == 1) {
        if (Use2ndBannerBool && RectangleBanner) {
            RectangleBanner->Hide();
            rectangleBannerVisible_ = false;
        }
        BannerAdCounter_2 = 2;
    }
    // One interstitial per frame at most; a lower trigger waits for a later frame.
    if (SaveStore::ReadInt(keys::PauseAdCallDB) == 1) {
        ShowInterstitial();
        // The trigger is cleared whether or not an ad was shown. With none ready, the call has
        // only started a load, and this trigger is not tried again.
        SaveStore::WriteInt(keys::PauseAdCallDB, 0);
    } else if (SaveStore::ReadInt(keys::LvlCompleteAdCallDB) == 1) {
        ShowInterstitial();
        SaveStore::WriteInt(keys::LvlCompleteAdCallDB, 0);
    } else if (SaveStore::ReadInt(keys::LvlFailedAdCallDB) == 1) {
        ShowInterstitial();
        SaveStore::WriteInt(keys::LvlFailedAdCallDB, 0);
    }
    // Tested apart from the interstitial chain, so a rewarded request is handled in the same frame
    // as an interstitial one.
    if (SaveStore::ReadInt(keys::RewardAdCallDB) == 1) {
        RewardedAdShowMultiple();
        SaveStore::WriteInt(keys::RewardAdCallDB, 0);
    }
}

// ---- interstitial ----

void AdsCallerManager::PauseAdCall() {
    ShowInterstitial();
}
void AdsCallerManager::LevelCompleteAdCall() {
    ShowInterstitial();
}
void AdsCallerManager::LevelFailedAdCall() {
    ShowInterstitial();
}

// Returns true only if an ad was put up. Otherwise it starts a load and forgets the request; the
// ad is there for a later call.
bool AdsCallerManager::ShowInterstitial() {
    if (!interstitialAd || !interstitialAd->CanShowAd()) {
        RequestInterstitial();
        return false;
    }
    interstitialAd->Show();
    // RequestInterstitial destroys the held ad first, so calling it at once would tear down the
    // one just shown.
    CallAfter("RequestInterstitial", kInterstitialReload, [this] { RequestInterstitial(); });
    return true;
}

void AdsCallerManager::RequestInterstitial() {
    if (Guarded()) return;
    // Comes after the guard, so a refused request keeps the ad it has. From here until the load
    // answers, none is held and ShowInterstitial returns false.
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
    using Loaded = std::shared_ptr<Ads::InterstitialAd>;
    using Error = std::optional<Ads::AdError>;
    Ads::InterstitialAd::Load(
        ids.interstitial, CreateAdRequest(),
        onMainThread<Loaded, Error>(*this, [](AdsCallerManager& m, Loaded ad, Error error) {
            if (error) {
                Log::info("Interstitial ad failed to load with error: " + error->GetMessage());
                return;
            }
            if (!ad) {
                Log::info("Interstitial ad failed to load.");
                SaveStore::WriteInt(keys::AdScreenShow, 0);
                return;
            }
            SaveStore::WriteInt(keys::AdScreenShow, 1);
            Log::info("Interstitial ad loaded.");
            m.interstitialAd = ad;
            ad->OnAdFullScreenContentOpened(onMainThread<>(
                m, [](AdsCallerManager&) { Log::info("Interstitial ad opening."); }));
            ad->OnAdFullScreenContentClosed(
                onMainThread<>(m, [](AdsCallerManager&) { Log::info("Interstitial ad closed."); }));
            attachEventLogs(m, *ad, "Interstitial ad");
        }));
}

// ---- rewarded video ----

bool AdsCallerManager::rewardedShowable() const {
    // A handle to a video already shown is no video: treating it as one would answer
    // every later request with a failed show and never load another.
    return rewardedInterstitialAd && rewardedInterstitialAd->CanShowAd();
}

void AdsCallerManager::RequestAndLoadRewardedInterstitialAd() {
    if (Guarded()) return;
    using Loaded = std::shared_ptr<Ads::RewardedInterstitialAd>;
    using Error = std::optional<Ads::AdError>;
    Ads::RewardedInterstitialAd::Load(
        ids.rewardedInterstitial, CreateAdRequest(),
        onMainThread<Loaded, Error>(*this, [](AdsCallerManager& m, Loaded ad, Error error) {
            if (error) {
                Log::info("Rewarded interstitial ad failed to load with error: " +
                          error->GetMessage());
                return;
            }
            if (!ad) {
                Log::info("Rewarded interstitial ad failed to load.");
                return;
            }
            Log::info("Rewarded interstitial ad loaded.");
            // The previous video is replaced only now, so it stays available while a new one
            // loads, and a failed load does not lose it.
            m.rewardedInterstitialAd = ad;
            ad->OnAdFullScreenContentOpened(onMainThread<>(
                m, [](AdsCallerManager&) { Log::info("Rewarded interstitial ad opening."); }));
            ad->OnAdFullScreenContentClosed(onMainThread<>(m, [](AdsCallerManager& live) {
                Log::info("Rewarded interstitial ad closed.");
                // Closing reloads too, because a player who leaves early never reaches
                // OnRewardEarned, which would otherwise start the next load.
                live.RequestAndLoadRewardedInterstitialAd();
            }));
            attachEventLogs(m, *ad, "Rewarded interstitial ad");
        }));
}

void AdsCallerManager::RewardedAdShowMultiple() {
    const int lower = SaveStore::ReadInt(keys::LowerDvc);
    // Only 0 and 2 go on to show a video. Any other value reports 2 in RewardWacthed, unless the
    // menu is the active scene, and starts a load.
    if (lower != 0 && lower != 2) {
        if (activeBuildIndex() != kMenuBuildIndex) SaveStore::WriteInt(keys::RewardWacthed, 2);
        RequestAndLoadRewardedInterstitialAd();
        return;
    }
    if (SaveStore::ReadInt(keys::PServicesDB) != 0) return;
    if (!Device::networkReachable()) {
        SaveStore::WriteInt(keys::RewardWacthed, 2);
        RequestAndLoadRewardedInterstitialAd();
        return;
    }
    if (rewardedShowable()) {
        // Show gives no result here; RewardWacthed turns to 1 only when the reward callback
        // reaches OnRewardEarned.
        rewardedInterstitialAd->Show(onMainThread<Ads::Reward>(
            *this, [](AdsCallerManager& m, const Ads::Reward&) { m.OnRewardEarned(); }));
        return;
    }
    SaveStore::WriteInt(keys::RewardWacthed, 2);
    RequestAndLoadRewardedInterstitialAd();
    // No video came of this request, so its payout choice is dropped; left in place, a later video
    // could pay for it.
    SaveStore::WriteInt(keys::CallRvFor, 0);
}

// CallRvFor picks the payout: 2 unlocks a gun, 1 pays the daily reward. With another value, or
// without a living menu that has RewardedOffers, only RewardWacthed is set.
void AdsCallerManager::OnRewardEarned() {
    SaveStore::WriteInt(keys::RewardWacthed, 1);
    const int payFor = SaveStore::ReadInt(keys::CallRvFor);
    RewardedOffers* offers = nullptr;
    if (MainMenuControllerScript* menu = MainMenuControllerScript::Instance.get().get())
        offers = menu->gameObject().getComponent<RewardedOffers>();
    if (offers && payFor == 2)
        offers->CallUnlockGunIfRewardedVideoFinished();
    else if (offers && payFor == 1)
        offers->DailyRewardedVideoFinished();
    // Cleared before anything else can run, so one video never pays twice.
    SaveStore::WriteInt(keys::CallRvFor, 0);
    RequestAndLoadRewardedInterstitialAd();
}

void AdsCallerManager::RewardedAdShow_Menu(int Adcounter) {
    // Kept in a member because the reward arrives later, when OnMenuRewardEarned reads it to
    // choose its answer.
    menuAdCounter = Adcounter;
    const int lower = SaveStore::ReadInt(keys::LowerDvc);
    if (lower == 0 || lower == 2) {
        if (SaveStore::ReadInt(keys::PServicesDB) != 0) return;
        if (Device::networkReachable() && rewardedShowable()) {
            rewardedInterstitialAd->Show(onMainThread<Ads::Reward>(
                *this, [](AdsCallerManager& m, const Ads::Reward&) { m.OnMenuRewardEarned(); }));
            return;
        }
    }
    // Reached when LowerDvc rules a video out, the network is down or no video is ready. The menu
    // sees 3 for that, distinct from the 1 and 2 of an earned reward.
    if (activeBuildIndex() == kMenuBuildIndex) SaveStore::WriteInt(keys::RewardWacthed, 3);
    RequestAndLoadRewardedInterstitialAd();
}

// Answers with menuAdCounter plus one: 0 writes 1, and 1 writes 2. The counter then goes to 2,
// which matches neither branch, so a repeated event writes nothing. Outside the menu only the next
// load is started.
void AdsCallerManager::OnMenuRewardEarned() {
    const bool inMenu = activeBuildIndex() == kMenuBuildIndex;
    if (inMenu && menuAdCounter == 0) {
        SaveStore::WriteInt(keys::RewardWacthed, 1);
        menuAdCounter = 2;
    } else if (inMenu && menuAdCounter == 1) {
        SaveStore::WriteInt(keys::RewardWacthed, 2);
        menuAdCounter = 2;
    }
    RequestAndLoadRewardedInterstitialAd();
}

// ---- app-open ad ----

void AdsCallerManager::RequestAndLoadAppOpenAd() {
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
    using Loaded = std::shared_ptr<Ads::AppOpenAd>;
    using Error = std::optional<Ads::AdError>;
    Ads::AppOpenAd::Load(
        ids.appOpen, Ads::ScreenOrientation::LandscapeLeft, CreateAdRequest(),
        onMainThread<Loaded, Error>(*this, [](AdsCallerManager& m, Loaded ad, Error error) {
            if (error) {
                Log::info("App open ad failed to load with error: " + error->GetMessage());
                return;
            }
            if (!ad) {
                Log::info("App open ad failed to load.");
                return;
            }
            Log::info("App Open ad loaded. Please background the app and return.");
            m.appOpenAd = ad;
            // The lifetime counts from the moment the load was answered, not from the request;
            // ShowAppOpenAd refuses the ad from this time on.
            m.appOpenExpireTime = std::chrono::system_clock::now() + APPOPEN_TIMEOUT;
            ad->OnAdFullScreenContentOpened(onMainThread<>(m, [](AdsCallerManager& live) {
                Log::info("App open ad opened.");
                live.isShowingAppOpenAd = true;
            }));
            ad->OnAdFullScreenContentClosed(onMainThread<>(m, [](AdsCallerManager& live) {
                Log::info("App open ad closed.");
                live.isShowingAppOpenAd = false;
            }));
            attachEventLogs(m, *ad, "App open ad");
        }));
}

void AdsCallerManager::ShowAppOpenAd() {
    // Leaving early also protects the ad on screen, since the load below would destroy it.
    if (isShowingAppOpenAd) return;
    if (appOpenAd && appOpenAd->CanShowAd() &&
        std::chrono::system_clock::now() < appOpenExpireTime) {
        appOpenAd->Show();
        return;
    }
    // Replaces a missing, used or expired ad but does not show the new one when it arrives; that
    // takes another call.
    RequestAndLoadAppOpenAd();
}

void AdsCallerManager::describe(std::vector<std::string>& lines) const {
    lines.push_back("UseBanner: " + std::string(UseBanner ? "true" : "false"));
    lines.push_back("Use2ndBannerBool: " + std::string(Use2ndBannerBool ? "true" : "false"));
    lines.push_back("npaValue: " + std::to_string(npaValue));
    lines.push_back("BannerAdCounter: " + std::to_string(BannerAdCounter.get()) + " " +
                    std::to_string(BannerAdCounter_2.get()) + " " +
                    std::to_string(SmallBannerAdCounter_3.get()));
    // "held" means that a handle exists, not that the ad can still be shown: one already used
    // stays held until it is replaced.
    lines.push_back("interstitialAd: " + std::string(interstitialAd ? "held" : "none"));
    lines.push_back("rewardedInterstitialAd: " +
                    std::string(rewardedInterstitialAd ? "held" : "none"));
    lines.push_back("appOpenAd: " + std::string(appOpenAd ? "held" : "none"));
}

}  // namespace wh
