#pragma once
// The simulated ad network behind platform/ads.h, one per Application.
//
// Design: the network owns one worker thread. Every answer (initialisation, load
// results, ad events, earned rewards) is a job with a due time in real (unscaled)
// seconds of the game clock; the worker runs the jobs and so calls the game's
// handlers on its own thread, as a real network does. To keep headless runs
// reproducible, the main thread hands the worker the clock at the end of each frame
// and waits until every job due by then has run; the game's handlers only queue
// work onto the main-thread dispatcher, which runs it at the start of the next frame.
//
// What the network answers is decided on the main thread when the request is made:
// a fill rate (0..1, spread evenly: 0.5 fills every second request), an answer mode
// (normal, an empty answer with neither ad nor error, or silence), the failure
// message and the load delay. A shown full-screen ad counts down in real time while
// the game's time scale is held at 0; the simulated user watches to the end or
// closes early, and the overlay's close button closes it at once.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads.h"
#include "platform/engine/ref.h"
#include "runtime/core/Service.h"

namespace wh {

class AdOverlay;

/// The kinds of ad the network serves, for queries and the scenario's expectations.
enum class AdKind { Banner, Rectangle, Interstitial, Rewarded, AppOpen };

/// What the simulated user does with a shown full-screen ad.
enum class AdChoice {
    /// Watches to the end of the countdown; the ad then closes by itself.
    Watch,
    /// Closes it after closeAfterSeconds, before the end (a rewarded ad earns nothing).
    Close,
    /// Waits for the overlay's close button (the desktop player).
    Player,
};

/// How the network answers loads and the initialisation.
enum class AdAnswer {
    /// An ad when the fill rate says so, else the failure message.
    Normal,
    /// Neither an ad nor an error (a malformed answer).
    Empty,
    /// Never answers.
    Silent,
};

/// The simulation's knobs. Every value is range-checked where it is set (setters).
struct AdNetworkSettings {
    /// Share of loads that return an ad, 0..1.
    double fill = 0;
    /// Real seconds from a load to its answer, 0..60 (usually 0.5).
    double loadDelaySeconds = 0.5;
    /// Real seconds from Initialize to its completion, 0..60.
    double initDelaySeconds = 0.1;
    /// The error message of an unfilled load.
    std::string failMessage = "No fill.";
    AdChoice choice = AdChoice::Watch;
    AdAnswer answer = AdAnswer::Normal;
    /// Real seconds a full-screen ad counts down, 1..120.
    double videoSeconds = 5;
    /// Real seconds before a closing user closes, 0..120 (below videoSeconds to close early).
    double closeAfterSeconds = 1;

    /// Sets fill; false (and no change) unless 0..1 and finite.
    bool setFill(double value);
    /// Sets loadDelaySeconds; false unless 0..60 and finite.
    bool setLoadDelay(double seconds);
    /// Sets videoSeconds; false unless 1..120 and finite.
    bool setVideoSeconds(double seconds);
};

class AdNetwork : public Service {
public:
    AdNetwork();
    ~AdNetwork() override;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    /// After the game's components, before the picture: the dispatcher runs at frame
    /// begin, the worker catches up at late update.
    ServicePhase phase() const override { return ServicePhase::Gameplay; }
    /// The current Application's network, created on first use (main thread only).
    static AdNetwork& get();
    /// The current Application's network if it exists (never creates one).
    static AdNetwork* find();
    /// Settings every network starts with (a scenario's "set ads" lines before start
    /// and the desktop front end write them); process-wide, main thread only.
    static AdNetworkSettings& defaults();
    /// The desktop's defaults: every load fills and the player closes ads with the button.
    static void usePlayerDefaults();

    /// This network's settings (copied from defaults() at creation).
    AdNetworkSettings settings;

    // ---- what is on screen and what was asked (main thread) ----
    /// The full-screen ad on screen, if any.
    std::optional<AdKind> fullScreenShowing() const;
    /// Real seconds left on the shown full-screen ad's countdown (0 when none).
    double countdown() const;
    /// True when a loaded, shown, not destroyed banner of the kind is on screen
    /// (Banner: a standard banner; Rectangle: a medium rectangle).
    bool bannerVisible(AdKind kind) const;
    /// How many full-screen ads of the kind have been shown in this run.
    int shownCount(AdKind kind) const;
    /// How many loads of the kind were requested in this run.
    int requestCount(AdKind kind) const;
    /// The request of the last load of the kind, or nullopt.
    std::optional<Ads::AdRequest> lastRequest(AdKind kind) const;
    /// The user presses the overlay's close button of the shown full-screen ad.
    void closeShownAd();
    /// Jobs not yet run (loads and events in flight).
    std::size_t pendingJobs() const;

    // ---- used by the platform/ads.h implementation (main thread) ----
    /// How the network will answer one load.
    struct Outcome {
        /// False: it never answers.
        bool answers = true;
        /// True: it answers with an ad.
        bool fills = false;
        /// The failure it answers with; none (and no ad) is an empty answer.
        std::optional<Ads::AdError> error;
    };
    /// Decides the answer to a load of kind now (fill, answer mode, network state).
    Outcome decideLoad(AdKind kind, const std::string& unitId, const Ads::AdRequest& request);
    /// Runs job on the worker thread once delaySeconds of real time have passed.
    void submit(double delaySeconds, std::function<void()> job);
    /// A full-screen ad begins to show; finished runs (main thread) when it is closed,
    /// with true when it was watched to the end.
    void beginShow(AdKind kind, std::function<void(bool watched)> finished);
    /// Tracks a banner for the overlay and the queries.
    void trackBanner(std::weak_ptr<Ads::BannerView> banner, AdKind kind);
    /// Queues fn for the next frame (any thread).
    static void post(std::function<void()> fn);
    /// The consent flags set on the mediated network.
    std::vector<std::pair<std::string, bool>> consent;
    bool initializeCalled = false;
    /// True once the network reported its initialisation complete (any thread).
    bool isInitialized() const { return initialized_.load(); }
    /// Marks the network initialised (worker thread, when the initialisation job runs).
    void markInitialized() { initialized_.store(true); }
    /// True on the network's worker thread.
    static bool onWorker();

    void onFrameBegin() override;
    void onUpdate(float dt) override;
    void onLateUpdate(float dt) override;

private:
    struct Job {
        double due;
        std::uint64_t seq;
        std::function<void()> run;
    };
    struct Showing {
        AdKind kind;
        double started;
        std::function<void(bool)> finished;
        float heldTimeScale;
    };
    struct TrackedBanner {
        std::weak_ptr<Ads::BannerView> view;
        AdKind kind;
    };

    void workerLoop();
    void pumpWorker(double now);
    void finishShow(bool watched);
    void syncOverlay();

    // Worker hand-off: jobs and the clock the worker may run up to.
    mutable std::mutex jobsMutex_;
    std::condition_variable wake_;
    std::condition_variable caughtUp_;
    std::vector<Job> jobs_;
    std::uint64_t jobSeq_ = 0;
    double pumpTo_ = 0;
    std::uint64_t pumpAsked_ = 0;
    std::uint64_t pumpDone_ = 0;
    bool stopping_ = false;
    std::thread worker_;
    std::atomic<bool> initialized_{false};

    // Main-thread state.
    double fillCredit_ = 0;
    std::optional<Showing> showing_;
    std::vector<TrackedBanner> banners_;
    int shown_[5] = {};
    int requested_[5] = {};
    std::optional<Ads::AdRequest> lastRequest_[5];
    Ref<AdOverlay> overlay_;
};

}  // namespace wh
