#pragma once
// A small world for the ad manager: build index 0 "Boot" places the manager (as the
// real boot scene does), index 1 "Menu" the menu controller with the rewarded offers
// and six gun slots, index 2 "Level" nothing. The simulated network starts from known
// settings: every load fills after 0.5 s, the user watches each ad to its end (5 s).
#include <gtest/gtest.h>

#include "game/ads/AdsCallerManager.h"
#include "game/ads/RewardedOffers.h"
#include "game/menu/MainMenuControllerScript.h"
#include "game/progress/SaveKeys.h"
#include "platform/engine.h"
#include "platform/save_store.h"
#include "platform/ui.h"
#include "runtime/ads/AdNetwork.h"
#include "support/TestWorld.h"

namespace wh::test {

class AdsFixture : public TestWorld {
protected:
    void SetUp() override {
        saved_ = AdNetwork::defaults();
        AdNetwork::defaults() = AdNetworkSettings{};
        AdNetwork::defaults().fill = 1;
        AdNetwork::defaults().loadDelaySeconds = 0.5;
    }
    void TearDown() override {
        TestWorld::TearDown();
        AdNetwork::defaults() = saved_;
    }

    /// Starts the app in the boot scene; keys are written first (a save of an earlier run).
    void start(std::vector<std::pair<std::string, int>> keysBefore = {}) {
        config_.buildList = {scene("Boot", [this] { buildBoot(); }),
                             scene("Menu", [this] { buildMenu(); }), scene("Level")};
        Log::setEcho(false);
        app_ = std::make_unique<Application>(config_);
        for (auto& [k, v] : keysBefore)
            SaveStore::WriteInt(k, v);
        app_->start();
    }
    /// Starts and lets the network initialise and load everything (1 s).
    void startLoaded(std::vector<std::pair<std::string, int>> keysBefore = {}) {
        start(std::move(keysBefore));
        advance(1.0);
    }
    /// Loads the menu scene and lets it start.
    void enterMenu() {
        Scenes::Load("Menu");
        frames(2);
        ASSERT_EQ(Scenes::Active().name, "Menu");
    }

    void buildBoot() {
        GameObject& o = CreateObject("AdsCallerManager");
        auto& m = o.addComponent<AdsCallerManager>();
        m.UseBanner = useBanner;
        m.Use2ndBannerBool = use2ndBanner;
        ++boots;
    }
    void buildMenu() {
        GameObject& o = CreateObject("MenuManager");
        o.setActive(false);
        auto& menu = o.addComponent<MainMenuControllerScript>();
        for (int i = 0; i < 6; ++i)
            menu.Guns.push_back(CreateObject("Gun" + std::to_string(i)));
        auto& offers = o.addComponent<RewardedOffers>();
        offers.rewardedVideoLimit = limits;
        Canvas& canvas = ui::MakeCanvas("Canvas");
        offers.CashRewardButton = ui::MakeButton(canvas.transform(), "Cash", "CASH", {100, 40});
        offers.GunsRewardButton =
            ui::MakeButton(canvas.transform(), "Gun", "GUN", {100, 40}, {0, 100});
        offers._textrewardVidoRemaingForSingleGun =
            ui::MakeText(canvas.transform(), "Left", "", {100, 40}, {0, -100});
        o.setActive(true);
    }

    AdsCallerManager& manager() { return *AdsCallerManager::Instance(); }
    AdNetwork& net() { return AdNetwork::get(); }
    RewardedOffers& offers() { return *FindObjectOfType<RewardedOffers>(); }
    int key(const std::string& k) { return SaveStore::ReadInt(k); }
    void set(const std::string& k, int v) { SaveStore::WriteInt(k, v); }
    int lines(const std::string& text) { return log.count(LogLevel::Info, text); }

    bool useBanner = true;
    bool use2ndBanner = true;
    std::vector<int> limits{0, 2, 3, 4, 5, 6};
    int boots = 0;
    AdNetworkSettings saved_;
};

}  // namespace wh::test
