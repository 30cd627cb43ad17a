/*
 * Runs a simulated ad network from the frame loop: timed jobs run on a worker thread, loads
 * succeed or fail as the settings say, and a full-screen ad halts game time until it finishes.
 * Work handed to submit waits in jobs_ until onLateUpdate pumps the worker up to the current
 * unscaled time and blocks until it has caught up. What those jobs hand to post is run by the next
 * onFrameBegin. jobsMutex_ guards the jobs and pump counters, g_dispatchMutex the posted
 * functions.
 */
#include "runtime/ads/AdNetwork.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/engine.h"
#include "platform/log.h"
#include "runtime/ads/AdOverlay.h"
#include "runtime/ads/SimAds.h"
#include "runtime/core/Application.h"

namespace wh {
namespace {

// The main-thread dispatcher's queue. It is process-wide because the network's
// handlers may call it from the worker thread, where no Application may be reached.
std::mutex g_dispatchMutex;
std::vector<std::function<void()>> g_dispatchQueue;

thread_local bool t_onWorker = false;

// The enumerator's value is the index into the per-kind counters and last requests, so those
// arrays must reach the highest AdKind.
int slot(AdKind kind) {
    return int(kind);
}

bool inRange(double v, double lo, double hi) {
    return std::isfinite(v) && v >= lo && v <= hi;
}

const char* kindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Rectangle:
            return "rectangle banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded video";
        case AdKind::AppOpen:
            return "app-open ad";
    }
    return "ad";
}

}  // namespace

bool AdNetworkSettings::setFill(double value) {
    // Both bounds are accepted; a refused value leaves the old setting in place.
    if (!inRange(value, 0, 1)) return false;
    fill = value;
    return true;
}

bool AdNetworkSettings::setLoadDelay(double seconds) {
    if (!inRange(seconds, 0, 60)) return false;
    loadDelaySeconds = seconds;
    return true;
}

bool AdNetworkSettings::setVideoSeconds(double seconds) {
    if (!inRange(seconds, 1, 120)) return false;
    videoSeconds = seconds;
    return true;
}

AdNetworkSettings& AdNetwork::defaults() {
    static AdNetworkSettings settings;
    return settings;
}

void AdNetwork::usePlayerDefaults() {
    defaults().fill = 1;
    defaults().choice = AdChoice::Player;
    // A running network holds its own copy of the defaults, so it has to be changed as well.
    if (AdNetwork* live = find()) {
        live->settings.fill = 1;
        live->settings.choice = AdChoice::Player;
    }
}

AdNetwork::AdNetwork() : settings(defaults()) {
    // Whatever an earlier run queued for its own next frame is not this run's business.
    {
        std::lock_guard lock(g_dispatchMutex);
        g_dispatchQueue.clear();
    }
    // Every member is initialised before this body runs, so the thread may use them at once.
    worker_ = std::thread([this] { workerLoop(); });
}

AdNetwork::~AdNetwork() {
    {
        std::lock_guard lock(jobsMutex_);
        // Set under the mutex so the worker cannot test its wait condition, miss the change and
        // then sleep through the notify.
        stopping_ = true;
    }
    wake_.notify_all();
    // Waits for a job in progress to return; jobs still queued are dropped.
    worker_.join();
    // Cleared after the join, so anything the last job posted goes too.
    std::lock_guard lock(g_dispatchMutex);
    g_dispatchQueue.clear();
}

AdNetwork& AdNetwork::get() {
    return Application::current().serviceOrCreate<AdNetwork>();
}

AdNetwork* AdNetwork::find() {
    Application* app = Application::currentOrNull();
    return app ? app->service<AdNetwork>() : nullptr;
}

bool AdNetwork::onWorker() {
    return t_onWorker;
}

void AdNetwork::post(std::function<void()> fn) {
    std::lock_guard lock(g_dispatchMutex);
    g_dispatchQueue.push_back(std::move(fn));
}

// ---- worker ----

