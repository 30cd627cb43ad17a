// platform/ads.h on the simulated network: every answer is a job the network's
// worker runs, so handlers are called on the worker thread as a real network's are.
#include <optional>

#include "platform/ads.h"
#include "platform/log.h"
#include "runtime/ads/AdNetwork.h"
#include "runtime/ads/SimAds.h"
#include "runtime/core/Application.h"

namespace wh {
namespace ads_sim {

// ---- banners ----

AdKind SimBanner::kind() const {
    // Only an exact match with the medium rectangle counts as Rectangle; every other size is filed
    // as Banner.
    return size_ == Ads::AdSize::MediumRectangle() ? AdKind::Rectangle : AdKind::Banner;
}

// The answer is decided now but delivered after the load delay. The lock covers only the destroyed
// check, so the network is called without it, and a destroyed banner's request never reaches
// decideLoad.
void SimBanner::LoadAd(const Ads::AdRequest& request) {
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
    }
    AdNetwork& net = AdNetwork::get();
    AdNetwork::Outcome outcome = net.decideLoad(kind(), unitId_, request);
    if (!outcome.answers) return;
    // The job owns a share of the banner, so it survives until the answer even if the game lets go
    // of it. This needs a banner already held by a shared_ptr, as BannerView::Create makes it.
    std::shared_ptr<SimBanner> self = shared_from_this();
    net.submit(net.settings.loadDelaySeconds, [self, outcome] { self->deliver(outcome); });
}

// Handlers are picked up when the answer arrives, not when the load was requested, so one
// registered in between is still called.
void SimBanner::deliver(const AdNetwork::Outcome& outcome) {
    std::function<void()> loaded;
    std::function<void(const Ads::AdError&)> failed;
    {
        std::lock_guard lock(mutex_);
        // Destroy may have come while the load was in flight; the answer is then dropped without
        // calling anyone.
        if (destroyed_) return;
        if (outcome.fills) {
            // Nothing sets this back to false, so a later load that fails leaves the earlier ad on
            // screen.
            loaded_ = true;
            loaded = onLoaded_;
        } else {
            failed = onFailed_;
        }
    }
    // The lock is released by now: a handler that calls Hide or Destroy on this banner takes the
    // same non-recursive mutex and would otherwise deadlock.
    if (outcome.fills) {
        if (loaded) loaded();
    } else if (failed) {
        // A banner has no empty answer: it is a failure like any other.
        failed(outcome.error.value_or(Ads::AdError{"Request returned no ad."}));
    }
}

// Only sets a flag. Since shown_ starts true, a banner appears as soon as its load succeeds unless
// the game hid it first; calling Show before the load is fine too.
void SimBanner::Show() {
    std::lock_guard lock(mutex_);
    shown_ = true;
}

void SimBanner::Hide() {
    std::lock_guard lock(mutex_);
    shown_ = false;
}

// This is final, as nothing clears destroyed_: later loads return early and answers in flight are
// discarded. Dropping the handlers also releases whatever they captured.
void SimBanner::Destroy() {
    std::lock_guard lock(mutex_);
    destroyed_ = true;
    onLoaded_ = nullptr;
    onFailed_ = nullptr;
}

void SimBanner::OnBannerAdLoaded(std::function<void()> handler) {
    std::lock_guard lock(mutex_);
    onLoaded_ = std::move(handler);
}

void SimBanner::OnBannerAdLoadFailed(std::function<void(const Ads::AdError&)> handler) {
    std::lock_guard lock(mutex_);
    onFailed_ = std::move(handler);
}

// The three flags are read under one lock because the worker sets loaded_ while the main thread
// asks.
bool SimBanner::visible() const {
    std::lock_guard lock(mutex_);
    return loaded_ && shown_ && !destroyed_;
}

// ---- full-screen ads ----

bool SimFullScreen::canShow() const {
    std::lock_guard lock(mutex_);
    // An ad shows once: Showing, Used and Destroyed all answer false.
    return state_ == State::Ready;
}

// Overrides any state, including Showing. The end of a show turns only Showing into Used, so
// Destroyed sticks and fireClosed then stays quiet.
void SimFullScreen::destroy() {
    std::lock_guard lock(mutex_);
    state_ = State::Destroyed;
}

// Like the setters below, replaces the earlier handler under the lock, because the worker may be
// copying it at that moment.
void SimFullScreen::setOpened(std::function<void()> h) {
    std::lock_guard lock(mutex_);
    opened_ = std::move(h);
}
void SimFullScreen::setClosed(std::function<void()> h) {
    std::lock_guard lock(mutex_);
    closed_ = std::move(h);
}
void SimFullScreen::setImpression(std::function<void()> h) {
    std::lock_guard lock(mutex_);
    impression_ = std::move(h);
}
void SimFullScreen::setClicked(std::function<void()> h) {
    std::lock_guard lock(mutex_);
    clicked_ = std::move(h);
}
void SimFullScreen::setFailed(std::function<void(const Ads::AdError&)> h) {
    std::lock_guard lock(mutex_);
    failed_ = std::move(h);
}
void SimFullScreen::setPaid(std::function<void(const Ads::AdValue&)> h) {
    std::lock_guard lock(mutex_);
    paid_ = std::move(h);
}

// Does not look at the state, since a destroyed ad must still be able to report that its show was
// refused.
void SimFullScreen::fireFailed(const Ads::AdError& error) {
    std::function<void(const Ads::AdError&)> h;
    {
        std::lock_guard lock(mutex_);
        h = failed_;
    }
    if (h) h(error);
}

// Copies the three handlers under one lock, then calls them unlocked in a fixed order: opened,
// impression, paid.
void SimFullScreen::fireOpened() {
    std::function<void()> opened, impression;
    std::function<void(const Ads::AdValue&)> paid;
    {
        std::lock_guard lock(mutex_);
        opened = opened_;
        impression = impression_;
        paid = paid_;
    }
    if (opened) opened();
    if (impression) impression();
    if (paid) paid(Ads::AdValue{"USD", 2500});
}

// The reward comes before the closed event, so a game's closed handler can already know whether it
// was earned. A destroyed ad delivers neither.
void SimFullScreen::fireClosed(bool watched,
                               const std::function<void(const Ads::Reward&)>& earned) {
    std::function<void()> closed;
    {
        std::lock_guard lock(mutex_);
        if (state_ == State::Destroyed) return;
        closed = closed_;
    }
    if (watched && earned) earned(Ads::Reward{"coins", 1});
    if (closed) closed();
}

// The checks and the move to Showing happen under one lock, so a Ready ad can be claimed only
// once. A second call during the show finds Showing and is told the ad has already been shown. A
// refusal because of another ad leaves the state Ready, so this one can be shown later.
void SimFullScreen::show(AdKind kind, std::shared_ptr<SimFullScreen> keepAlive,
                         std::function<void(const Ads::Reward&)> earned) {
    AdNetwork& net = AdNetwork::get();
    std::optional<Ads::AdError> refused;
    {
        std::lock_guard lock(mutex_);
        if (state_ == State::Destroyed)
            refused = Ads::AdError{"The ad has been destroyed."};
        else if (state_ != State::Ready)
            refused = Ads::AdError{"The ad has already been shown."};
        else if (net.fullScreenShowing())
            refused = Ads::AdError{"Another ad is already showing."};
        else
            state_ = State::Showing;
    }
    if (refused) {
        // A refusal also goes through the worker, so the failure handler is never called from
        // inside the game's own Show call.
        net.submit(0, [keepAlive, error = *refused] { keepAlive->fireFailed(error); });
        return;
    }
    // Submitted before beginShow, so the opened events are queued ahead of the closing ones, which
    // are submitted only when the show finishes.
    net.submit(0, [keepAlive] { keepAlive->fireOpened(); });
    net.beginShow(kind, [keepAlive, earned = std::move(earned)](bool watched) {
        {
            std::lock_guard lock(keepAlive->mutex_);
            // An ad destroyed during its show must stay Destroyed, so only Showing moves on.
            if (keepAlive->state_ == State::Showing) keepAlive->state_ = State::Used;
        }
        AdNetwork::get().submit(
            0, [keepAlive, earned, watched] { keepAlive->fireClosed(watched, earned); });
    });
}

namespace {

// Joins one public ad interface to the shared state machine: the interface's virtual methods
// forward to SimFullScreen, and derived classes differ only in kind and in the signature of Show.
template <class Base>
class SimAd : public Base, public SimFullScreen, public std::enable_shared_from_this<SimAd<Base>> {
public:
    explicit SimAd(AdKind kind) : kind_(kind) {}
    bool CanShowAd() const override { return canShow(); }
    void Destroy() override { destroy(); }
    void OnAdFullScreenContentOpened(std::function<void()> h) override { setOpened(std::move(h)); }
    void OnAdFullScreenContentClosed(std::function<void()> h) override { setClosed(std::move(h)); }
    void OnAdImpressionRecorded(std::function<void()> h) override { setImpression(std::move(h)); }
    void OnAdClicked(std::function<void()> h) override { setClicked(std::move(h)); }
    void OnAdFullScreenContentFailed(std::function<void(const Ads::AdError&)> h) override {
        setFailed(std::move(h));
    }
    void OnAdPaid(std::function<void(const Ads::AdValue&)> h) override { setPaid(std::move(h)); }

