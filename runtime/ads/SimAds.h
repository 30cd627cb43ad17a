#pragma once
// The simulated network's ad objects. Each is shared between the game (main thread:
// load, show, hide, destroy) and the worker (events), so its state and handlers sit
// behind its own lock; a handler is copied out under the lock and called outside it.
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/ads.h"
#include "runtime/ads/AdNetwork.h"

namespace wh::ads_sim {

class SimBanner : public Ads::BannerView, public std::enable_shared_from_this<SimBanner> {
public:
    SimBanner(std::string unitId, Ads::AdSize size, Ads::AdPosition position)
        : unitId_(std::move(unitId)), size_(size), position_(position) {}

    void LoadAd(const Ads::AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    void OnBannerAdLoaded(std::function<void()> handler) override;
    void OnBannerAdLoadFailed(std::function<void(const Ads::AdError&)> handler) override;
    Ads::AdSize Size() const override { return size_; }
    Ads::AdPosition Position() const override { return position_; }

    /// Loaded, shown and not destroyed.
    bool visible() const;
    /// The kind the network files this banner under.
    AdKind kind() const;

private:
    void deliver(const AdNetwork::Outcome& outcome);

    const std::string unitId_;
    const Ads::AdSize size_;
    const Ads::AdPosition position_;
    mutable std::mutex mutex_;
    bool loaded_ = false;
    bool shown_ = true;
    bool destroyed_ = false;
    std::function<void()> onLoaded_;
    std::function<void(const Ads::AdError&)> onFailed_;
};

/// State and events every simulated full-screen ad shares.
class SimFullScreen {
public:
    enum class State { Ready, Showing, Used, Destroyed };

    bool canShow() const;
    void destroy();
    void setOpened(std::function<void()> h);
    void setClosed(std::function<void()> h);
    void setImpression(std::function<void()> h);
    void setClicked(std::function<void()> h);
    void setFailed(std::function<void(const Ads::AdError&)> h);
    void setPaid(std::function<void(const Ads::AdValue&)> h);

    /// Shows the ad of kind (main thread); earned is called on the worker when it was
    /// watched to the end. keepAlive holds the ad until its events have been delivered.
    void show(AdKind kind, std::shared_ptr<SimFullScreen> keepAlive,
              std::function<void(const Ads::Reward&)> earned);

    virtual ~SimFullScreen() = default;

private:
    void fire(const std::function<void()> SimFullScreen::*which);
    void fireFailed(const Ads::AdError& error);
    void fireOpened();
    void fireClosed(bool watched, const std::function<void(const Ads::Reward&)>& earned);

    mutable std::mutex mutex_;
    State state_ = State::Ready;
    std::function<void()> opened_, closed_, impression_, clicked_;
    std::function<void(const Ads::AdError&)> failed_;
    std::function<void(const Ads::AdValue&)> paid_;
};

}  // namespace wh::ads_sim