void AdNetwork::submit(double delaySeconds, std::function<void()> job) {
    if (!std::isfinite(delaySeconds) || delaySeconds < 0) delaySeconds = 0;
    std::lock_guard lock(jobsMutex_);
    // A job queued by a handler on the worker counts from the clock the worker runs to.
    const double now = t_onWorker ? pumpTo_ : Time::unscaledTime();
    // With pumpTo_ at 10, a handler's job with delay 0 is due at 10 and still runs in this pump,
    // while one with delay 0.5 waits for a pump that reaches 10.5.
    jobs_.push_back({now + delaySeconds, jobSeq_++, std::move(job)});
}

std::size_t AdNetwork::pendingJobs() const {
    std::lock_guard lock(jobsMutex_);
    return jobs_.size();
}

void AdNetwork::workerLoop() {
    t_onWorker = true;
    std::unique_lock lock(jobsMutex_);
    for (;;) {
        // Unequal counters mean a pump is waiting for an answer; submit alone does not wake the
        // worker.
        wake_.wait(lock, [&] { return stopping_ || pumpAsked_ != pumpDone_; });
        if (stopping_) return;
        const std::uint64_t asked = pumpAsked_;
        for (;;) {
            // Searched afresh after every job, because a job may have queued others. The earliest
            // due time wins, and equal times run in the order submitted.
            auto due = jobs_.end();
            for (auto it = jobs_.begin(); it != jobs_.end(); ++it) {
                if (it->due > pumpTo_ + 1e-9) continue;
                if (due == jobs_.end() || it->due < due->due ||
                    (it->due == due->due && it->seq < due->seq))
                    due = it;
            }
            if (due == jobs_.end()) break;
            // Taken out of the list before unlocking, since a submit during the run may invalidate
            // the iterator.
            std::function<void()> run = std::move(due->run);
            jobs_.erase(due);
            // Handlers may call submit, which takes this same mutex.
            lock.unlock();
            // An exception leaving the thread function would terminate the program.
            try {
                run();
            } catch (const std::exception& e) {
                Log::error(std::string("Ad network handler failed: ") + e.what());
            } catch (...) {
                Log::error("Ad network handler failed.");
            }
            lock.lock();
            if (stopping_) return;
        }
        pumpDone_ = asked;
        caughtUp_.notify_all();
    }
}

void AdNetwork::pumpWorker(double now) {
    std::unique_lock lock(jobsMutex_);
    const bool anyDue =
        std::any_of(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.due <= now + 1e-9; });
    if (!anyDue) return;
    pumpTo_ = now;
    ++pumpAsked_;
    wake_.notify_all();
    // The calling thread stands still while handlers run, so a handler must not wait for something
    // it posted: onFrameBegin could not get to it.
    caughtUp_.wait(lock, [&] { return pumpDone_ == pumpAsked_ || stopping_; });
}

// ---- loads ----

AdNetwork::Outcome AdNetwork::decideLoad(AdKind kind, const std::string& unitId,
                                         const Ads::AdRequest& request) {
    // Counted before any check, so refused and unanswered requests are included.
    ++requested_[slot(kind)];
    lastRequest_[slot(kind)] = request;
    Outcome out;
    if (settings.answer == AdAnswer::Silent) {
        out.answers = false;
        return out;
    }
    // The first check that fails names the error. Fill credit is touched only when all pass, so
    // failed requests do not shift the fill pattern.
    if (!isInitialized()) {
        out.error = Ads::AdError{"The ad network is not initialised."};
    } else if (unitId.empty()) {
        out.error = Ads::AdError{"Invalid ad unit id."};
    } else if (!Device::networkReachable()) {
        out.error = Ads::AdError{"Network error."};
    } else if (settings.answer == AdAnswer::Empty) {
        // Neither an ad nor an error.
    } else {
        // Spread the fill evenly instead of drawing lots, so runs repeat exactly.
        fillCredit_ += std::clamp(settings.fill, 0.0, 1.0);
        // From a credit of 0 with fill 0.4, the sums run 0.4, 0.8, 1.2 (fills, leaving 0.2), 0.6,
        // 1.0 (fills): two in five. The credit is shared by all kinds. The tolerance absorbs
        // rounding, as ten steps of 0.1 add up to just under 1.
        if (fillCredit_ >= 1 - 1e-9) {
            fillCredit_ -= 1;
            out.fills = true;
        } else {
            out.error = Ads::AdError{settings.failMessage};
        }
    }
    return out;
}