    void showAd(std::function<void(const Ads::Reward&)> earned) {
        // Converts to a pointer to the SimFullScreen base that still shares ownership of the whole
        // ad. The ad must be held by a shared_ptr, which load ensures with make_shared.
        std::shared_ptr<SimFullScreen> self = this->shared_from_this();
        show(kind_, std::move(self), std::move(earned));
    }

private:
    AdKind kind_;
};

class SimInterstitial : public SimAd<Ads::InterstitialAd> {
public:
    SimInterstitial() : SimAd(AdKind::Interstitial) {}
    // Without a reward handler, fireClosed skips the reward and reports only the close.
    void Show() override { showAd(nullptr); }
};

class SimRewarded : public SimAd<Ads::RewardedInterstitialAd> {
public:
    SimRewarded() : SimAd(AdKind::Rewarded) {}
    void Show(std::function<void(const Ads::Reward&)> earned) override {
        showAd(std::move(earned));
    }
};

class SimAppOpen : public SimAd<Ads::AppOpenAd> {
public:
    SimAppOpen() : SimAd(AdKind::AppOpen) {}
    void Show() override { showAd(nullptr); }
};

// Shared by the three full-screen Load functions: Sim is the class to build, Ad the interface the
// callback receives. The network decides the outcome even when there is no callback, so such a
// request still takes its turn in the fill rate.
template <class Sim, class Ad>
void load(AdKind kind, const std::string& unitId, const Ads::AdRequest& request,
          std::function<void(std::shared_ptr<Ad>, std::optional<Ads::AdError>)> done) {
    AdNetwork& net = AdNetwork::get();
    AdNetwork::Outcome outcome = net.decideLoad(kind, unitId, request);
    if (!outcome.answers || !done) return;
    net.submit(net.settings.loadDelaySeconds, [outcome, done = std::move(done)] {
        // The ad object is created on the worker when the answer is due. The callback gets an ad
        // without an error, no ad with an error, or neither for an empty answer.
        if (outcome.fills)
            done(std::make_shared<Sim>(), std::nullopt);
        else
            done(nullptr, outcome.error);
    });
}

}  // namespace
}  // namespace ads_sim

