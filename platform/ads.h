#pragma once
// The ad network as the game sees it: initialisation, ad requests, banner views and
// the full-screen formats (interstitial, rewarded interstitial, app-open).
//
// Threads: like a real ad network, every completion and ad event of this package is
// delivered on the network's own worker thread, never on the game's main thread.
// Game code must not touch game state from those callbacks; it hands them over with
// Ads::RunOnMainThread, which runs a callback on the main thread during the next
// frame. Calls from the game into the package (load, show, hide, destroy) are made on
// the main thread.
//
// Ad objects are shared between the game and the network (std::shared_ptr): the game
// may drop its handle at any time; an answer for a dropped ad is still delivered to
// the callbacks that were attached to it.
//
// The network here is simulated: no network access, a configurable fill rate, load
// delay and failure message, and a simulated user who either watches a shown ad to
// its end or closes it early (runtime/ads/AdNetwork.h). Shown ads are drawn on an
// overlay canvas above the game, and the game pauses behind a full-screen ad.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wh::Ads {

/// Why a load or a show failed, in the network's words.
struct AdError {
    /// The network's message ("No fill.").
    std::string message;
    /// The message (the name the game's log lines use).
    const std::string& GetMessage() const { return message; }
};

/// What a shown ad earned the network: currency code and value in micros (1/1000000).
struct AdValue {
    /// ISO currency code ("USD").
    std::string CurrencyCode;
    /// Value in millionths of a currency unit (usually 1000..50000).
    std::int64_t Value = 0;
};

/// What a rewarded ad grants when it has been watched to the end.
struct Reward {
    /// The reward's name as configured for the ad unit ("coins").
    std::string Type;
    /// How much (usually 1).
    double Amount = 0;
};

/// One ad request: keywords and string extras sent with a load.
class AdRequest {
public:
    /// Keywords the ad is targeted with ("game").
    std::vector<std::string> Keywords;
    /// Extra name-value pairs ("npa" → "1").
    std::map<std::string, std::string> Extras;

    /// Builds a request step by step.
    class Builder;
};

class AdRequest::Builder {
public:
    /// Adds a targeting keyword.
    Builder& AddKeyword(std::string keyword);
    /// Adds (or replaces) an extra.
    Builder& AddExtra(std::string name, std::string value);
    /// The request built so far.
    AdRequest Build() const { return request_; }

private:
    AdRequest request_;
};

/// A banner's size in density-independent pixels.
struct AdSize {
    int width = 0;
    int height = 0;
    /// The standard banner, 320 × 50.
    static AdSize Banner() { return {320, 50}; }
    /// The medium rectangle, 300 × 250.
    static AdSize MediumRectangle() { return {300, 250}; }
    bool operator==(const AdSize&) const = default;
};

/// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

/// The screen orientation an app-open ad is laid out for.
enum class ScreenOrientation { LandscapeLeft, LandscapeRight, Portrait };

/// Starts the network; onComplete is called once, on the worker thread, when it is ready.
void Initialize(std::function<void()> onComplete);
/// True once the network reported initialisation complete.
bool IsInitialized();
/// Sets one consent flag of the mediated second network ("gdpr.consent" → true).
void SetMediationConsent(std::string_view name, bool value);
/// The last value set for a consent flag, or nullopt when never set.
std::optional<bool> MediationConsent(std::string_view name);
/// Runs fn on the main thread during the next frame. Safe to call from any thread;
/// callbacks run in the order they were queued. Queued while no game runs: dropped.
void RunOnMainThread(std::function<void()> fn);

/// A banner at a fixed place on the screen. Visible once loaded until hidden.
class BannerView {
public:
    /// A banner of size at position for the ad unit unitId; nothing loads until LoadAd.
    static std::shared_ptr<BannerView> Create(std::string unitId, AdSize size, AdPosition position);
    virtual ~BannerView() = default;
    /// Asks the network for an ad; the answer arrives as OnBannerAdLoaded or
    /// OnBannerAdLoadFailed.
    virtual void LoadAd(const AdRequest& request) = 0;
    /// Shows the banner (it is shown by default once loaded).
    virtual void Show() = 0;
    /// Hides the banner; it stays loaded.
    virtual void Hide() = 0;
    /// Removes the banner; later calls do nothing and no further event arrives.
    virtual void Destroy() = 0;
    /// Called (worker thread) when an ad was loaded into the banner.
    virtual void OnBannerAdLoaded(std::function<void()> handler) = 0;
    /// Called (worker thread) when a load failed.
    virtual void OnBannerAdLoadFailed(std::function<void(const AdError&)> handler) = 0;
    /// The banner's size and place.
    virtual AdSize Size() const = 0;
    virtual AdPosition Position() const = 0;
};

/// What every full-screen ad reports: each handler runs on the worker thread.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    /// True when the ad is loaded, not yet shown and not expired: Show will display it.
    virtual bool CanShowAd() const = 0;
    /// Releases the ad; a later Show fails and no further event arrives.
    virtual void Destroy() = 0;
    /// The ad covered the screen.
    virtual void OnAdFullScreenContentOpened(std::function<void()> handler) = 0;
    /// The ad was dismissed and the game is back.
    virtual void OnAdFullScreenContentClosed(std::function<void()> handler) = 0;
    /// The ad counted as seen.
    virtual void OnAdImpressionRecorded(std::function<void()> handler) = 0;
    /// The user clicked the ad.
    virtual void OnAdClicked(std::function<void()> handler) = 0;
    /// A show could not be performed.
    virtual void OnAdFullScreenContentFailed(std::function<void(const AdError&)> handler) = 0;
    /// The ad earned revenue.
    virtual void OnAdPaid(std::function<void(const AdValue&)> handler) = 0;
};

class InterstitialAd : public FullScreenAd {
public:
    /// Loads an interstitial of unitId; done gets (the ad, no error), (none, the error) or,
    /// for an answer the network could not make sense of, (none, none). Worker thread.
    static void Load(
        std::string unitId, const AdRequest& request,
        std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)> done);
    /// Shows the ad over the game.
    virtual void Show() = 0;
};

class RewardedInterstitialAd : public FullScreenAd {
public:
    /// Loads a rewarded interstitial of unitId; done as for InterstitialAd::Load.
    static void Load(
        std::string unitId, const AdRequest& request,
        std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<AdError>)> done);
    /// Shows the ad; earned (worker thread) is called once the user watched it to the end,
    /// before the closed event. Closing early earns nothing.
    virtual void Show(std::function<void(const Reward&)> earned) = 0;
};

class AppOpenAd : public FullScreenAd {
public:
    /// Loads an app-open ad of unitId laid out for orientation; done as for
    /// InterstitialAd::Load.
    static void Load(std::string unitId, ScreenOrientation orientation, const AdRequest& request,
                     std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)> done);
    /// Shows the ad over the game.
    virtual void Show() = 0;
};

}  // namespace wh::Ads