void AdNetwork::trackBanner(std::weak_ptr<Ads::BannerView> banner, AdKind kind) {
    banners_.push_back({std::move(banner), kind});
}

// ---- shows ----

void AdNetwork::beginShow(AdKind kind, std::function<void(bool)> finished) {
    ++shown_[slot(kind)];
    // The time scale must be read before it is zeroed below, as finishShow restores this value.
    showing_ = Showing{kind, Time::unscaledTime(), std::move(finished), Time::timeScale()};
    // The game stands still behind a full-screen ad, as it does when the ad covers the app.
    Time::setTimeScale(0);
    Log::info(std::string("Ad network: showing the ") + kindName(kind) + ".");
}

void AdNetwork::finishShow(bool watched) {
    if (!showing_) return;
    // Moved out and reset before the callback runs, so the callback sees no ad showing and may
    // begin another.
    Showing s = std::move(*showing_);
    showing_.reset();
    // Give the time scale back unless the game set one of its own meanwhile.
    if (Time::timeScale() == 0) Time::setTimeScale(s.heldTimeScale);
    if (s.finished) s.finished(watched);
}

void AdNetwork::closeShownAd() {
    if (!showing_) return;
    // Counts as watched only once the full length has passed: closing a 30 second video after 10
    // reports false.
    finishShow(Time::unscaledTime() - showing_->started >= settings.videoSeconds - 1e-6);
}

std::optional<AdKind> AdNetwork::fullScreenShowing() const {
    if (!showing_) return std::nullopt;
    return showing_->kind;
}

double AdNetwork::countdown() const {
    if (!showing_) return 0;
    return std::max(0.0, settings.videoSeconds - (Time::unscaledTime() - showing_->started));
}

bool AdNetwork::bannerVisible(AdKind kind) const {
    for (const TrackedBanner& b : banners_) {
        if (b.kind != kind) continue;
        // Holds the view alive during the check; an expired one gives null, which the cast passes
        // on as null.
        auto view = b.view.lock();
        auto* sim = dynamic_cast<ads_sim::SimBanner*>(view.get());
        if (sim && sim->visible()) return true;
    }
    return false;
}

int AdNetwork::shownCount(AdKind kind) const {
    return shown_[slot(kind)];
}

int AdNetwork::requestCount(AdKind kind) const {
    return requested_[slot(kind)];
}

std::optional<Ads::AdRequest> AdNetwork::lastRequest(AdKind kind) const {
    return lastRequest_[slot(kind)];
}

// ---- frame ----

void AdNetwork::onFrameBegin() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(g_dispatchMutex);
        // Swapped out so callbacks run without the lock and may post again; what they post waits
        // for the next frame.
        due.swap(g_dispatchQueue);
    }
    for (auto& fn : due) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::error(std::string("Ad callback failed: ") + e.what());
        } catch (...) {
            Log::error("Ad callback failed.");
        }
    }
}

void AdNetwork::onUpdate(float) {
    if (!showing_) return;
    // Unscaled time, because scaled time stands still during the ad.
    const double elapsed = Time::unscaledTime() - showing_->started;
    switch (settings.choice) {
        case AdChoice::Watch:
            if (elapsed >= settings.videoSeconds - 1e-6) finishShow(true);
            break;
        case AdChoice::Close:
            // Closing after 5 seconds of a 30 second video reports it unwatched; a close time at
            // or past the video's length reports it watched.
            if (elapsed >= settings.closeAfterSeconds - 1e-6)
                finishShow(settings.closeAfterSeconds >= settings.videoSeconds);
            break;
        // The ad stays up until closeShownAd is called.
        case AdChoice::Player:
            break;
    }
}

void AdNetwork::onLateUpdate(float) {
    // Pumped first, so banners released by this frame's jobs are dropped before the overlay is
    // synced.
    pumpWorker(Time::unscaledTime());
    banners_.erase(std::remove_if(banners_.begin(), banners_.end(),
                                  [](const TrackedBanner& b) { return b.view.expired(); }),
                   banners_.end());
    syncOverlay();
}

}  // namespace wh
