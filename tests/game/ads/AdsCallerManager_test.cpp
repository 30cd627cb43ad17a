/*
 * Drives the ad manager against the simulated network: tests write trigger keys to the save store,
 * step frames and time, then read the network's counters, the log and the keys. start() leaves the
 * network not yet ready, while startLoaded() runs on for a second so that the first loads can be
 * answered. A trigger is put back to 0 when the manager handles it, whether or not an ad could
 * show. Tests that alter AdNetwork::defaults() do so before starting, so that the first loads
 * already meet the changed behaviour.
 */
#include "game/ads/AdsCallerManager.h"

#include "tests/game/ads/AdsFixture.h"

namespace wh::test {
namespace {

class AdsCallerManagerTest : public AdsFixture {
protected:
    // Lines logged with exactly this text.
    int exact(const std::string& text, LogLevel level = LogLevel::Info) {
        int n = 0;
        for (const LogLine& l : log.lines())
            if (l.level == level && l.text == text) ++n;
        return n;
    }
};

TEST_F(AdsCallerManagerTest, InitialisesTheNetworkAFifthOfASecondAfterItStarts) {
    start();
    frames(1);  // the manager's first frame: its start hook runs
    // With the frame above this makes about 0.17 s, just short of the 0.2 s delay; the next 0.1 s
    // brings it to about 0.27 s.
    advance(0.15);
    EXPECT_FALSE(net().initializeCalled);
    advance(0.1);
    EXPECT_TRUE(net().initializeCalled);
    EXPECT_EQ(net().requestCount(AdKind::Interstitial), 0) << "nothing before the network is ready";
    advance(0.2);
    EXPECT_EQ(net().requestCount(AdKind::Interstitial), 1);
    EXPECT_EQ(net().requestCount(AdKind::Rewarded), 1);
    EXPECT_EQ(net().requestCount(AdKind::AppOpen), 1);
    EXPECT_EQ(net().requestCount(AdKind::Banner), 2) << "main and small banner";
    EXPECT_EQ(net().requestCount(AdKind::Rectangle), 1);
}

TEST_F(AdsCallerManagerTest, LoadsAreLoggedWithTheirOwnTexts) {
    startLoaded();
    EXPECT_EQ(exact("Banner ad loaded."), 1) << "only the main banner reports its load";
    EXPECT_EQ(exact("Interstitial ad loaded."), 1);
    EXPECT_EQ(exact("Rewarded interstitial ad loaded."), 1);
    EXPECT_EQ(exact("App Open ad loaded. Please background the app and return."), 1);
    EXPECT_EQ(key(keys::AdScreenShow), 1);
    EXPECT_TRUE(manager().interstitialAd);
    EXPECT_TRUE(manager().rewardedInterstitialAd);
    EXPECT_TRUE(manager().appOpenAd);
    // The main banner shows at the top right; the small and the rectangle banner wait hidden.
    EXPECT_TRUE(net().bannerVisible(AdKind::Banner));
    EXPECT_FALSE(net().bannerVisible(AdKind::Rectangle));
    EXPECT_EQ(AdsCallerManager::BannerAdCounter.get(), 2);
    EXPECT_EQ(AdsCallerManager::BannerAdCounter_2.get(), 2);
    EXPECT_EQ(AdsCallerManager::SmallBannerAdCounter_3.get(), 2);
    EXPECT_EQ(manager().bannerView->Position(), Ads::AdPosition::TopRight);
    EXPECT_EQ(manager().SmallBanner->Position(), Ads::AdPosition::Top);
    EXPECT_EQ(manager().RectangleBanner->Position(), Ads::AdPosition::BottomLeft);
    EXPECT_EQ(manager().RectangleBanner->Size(), (Ads::AdSize{300, 250}));
}

TEST_F(AdsCallerManagerTest, ANetworkThatFailsEveryLoadIsLoggedAndBannersRetryTwice) {
    AdNetwork::defaults().fill = 0;
    AdNetwork::defaults().failMessage = "No ad to show.";
    startLoaded();
    advance(2);
    EXPECT_EQ(exact("Banner ad failed to load with error: No ad to show."), 3)
        << "one first try and two retries";
    // The three banner counters each stop at 3, one first try plus two retries. The interstitial,
    // rewarded and app open loads log a single failure in the same three seconds, so they are not
    // retried on their own.
    EXPECT_EQ(manager().Bannercounter_1, 3);
    EXPECT_EQ(manager().Bannercounter_2, 3);
    EXPECT_EQ(manager().Bannercounter_3, 3);
    EXPECT_EQ(net().requestCount(AdKind::Rectangle), 3);
    EXPECT_EQ(exact("Interstitial ad failed to load with error: No ad to show."), 1);
    EXPECT_EQ(exact("Rewarded interstitial ad failed to load with error: No ad to show."), 1);
    EXPECT_EQ(exact("App open ad failed to load with error: No ad to show."), 1);
    // A trigger finds nothing to show: it is consumed and a new load starts, nothing more.
    set(keys::LvlFailedAdCallDB, 1);
    frames(1);
    EXPECT_EQ(key(keys::LvlFailedAdCallDB), 0);
    EXPECT_EQ(net().requestCount(AdKind::Interstitial), 2);
    EXPECT_EQ(net().shownCount(AdKind::Interstitial), 0);
}

TEST_F(AdsCallerManagerTest, AnEmptyAnswerIsLoggedAsAFailureWithoutMessage) {
    AdNetwork::defaults().answer = AdAnswer::Empty;
    set(keys::AdScreenShow, 1);
    startLoaded();
    // The failure with a message continues with "with error", so comparing whole lines keeps the
    // two kinds of failure apart.
    EXPECT_EQ(exact("Interstitial ad failed to load."), 1);
    EXPECT_EQ(exact("Rewarded interstitial ad failed to load."), 1);
    EXPECT_EQ(exact("App open ad failed to load."), 1);
    EXPECT_EQ(key(keys::AdScreenShow), 0);
}

TEST_F(AdsCallerManagerTest, ASilentNetworkLeavesTriggersConsumedAndNothingShown) {
    AdNetwork::defaults().answer = AdAnswer::Silent;
    startLoaded();
    set(keys::PauseAdCallDB, 1);
    set(keys::RewardAdCallDB, 1);
    set(keys::CallRvFor, 1);
    advance(20);
    EXPECT_EQ(key(keys::PauseAdCallDB), 0);
    EXPECT_EQ(key(keys::RewardAdCallDB), 0);
    // The silence covers the initialisation as well as the loads, so the network is still not
    // ready after twenty seconds, yet the triggers have been cleared.
    EXPECT_FALSE(net().isInitialized());
    EXPECT_EQ(net().shownCount(AdKind::Interstitial), 0);
    EXPECT_EQ(net().shownCount(AdKind::Rewarded), 0);
    EXPECT_FALSE(log.contains("ad loaded"));
    EXPECT_FALSE(net().fullScreenShowing());
    EXPECT_EQ(key(keys::CallRvFor), 0) << "no video held: the payout is called off";
}

TEST_F(AdsCallerManagerTest, OneInterstitialTriggerPerFrameInPriorityOrder) {
    startLoaded();
    set(keys::PauseAdCallDB, 1);
    set(keys::LvlCompleteAdCallDB, 1);
    set(keys::LvlFailedAdCallDB, 1);
    // Pause goes before level complete, and level complete before level failed. One key is
    // consumed per frame and the others stay set, so three triggers need three frames.
    frames(1);
    EXPECT_EQ(key(keys::PauseAdCallDB), 0);
    EXPECT_EQ(key(keys::LvlCompleteAdCallDB), 1);
    EXPECT_EQ(key(keys::LvlFailedAdCallDB), 1);
    EXPECT_EQ(net().shownCount(AdKind::Interstitial), 1);
    // The next frame finds the interstitial used: it only asks for a new one.
    frames(1);
    EXPECT_EQ(key(keys::LvlCompleteAdCallDB), 0);
    EXPECT_EQ(key(keys::LvlFailedAdCallDB), 1);
    EXPECT_EQ(net().requestCount(AdKind::Interstitial), 2);
    frames(1);
    EXPECT_EQ(key(keys::LvlFailedAdCallDB), 0);
    // A load takes 0.5 s, so the request of the frame before is still unanswered. The manager does
    // not wait for it: each trigger that finds no usable ad sends a request of its own.
    EXPECT_EQ(net().requestCount(AdKind::Interstitial), 3);
    EXPECT_EQ(net().shownCount(AdKind::Interstitial), 1);
}

TEST_F(AdsCallerManagerTest, AnInterstitialPausesTheGameAndReloadsFiveSecondsAfterPlayResumes) {
    startLoaded();
    set(keys::LvlCompleteAdCallDB, 1);
    frames(1);
    EXPECT_EQ(net().fullScreenShowing(), AdKind::Interstitial);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    frames(1);
    EXPECT_EQ(exact("Interstitial ad opening."), 1);
    EXPECT_EQ(exact("Interstitial ad recorded an impression."), 1);
    EXPECT_EQ(exact("Interstitial ad received a paid event. (currency: USD, value: 2500"), 1);
    advance(5.1);  // the ad's countdown, with the game standing still
    EXPECT_FALSE(net().fullScreenShowing());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(exact("Interstitial ad closed."), 1);
    EXPECT_EQ(net().requestCount(AdKind::Interstitial), 1) << "the reload waits on game time";
    // The ad closed about 0.1 s before the end of the last step, so this brings the play time to
    // about 4.9 s, just under the five needed. The 0.3 s after it passes the mark.
    advance(4.8);
    EXPECT_EQ(net().requestCount(AdKind::Interstitial), 1);
    advance(0.3);
    EXPECT_EQ(net().requestCount(AdKind::Interstitial), 2);
}

TEST_F(AdsCallerManagerTest, ARewardedAndAnInterstitialTriggerInOneFrameAreBothHandled) {
    startLoaded();
    enterMenu();
    const int cash = key(keys::Cash);
    set(keys::LvlCompleteAdCallDB, 1);
    set(keys::CallRvFor, 1);
    set(keys::RewardAdCallDB, 1);
    // The interstitial and rewarded triggers are handled separately, so one of each is consumed in
    // the same frame. The interstitial gets the screen and the video is refused.
    frames(1);
    EXPECT_EQ(key(keys::LvlCompleteAdCallDB), 0);
    EXPECT_EQ(key(keys::RewardAdCallDB), 0);
    EXPECT_EQ(net().fullScreenShowing(), AdKind::Interstitial);
    frames(1);
    // The network shows one full-screen ad at a time: the video could not show.
    EXPECT_EQ(exact("Rewarded interstitial ad failed to show with error: Another ad is already "
                    "showing."),
              1);
    // Long enough for the interstitial to run out, which shows that the refused video neither
    // starts afterwards nor pays.
    advance(6);
    EXPECT_EQ(key(keys::Cash), cash) << "no video was watched";
}

TEST_F(AdsCallerManagerTest, ATriggerWrittenJustBeforeASceneLoadIsServedAfterIt) {
    startLoaded();
    set(keys::LvlCompleteAdCallDB, 1);
    // The trigger is kept in the save store and the manager outlives the scene, so the load loses
    // neither of them.
    Scenes::Load("Level");
    frames(1);
    EXPECT_EQ(Scenes::Active().name, "Level");
    EXPECT_EQ(key(keys::LvlCompleteAdCallDB), 0);
    EXPECT_EQ(net().fullScreenShowing(), AdKind::Interstitial);
}

TEST_F(AdsCallerManagerTest, ATriggerSavedByAnEarlierRunIsConsumedOnTheFirstFrame) {
    // The first frames of a new run consume the key at once: nothing is loaded yet, so
    // that frame only asks (and the network is not ready: nothing at all).
    start({{keys::PauseAdCallDB, 1}});
    frames(1);
    EXPECT_EQ(key(keys::PauseAdCallDB), 0);
    EXPECT_EQ(net().shownCount(AdKind::Interstitial), 0);
}

TEST_F(AdsCallerManagerTest, OneManagerLivesAcrossSceneLoadsAndACopyDestroysItself) {
    startLoaded();
    AdsCallerManager* first = AdsCallerManager::Instance();
    ASSERT_TRUE(first);
    Scenes::Load("Menu");
    frames(2);
    Scenes::Load("Boot");
    frames(2);
    // Two builds of the boot scene prove that a second manager was really created; without that,
    // finding a single one would say nothing about copies.
    EXPECT_EQ(boots, 2);
    EXPECT_EQ(AdsCallerManager::Instance(), first);
    EXPECT_EQ(FindObjectsOfType<AdsCallerManager>(true).size(), 1u);
    EXPECT_EQ(net().requestCount(AdKind::Interstitial), 1) << "the copy asked for nothing";
    // Covers the 0.2 s start delay and the network's initialisation, so a copy that had lived on
    // would have sent its request by now.
    advance(1);
    EXPECT_EQ(net().requestCount(AdKind::Interstitial), 1);
}

TEST_F(AdsCallerManagerTest, TheRectangleBannerNeedsAScreenOf800By480) {
    struct Case {
        int w, h;
        bool created;
    };
    // The exact minimum, then one pixel less in width and one less in height, so each limit is
    // tested alone and 800 by 480 itself counts as large enough.
    for (Case c : {Case{800, 480, true}, Case{799, 480, false}, Case{800, 479, false}}) {
        config_.device.screenWidth = c.w;
        config_.device.screenHeight = c.h;
        startLoaded();
        EXPECT_EQ(bool(manager().RectangleBanner), c.created) << c.w << " x " << c.h;
        EXPECT_EQ(AdsCallerManager::BannerAdCounter_2.get(), 2) << "requested even when small";
        // With no rectangle banner created, showing and hiding must still be harmless calls, so
        // the small screens go through them too.
        manager().ShowBanner_2();
        frames(1);
        EXPECT_EQ(net().bannerVisible(AdKind::Rectangle), c.created) << c.w << " x " << c.h;
        EXPECT_EQ(manager().rectangleBannerVisible(), c.created);
        manager().HideBanner_2();
        frames(1);
        EXPECT_FALSE(net().bannerVisible(AdKind::Rectangle));
        // start() builds the new application before its assignment releases the old one. Resetting
        // here keeps two from being alive at once when the next case starts.
        app_.reset();
    }
}

TEST_F(AdsCallerManagerTest, NoAdsServicesMeansNoRequestsButTheAppOpenAd) {
    startLoaded({{keys::PServicesDB, 1}});
    EXPECT_EQ(net().requestCount(AdKind::Banner), 0);
    EXPECT_EQ(net().requestCount(AdKind::Interstitial), 0);
    EXPECT_EQ(net().requestCount(AdKind::Rewarded), 0);
    EXPECT_EQ(net().requestCount(AdKind::AppOpen), 1);
    set(keys::LvlFailedAdCallDB, 1);
    set(keys::RewardAdCallDB, 1);
    // Both triggers are cleared although no interstitial or rewarded ad may be requested, so they
    // do not stay set while ads are off.
    frames(1);
    EXPECT_EQ(key(keys::LvlFailedAdCallDB), 0);
    EXPECT_EQ(key(keys::RewardAdCallDB), 0);
    EXPECT_EQ(net().requestCount(AdKind::Interstitial), 0);
}

TEST_F(AdsCallerManagerTest, NpaIsTakenAsItReadWhenTheManagerWasCreated) {
    startLoaded({{keys::npa, 1}});
    auto first = net().lastRequest(AdKind::Interstitial);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Extras.at("npa"), "1");
    EXPECT_TRUE(first->Keywords.empty());
    // Consent is the opposite of the key: npa 1 gives false here, and npa 0 gives true further
    // down.
    EXPECT_EQ(Ads::MediationConsent("gdpr.consent"), false);
    EXPECT_EQ(Ads::MediationConsent("privacy.consent"), false);
    // The key changes later: consent and keywords follow it, the extra does not.
    set(keys::npa, 0);
    set(keys::PauseAdCallDB, 1);
    // The first trigger spends the interstitial already loaded, without a new request. The second
    // finds it used and asks again, and that second request is the one that carries the changed
    // keywords.
    frames(2);
    set(keys::PauseAdCallDB, 1);
    frames(1);
    auto later = net().lastRequest(AdKind::Interstitial);
    ASSERT_EQ(net().requestCount(AdKind::Interstitial), 2);
    EXPECT_EQ(later->Extras.at("npa"), "1");
    EXPECT_EQ(later->Keywords, std::vector<std::string>{"game"});
    EXPECT_EQ(Ads::MediationConsent("gdpr.consent"), true);
    // The value taken at creation stays 1 although the key now reads 0, which is why the extra in
    // the later request is still "1".
    EXPECT_EQ(manager().npaValue, 1);
}

TEST_F(AdsCallerManagerTest, CreationResetsTheRewardStatus) {
    // A status left by an earlier run. The test steps no frame before reading it back, so the
    // reset cannot wait for the manager's first update.
    start({{keys::RewardWacthed, 3}});
    EXPECT_EQ(key(keys::RewardWacthed), 0);
}

TEST_F(AdsCallerManagerTest, HideBannerLogsItsErrorLine) {
    startLoaded();
    manager().HideBanner();
    // The error line is part of a normal call: the banner is still hidden a frame later and can be
    // shown again.
    EXPECT_EQ(exact("This method is callign", LogLevel::Error), 1);
    frames(1);
    EXPECT_FALSE(net().bannerVisible(AdKind::Banner));
    manager().ShowBanner();
    frames(1);
    EXPECT_TRUE(net().bannerVisible(AdKind::Banner));
}

TEST_F(AdsCallerManagerTest, AnAnswerForAManagerThatIsGoneIsDroppedWithOneLine) {
    start();
    advance(0.4);  // initialised; the first loads are in flight
    ASSERT_EQ(net().requestCount(AdKind::Interstitial), 1);
    Destroy(manager().gameObject());
    frames(1);
    // Loads are answered after 0.5 s, so this step carries the requests in flight past their
    // answers with no manager left to take them.
    advance(1);
    // Several kinds of ad were loading at once, so more than one answer may be dropped; only a
    // minimum is asked for.
    EXPECT_GE(
        log.count(LogLevel::Warning,
                  "Ad network answered after the ad manager was gone; the answer was dropped."),
        1);
    EXPECT_EQ(exact("Interstitial ad loaded."), 0);
    EXPECT_EQ(AdsCallerManager::Instance(), nullptr);
}

TEST_F(AdsCallerManagerTest, AppOpenAdShowsWhileFreshAndReloadsWhenStale) {
    startLoaded();
    manager().ShowAppOpenAd();
    EXPECT_EQ(net().fullScreenShowing(), AdKind::AppOpen);
    frames(2);
    EXPECT_TRUE(manager().isShowingAppOpenAd);
    EXPECT_EQ(exact("App open ad opened."), 1);
    advance(5.1);
    EXPECT_FALSE(manager().isShowingAppOpenAd);
    EXPECT_EQ(exact("App open ad closed."), 1);
    // A stale ad is not shown: a new one is asked for.
    manager().ShowAppOpenAd();
    EXPECT_EQ(net().requestCount(AdKind::AppOpen), 2) << "the shown one cannot show again";
    advance(1);
    // The second above let the new ad arrive unused, so only the expiry moved into the past can
    // keep it from showing.
    manager().appOpenExpireTime = std::chrono::system_clock::now() - std::chrono::seconds(1);
    manager().ShowAppOpenAd();
    EXPECT_FALSE(net().fullScreenShowing());
    EXPECT_EQ(net().requestCount(AdKind::AppOpen), 3);
}

}  // namespace
}  // namespace wh::test