namespace Ads {

AdRequest::Builder& AdRequest::Builder::AddKeyword(std::string keyword) {
    request_.Keywords.push_back(std::move(keyword));
    return *this;
}

// A name added twice keeps the last value, whereas repeated keywords are all kept.
AdRequest::Builder& AdRequest::Builder::AddExtra(std::string name, std::string value) {
    request_.Extras[std::move(name)] = std::move(value);
    return *this;
}

// The call is recorded even when the network stays silent. The job captures the network's pointer
// because get() belongs to the main thread, and it marks the network initialised before calling
// onComplete, so IsInitialized() is already true inside the handler.
void Initialize(std::function<void()> onComplete) {
    AdNetwork& net = AdNetwork::get();
    net.initializeCalled = true;
    if (net.settings.answer == AdAnswer::Silent) return;
    AdNetwork* self = &net;
    net.submit(net.settings.initDelaySeconds, [self, onComplete = std::move(onComplete)] {
        self->markInitialized();
        if (onComplete) onComplete();
    });
}

// Asking does not create a network; without one the answer is false.
bool IsInitialized() {
    AdNetwork* net = AdNetwork::find();
    return net && net->isInitialized();
}

// Keeps one entry per name: setting a flag to true and then false leaves a single entry holding
// false.
void SetMediationConsent(std::string_view name, bool value) {
    auto& consent = AdNetwork::get().consent;
    for (auto& [n, v] : consent) {
        if (n == name) {
            v = value;
            return;
        }
    }
    consent.emplace_back(std::string(name), value);
}

// Returns nullopt for a flag that was never set, which callers can tell apart from one set to
// false.
std::optional<bool> MediationConsent(std::string_view name) {
    AdNetwork* net = AdNetwork::find();
    if (!net) return std::nullopt;
    for (const auto& [n, v] : net->consent)
        if (n == name) return v;
    return std::nullopt;
}

void RunOnMainThread(std::function<void()> fn) {
    // An empty function is dropped here, so it never reaches the queue.
    if (!fn) return;
    // From the main thread the network may not exist yet; its frame hook drains the queue.
    if (!AdNetwork::onWorker() && Application::currentOrNull()) AdNetwork::get();
    AdNetwork::post(std::move(fn));
}

// The network tracks the banner only weakly, so the caller must keep the returned pointer for the
// banner to stay on screen.
std::shared_ptr<BannerView> BannerView::Create(std::string unitId, AdSize size,
                                               AdPosition position) {
    auto banner = std::make_shared<ads_sim::SimBanner>(std::move(unitId), size, position);
    AdNetwork::get().trackBanner(banner, banner->kind());
    return banner;
}

void InterstitialAd::Load(
    std::string unitId, const AdRequest& request,
    std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)> done) {
    ads_sim::load<ads_sim::SimInterstitial, InterstitialAd>(AdKind::Interstitial, unitId, request,
                                                            std::move(done));
}

void RewardedInterstitialAd::Load(
    std::string unitId, const AdRequest& request,
    std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<AdError>)> done) {
    ads_sim::load<ads_sim::SimRewarded, RewardedInterstitialAd>(AdKind::Rewarded, unitId, request,
                                                                std::move(done));
}

// The orientation parameter is unnamed because the simulation ignores it.
void AppOpenAd::Load(std::string unitId, ScreenOrientation, const AdRequest& request,
                     std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)> done) {
    ads_sim::load<ads_sim::SimAppOpen, AppOpenAd>(AdKind::AppOpen, unitId, request,
                                                  std::move(done));
}

}  // namespace Ads
}  // namespace wh
