/*
 * Follows a rewarded offer from the menu button to its payout. callRewardedAd() takes 1 for cash
 * or 2 for the selected gun and records the request in save keys; the ad manager acts on them in
 * its next frame, and the payout waits until the video has been watched to its end. RewardWacthed
 * holds the outcome. startLoaded() has to come before enterMenu(), and enterMenu() before
 * offers(), because the helpers dereference objects that those scenes build.
 */
#include "game/ads/RewardedOffers.h"

#include <climits>

#include "tests/game/ads/AdsFixture.h"

namespace wh::test {
namespace {

class RewardedOffersTest : public AdsFixture {
protected:
    // One press of a reward button, the whole video and the reload after it (7 s).
    void watchVideo(int forWhat) {
        offers().callRewardedAd(forWhat);
        advance(7);
    }
    // Reads the button object's own flag; an unset button counts as hidden instead of being
    // dereferenced.
    bool shown(const Ref<Button>& b) { return b && b->gameObject().activeSelf(); }
    int warnings(const std::string& text) { return log.count(LogLevel::Warning, text); }
};

TEST_F(RewardedOffersTest, ACashVideoPaysAThousandOnce) {
    startLoaded();
    enterMenu();
    set(keys::Cash, 250);
    // The press itself only writes the two keys and hides the button. No ad is up until the
    // manager's next frame.
    offers().callRewardedAd(1);
    EXPECT_EQ(key(keys::RewardAdCallDB), 1);
    EXPECT_EQ(key(keys::CallRvFor), 1);
    EXPECT_FALSE(shown(offers().CashRewardButton));
    frames(1);
    EXPECT_EQ(net().fullScreenShowing(), AdKind::Rewarded);
    advance(4.9);
    EXPECT_EQ(key(keys::Cash), 250) << "not before the end of the video";
    advance(0.3);
    EXPECT_EQ(key(keys::Cash), 1250);
    EXPECT_EQ(key(keys::RewardWacthed), 1);
    EXPECT_EQ(key(keys::CallRvFor), 0);
    advance(20);
    EXPECT_EQ(key(keys::Cash), 1250) << "paid once";
    EXPECT_TRUE(shown(offers().CashRewardButton)) << "back 5 s of play after the video";
}

TEST_F(RewardedOffersTest, TheCashButtonReturnsFiveSecondsOfPlayLater) {
    // With no video to show, nothing stops game time, so the five seconds can be measured straight
    // from the press.
    AdNetwork::defaults().fill = 0;
    startLoaded();
    enterMenu();
    offers().callRewardedAd(1);
    advance(4.9);
    EXPECT_FALSE(shown(offers().CashRewardButton));
    advance(0.2);
    EXPECT_TRUE(shown(offers().CashRewardButton));
}

TEST_F(RewardedOffersTest, AVideoClosedEarlyPaysNothing) {
    AdNetwork::defaults().choice = AdChoice::Close;
    startLoaded();
    enterMenu();
    const int cash = key(keys::Cash);
    watchVideo(1);
    EXPECT_EQ(net().shownCount(AdKind::Rewarded), 1);
    EXPECT_EQ(key(keys::Cash), cash);
    EXPECT_EQ(key(keys::RewardWacthed), 0);
    EXPECT_EQ(log.count(LogLevel::Info, "Rewarded interstitial ad closed."), 1);
}

TEST_F(RewardedOffersTest, AGunIsUnlockedAfterExactlyItsCountOfVideosAndNeverTwice) {
    startLoaded();
    enterMenu();
    MainMenuControllerScript::CurrentGun_Index = 2;  // needs 3 videos
    offers().RefreshGunRewardButton();
    EXPECT_EQ(offers()._textrewardVidoRemaingForSingleGun->text(), "3");
    EXPECT_TRUE(shown(offers().GunsRewardButton));
    const struct {
        int left;
        int owned;
    } steps[] = {{2, 0}, {1, 0}, {0, 1}, {0, 1}};
    // Three videos count 3 down to 2, 1 and 0, and the one that reaches 0 unlocks the gun. The
    // fourth calls the offer directly although its button is hidden; the counter must stay at 0
    // and not fall to -1.
    for (auto s : steps) {
        watchVideo(2);
        EXPECT_EQ(key(keys::all_guns_rewardedvideo(2)), s.left);
        EXPECT_EQ(key(keys::CurrentGun_Purchased(2)), s.owned);
        EXPECT_EQ(offers()._textrewardVidoRemaingForSingleGun->text(), std::to_string(s.left));
    }
    EXPECT_EQ(net().shownCount(AdKind::Rewarded), 4);
    EXPECT_FALSE(shown(offers().GunsRewardButton)) << "an owned gun offers no video";
    EXPECT_EQ(key(keys::all_guns_rewardedvideo(1)), 2) << "other guns untouched";
}

TEST_F(RewardedOffersTest, AGunWhoseCounterIsZeroIsUnlockedByItsFirstVideo) {
    limits = {0, 0, 3, 4, 5, 6};
    startLoaded();
    enterMenu();
    MainMenuControllerScript::CurrentGun_Index = 1;
    watchVideo(2);
    EXPECT_EQ(key(keys::CurrentGun_Purchased(1)), 1);
    // The counter stays at 0 instead of going to -1 when the video unlocks the gun.
    EXPECT_EQ(key(keys::all_guns_rewardedvideo(1)), 0);
}

TEST_F(RewardedOffersTest, CountersAreSeededOnceFromTheLimits) {
    startLoaded();
    enterMenu();
    EXPECT_EQ(key(keys::firstTimeGameLaunch), 1);
    const int seeded[] = {0, 2, 3, 4, 5, 6};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(key(keys::all_guns_rewardedvideo(i)), seeded[i]);
    set(keys::all_guns_rewardedvideo(3), 1);
    Scenes::Load("Boot");
    frames(2);
    enterMenu();
    EXPECT_EQ(key(keys::all_guns_rewardedvideo(3)), 1) << "a later menu does not seed again";
}

TEST_F(RewardedOffersTest, DamagedCountersAndGunIndexesPayNothingTwiceAndSayWhy) {
    struct Case {
        int gun;
        int saved;
        int leftAfter;
        int owned;
        const char* warning;
    };
    // A counter outside 0 to the gun's limit is brought back into range before the video counts.
    // Gun 1 goes from -5 to 0 and is unlocked; gun 3 goes from 2000000000 to its limit of 4, and
    // the video leaves 3.
    const Case cases[] = {
        {1, -5, 0, 1, "RewardedOffers: saved all_guns_rewardedvideo1 reads -5; using 0."},
        {3, 2000000000, 3, 0,
         "RewardedOffers: saved all_guns_rewardedvideo3 reads 2000000000; using 4."},
        {99, 0, 0, 0,
         "RewardedOffers: the selected gun 99 is not in the gun list; the video unlocks nothing."},
        {-1, 0, 0, 0,
         "RewardedOffers: the selected gun -1 is not in the gun list; the video unlocks nothing."},
    };
    for (const Case& c : cases) {
        // Marking the first launch as done keeps the menu from seeding the counters.
        startLoaded({{keys::firstTimeGameLaunch, 1}});
        enterMenu();
        if (c.gun >= 0 && c.gun < 6) set(keys::all_guns_rewardedvideo(c.gun), c.saved);
        MainMenuControllerScript::CurrentGun_Index = c.gun;
        // Drops what start and menu have logged, so the one warning expected below has to come
        // from the video.
        log.clear();
        watchVideo(2);
        EXPECT_EQ(warnings(c.warning), 1) << c.warning;
        if (c.gun >= 0 && c.gun < 6) {
            EXPECT_EQ(key(keys::all_guns_rewardedvideo(c.gun)), c.leftAfter) << c.gun;
            EXPECT_EQ(key(keys::CurrentGun_Purchased(c.gun)), c.owned) << c.gun;
        } else {
            // Looks for the key itself, since ownership must not be written at all for a gun
            // outside the list.
            EXPECT_FALSE(SaveStore::HasKey(keys::CurrentGun_Purchased(c.gun)));
        }
        app_.reset();
    }
}

TEST_F(RewardedOffersTest, ALimitListShorterThanTheGunsSeedsWhatItHas) {
    limits = {0, 2};
    startLoaded();
    enterMenu();
    EXPECT_EQ(warnings("RewardedOffers: rewardedVideoLimit has 2 entries for 6 guns; the guns "
                       "without one need no video."),
              1);
    EXPECT_EQ(key(keys::all_guns_rewardedvideo(1)), 2);
    EXPECT_FALSE(SaveStore::HasKey(keys::all_guns_rewardedvideo(2)));
}

TEST_F(RewardedOffersTest, CashNeverOverflows) {
    startLoaded();
    enterMenu();
    set(keys::Cash, INT_MAX - 10);
    watchVideo(1);
    EXPECT_EQ(key(keys::Cash), INT_MAX);
    EXPECT_EQ(warnings("RewardedOffers: cash would pass"), 1);
}

TEST_F(RewardedOffersTest, OfflineTheButtonsDoNothingAndStayVisible) {
    startLoaded();
    enterMenu();
    // The connection goes after a video has been loaded, so the press is refused for being offline
    // and not for lack of an ad.
    app().device().networkReachable = false;
    offers().callRewardedAd(1);
    EXPECT_EQ(key(keys::RewardAdCallDB), 0);
    EXPECT_TRUE(shown(offers().CashRewardButton));
    // A menu started offline locks both buttons.
    Scenes::Load("Boot");
    frames(2);
    enterMenu();
    EXPECT_FALSE(offers().CashRewardButton->interactable);
    EXPECT_FALSE(offers().GunsRewardButton->interactable);
}

TEST_F(RewardedOffersTest, ReducedDeviceOneNeverShowsNorPays) {
    startLoaded({{keys::LowerDvc, 1}});
    enterMenu();
    EXPECT_EQ(net().requestCount(AdKind::Rewarded), 0) << "no preload on a reduced device";
    const int cash = key(keys::Cash);
    // Repeated because a reduced device of value 2 does show a video on its second request; with
    // value 1 the later presses must fail as well.
    for (int i = 0; i < 3; ++i)
        watchVideo(1);
    EXPECT_EQ(net().shownCount(AdKind::Rewarded), 0);
    EXPECT_EQ(key(keys::Cash), cash);
    EXPECT_EQ(key(keys::RewardWacthed), 0) << "the menu is build index 1";
    // Outside the menu the status says no video came.
    set(keys::RewardAdCallDB, 1);
    Scenes::Load("Level");
    frames(2);
    EXPECT_EQ(key(keys::RewardWacthed), 2);
}

TEST_F(RewardedOffersTest, ReducedDeviceTwoShowsTheSecondRequestsVideo) {
    startLoaded({{keys::LowerDvc, 2}});
    enterMenu();
    EXPECT_EQ(net().requestCount(AdKind::Rewarded), 0);
    const int cash = key(keys::Cash);
    // Nothing was preloaded, so this press finds no video: its payout is called off and a load
    // begins. The second of waiting below lets that load arrive for the next press.
    offers().callRewardedAd(1);
    frames(1);
    EXPECT_FALSE(net().fullScreenShowing());
    EXPECT_EQ(key(keys::CallRvFor), 0);
    EXPECT_EQ(key(keys::RewardWacthed), 2);
    advance(1);
    EXPECT_EQ(key(keys::Cash), cash);
    watchVideo(1);
    EXPECT_EQ(net().shownCount(AdKind::Rewarded), 1);
    EXPECT_EQ(key(keys::Cash), cash + 1000);
}

TEST_F(RewardedOffersTest, ARewardEarnedAfterTheMenuIsGonePaysNothing) {
    startLoaded();
    enterMenu();
    const int cash = key(keys::Cash);
    offers().callRewardedAd(1);
    frames(1);
    ASSERT_EQ(net().fullScreenShowing(), AdKind::Rewarded);
    Scenes::Load("Level");
    advance(6);
    EXPECT_EQ(key(keys::Cash), cash);
    EXPECT_EQ(key(keys::CallRvFor), 0) << "the pending payout is cleared all the same";
    // The manager outlives the menu and still records the video as watched, though the offers that
    // would pay are gone.
    EXPECT_EQ(key(keys::RewardWacthed), 1);
}

TEST_F(RewardedOffersTest, AVideoAlreadyShownIsNotOfferedAgainWhenTheReloadFailed) {
    startLoaded();
    enterMenu();
    // The reloads after this video fail: the held handle stays the used video.
    offers().callRewardedAd(1);
    frames(1);
    // The first load has already been answered, so from here only the reload can fail.
    net().settings.fill = 0;
    advance(7);
    ASSERT_TRUE(manager().rewardedInterstitialAd);
    // The handle is set but spent, so checking that one exists is not enough before offering a
    // video.
    ASSERT_FALSE(manager().rewardedInterstitialAd->CanShowAd());
    net().settings.fill = 1;
    const int before = net().requestCount(AdKind::Rewarded);
    offers().callRewardedAd(1);
    frames(1);
    EXPECT_EQ(log.count(LogLevel::Info, "failed to show"), 0);
    EXPECT_EQ(net().requestCount(AdKind::Rewarded), before + 1) << "a new video is asked for";
    EXPECT_EQ(key(keys::RewardWacthed), 2);
    advance(1);
    const int cash = key(keys::Cash);
    watchVideo(1);
    EXPECT_EQ(key(keys::Cash), cash + 1000) << "the next press plays the new video";
}

TEST_F(RewardedOffersTest, MenuVideoStatusFollowsTheCounter) {
    struct Case {
        int counter;
        int status;
    };
    // Counter 0 ends with status 1 and counter 1 with status 2; both leave menuAdCounter at 2.
    for (Case c : {Case{0, 1}, Case{1, 2}}) {
        startLoaded();
        enterMenu();
        manager().RewardedAdShow_Menu(c.counter);
        advance(5.5);
        EXPECT_EQ(key(keys::RewardWacthed), c.status) << c.counter;
        EXPECT_EQ(manager().menuAdCounter, 2);
        app_.reset();
    }
    // With nothing held the menu hears 3.
    AdNetwork::defaults().fill = 0;
    startLoaded();
    enterMenu();
    manager().RewardedAdShow_Menu(0);
    // Read with no frame in between, so the call itself has to write the 3.
    EXPECT_EQ(key(keys::RewardWacthed), 3);
}

}  // namespace
}  // namespace wh::test
