/*
 * Tests the simulated ad network through the Ads calls a game would use. A request is answered on
 * a worker thread after a delay; the callback passes its result to Ads::RunOnMainThread, which
 * runs it during the next frame, so tests advance time and then look. Showing a full-screen ad
 * sets the time scale to 0 until the ad ends, and AdOverlay draws it and takes the pointer. Tests
 * call initialise() before loading unless they examine an uninitialised or silent network, and
 * they change net().settings to steer fill, answers and the viewer's choice.
 */
#include "runtime/ads/AdNetwork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "runtime/ads/AdOverlay.h"
#include "runtime/ui/UiService.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// Counts the clicks of a game button under the overlay.
class ClickCounter : public Component {
    WH_COMPONENT(ClickCounter)
public:
    // Borrowed from the test, which must set it before the first click because hit() writes
    // through it.
    int* n = nullptr;
    void hit() { ++*n; }
};

// A network with known settings: every test starts from the same defaults.
class AdNetworkTest : public TestWorld {
protected:
    void SetUp() override {
        // The defaults outlive a single test, so they are kept here and put back in TearDown. They
        // are changed before boot() so that the network starts with them.
        saved_ = AdNetwork::defaults();
        AdNetwork::defaults() = AdNetworkSettings{};
        AdNetwork::defaults().fill = 1;
        AdNetwork::defaults().loadDelaySeconds = 0.5;
        boot();
    }
    void TearDown() override {
        // The world is taken down while the test's settings still hold; the saved defaults return
        // after that.
        TestWorld::TearDown();
        AdNetwork::defaults() = saved_;
    }
    AdNetwork& net() { return AdNetwork::get(); }

    // Initialises the network and runs frames until it reports completion.
    void initialise() {
        // Initialisation takes 0.1 s, so 0.5 s leaves ample room. A failing ASSERT leaves this
        // helper but not the test that called it.
        Ads::Initialize(nullptr);
        advance(0.5);
        ASSERT_TRUE(net().isInitialized());
    }

    // Loads an interstitial; the answer is copied on the main thread.
    struct Answer {
        // Needed beside ad and error because an empty answer sets neither of them.
        bool answered = false;
        std::shared_ptr<Ads::InterstitialAd> ad;
        std::optional<Ads::AdError> error;
    };
    std::shared_ptr<Answer> loadInterstitial(std::string unit = "unit") {
        // Shared with the callback, so a late answer still has somewhere to write after the test
        // has let go of its copy.
        auto answer = std::make_shared<Answer>();
        Ads::InterstitialAd::Load(
            unit, Ads::AdRequest{},
            [answer](std::shared_ptr<Ads::InterstitialAd> ad, std::optional<Ads::AdError> e) {
                // Writing the fields on the main thread lets tests read them between frames
                // without a lock.
                Ads::RunOnMainThread([answer, ad, e] {
                    answer->answered = true;
                    answer->ad = ad;
                    answer->error = e;
                });
            });
        return answer;
    }

    AdNetworkSettings saved_;
};

TEST_F(AdNetworkTest, CallbacksArriveOnTheWorkerAndRunOnTheMainThreadNextFrame) {
    const auto mainId = std::this_thread::get_id();
    auto workerId = std::make_shared<std::thread::id>();
    auto ranOn = std::make_shared<std::thread::id>();
    // Frame 0 stands for "has not run yet", which the check right after the answer relies on.
    auto ranAtFrame = std::make_shared<std::uint64_t>(0);
    Ads::Initialize([=] {
        *workerId = std::this_thread::get_id();
        Ads::RunOnMainThread([=] {
            *ranOn = std::this_thread::get_id();
            *ranAtFrame = Time::frameCount();
        });
    });
    // Initialisation answers after 0.1 s of real time.
    advance(0.08);
    EXPECT_FALSE(net().isInitialized());
    std::uint64_t answered = 0;
    // Single frames are stepped here so that answered holds the very frame in which initialisation
    // completed; a longer advance would lose it.
    for (int i = 0; i < 10 && !net().isInitialized(); ++i) {
        frames(1);
        answered = Time::frameCount();
    }
    ASSERT_TRUE(net().isInitialized());
    EXPECT_NE(*workerId, mainId) << "the network answers on its own thread";
    EXPECT_EQ(*ranAtFrame, 0u) << "not in the frame the network answered";
    frames(1);
    EXPECT_EQ(*ranOn, mainId);
    EXPECT_EQ(*ranAtFrame, answered + 1) << "handed-over work runs during the next frame";
}

TEST_F(AdNetworkTest, LoadAnswersAfterItsDelayNotBefore) {
    initialise();
    auto answer = loadInterstitial();
    // 0.45 s is just short of the 0.5 s delay. The further 0.1 s reaches 0.55 s, which covers the
    // delay and the extra frame for the hand-over.
    advance(0.45);
    EXPECT_FALSE(answer->answered);
    advance(0.1);
    EXPECT_TRUE(answer->answered);
    ASSERT_TRUE(answer->ad);
    EXPECT_FALSE(answer->error);
    EXPECT_TRUE(answer->ad->CanShowAd());
}

TEST_F(AdNetworkTest, FillRateIsSpreadEvenlyOverLoads) {
    initialise();
    struct Case {
        double fill;
        int filled;
    };
    // Four loads times the fill rate gives a whole number in each case, such as 4 x 0.25 = 1. The
    // exact counts hold because fills are spread evenly; a random draw could give none or two at
    // 0.25.
    for (Case c : {Case{0, 0}, Case{0.25, 1}, Case{0.5, 2}, Case{1, 4}}) {
        net().settings.fill = c.fill;
        std::vector<std::shared_ptr<Answer>> answers;
        for (int i = 0; i < 4; ++i)
            answers.push_back(loadInterstitial());
        advance(0.6);
        int filled = 0;
        for (auto& a : answers) {
            ASSERT_TRUE(a->answered);
            if (a->ad) ++filled;
            if (!a->ad) {
                EXPECT_EQ(a->error->GetMessage(), "No fill.");
            }
        }
        EXPECT_EQ(filled, c.filled) << "fill " << c.fill;
    }
}

TEST_F(AdNetworkTest, WhatTheNetworkAnswersWhenItCannotServe) {
    // Before initialisation, without a unit id, offline, and an empty answer.
    auto early = loadInterstitial();
    // Even a refusal arrives through the callback after a wait, so time must pass before the error
    // can be read.
    advance(0.6);
    ASSERT_TRUE(early->error);
    EXPECT_EQ(early->error->GetMessage(), "The ad network is not initialised.");

    initialise();
    auto noUnit = loadInterstitial("");
    // The network is unreachable only while this one request is made. The error still arrives 0.6
    // s later, when the device is online again, so the state at the time of the request decides.
    // The same goes for the Empty setting below, which leaves the two earlier requests alone.
    app().device().networkReachable = false;
    auto offline = loadInterstitial();
    app().device().networkReachable = true;
    net().settings.answer = AdAnswer::Empty;
    auto empty = loadInterstitial();
    advance(0.6);
    EXPECT_EQ(noUnit->error->GetMessage(), "Invalid ad unit id.");
    EXPECT_EQ(offline->error->GetMessage(), "Network error.");
    EXPECT_TRUE(empty->answered);
    EXPECT_FALSE(empty->ad);
    EXPECT_FALSE(empty->error) << "an empty answer carries neither ad nor error";
}

TEST_F(AdNetworkTest, ASilentNetworkNeverAnswers) {
    // Set before Ads::Initialize so that initialisation goes unanswered too.
    net().settings.answer = AdAnswer::Silent;
    bool initialised = false;
    Ads::Initialize([&] { initialised = true; });
    auto answer = loadInterstitial();
    advance(30);
    EXPECT_FALSE(initialised);
    EXPECT_FALSE(answer->answered);
    // Unanswered requests must not stay queued as jobs.
    EXPECT_EQ(net().pendingJobs(), 0u);
}

TEST_F(AdNetworkTest, AWatchedInterstitialPausesTheGameAndReportsItsEventsInOrder) {
    initialise();
    auto answer = loadInterstitial();
    advance(0.6);
    ASSERT_TRUE(answer->ad);
    auto events = std::make_shared<std::vector<std::string>>();
    // Builds a handler in two steps: the outer function is what the network calls, the inner one
    // appends the name on the main thread. The list is thus written by one thread, in the order in
    // which the events were handed over.
    auto note = [events](std::string e) {
        return [events, e] { Ads::RunOnMainThread([events, e] { events->push_back(e); }); };
    };
    Ads::InterstitialAd& ad = *answer->ad;
    ad.OnAdFullScreenContentOpened(note("opened"));
    ad.OnAdImpressionRecorded(note("impression"));
    ad.OnAdPaid([events](const Ads::AdValue& v) {
        Ads::RunOnMainThread([events, v] {
            events->push_back("paid " + v.CurrencyCode + " " + std::to_string(v.Value));
        });
    });
    ad.OnAdFullScreenContentClosed(note("closed"));
    // A value other than 1 shows that the earlier scale is restored, not simply reset to normal
    // speed.
    Time::setTimeScale(0.5f);
    ad.Show();
    EXPECT_EQ(net().fullScreenShowing(), AdKind::Interstitial);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(ad.CanShowAd());
    // The countdown must run although the time scale is 0. After 4.9 of 5 s, 0.1 s is left; the
    // tolerance of 0.02 allows for about one frame. The next 0.2 s carries it past the end.
    advance(4.9);
    EXPECT_EQ(net().fullScreenShowing(), AdKind::Interstitial) << "5 s countdown";
    EXPECT_NEAR(net().countdown(), 0.1, 0.02);
    advance(0.2);
    EXPECT_FALSE(net().fullScreenShowing());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f) << "the game's own time scale comes back";
    // The closing event is handed over like the others and needs a further frame to reach the
    // list.
    frames(2);
    EXPECT_EQ(*events,
              (std::vector<std::string>{"opened", "impression", "paid USD 2500", "closed"}));
    EXPECT_EQ(net().shownCount(AdKind::Interstitial), 1);
}

TEST_F(AdNetworkTest, AShownAdCannotBeShownAgain) {
    initialise();
    auto answer = loadInterstitial();
    advance(0.6);
    ASSERT_TRUE(answer->ad);
    auto failures = std::make_shared<std::vector<std::string>>();
    // Registered before the first Show, so the single entry expected below also proves that the
    // first showing did not fail.
    answer->ad->OnAdFullScreenContentFailed([failures](const Ads::AdError& e) {
        Ads::RunOnMainThread([failures, e] { failures->push_back(e.GetMessage()); });
    });
    answer->ad->Show();
    // Longer than the 5 s countdown, so the second Show meets an ad that has finished rather than
    // one still on screen.
    advance(5.5);
    answer->ad->Show();
    frames(3);
    EXPECT_EQ(*failures, std::vector<std::string>{"The ad has already been shown."});
    EXPECT_EQ(net().shownCount(AdKind::Interstitial), 1);
}

TEST_F(AdNetworkTest, RewardIsEarnedOnlyWhenWatchedToTheEnd) {
    struct Case {
        AdChoice choice;
        bool earned;
    };
    initialise();
    for (Case c : {Case{AdChoice::Watch, true}, Case{AdChoice::Close, false}}) {
        net().settings.choice = c.choice;
        // The outer pointer is a slot that the callback fills later; the inner one is the ad
        // itself and stays null until the load is answered.
        auto ad = std::make_shared<std::shared_ptr<Ads::RewardedInterstitialAd>>();
        Ads::RewardedInterstitialAd::Load(
            "unit", Ads::AdRequest{},
            [ad](std::shared_ptr<Ads::RewardedInterstitialAd> a, std::optional<Ads::AdError>) {
                Ads::RunOnMainThread([ad, a] { *ad = a; });
            });
        advance(0.6);
        ASSERT_TRUE(*ad);
        auto heard = std::make_shared<std::vector<std::string>>();
        (*ad)->OnAdFullScreenContentClosed(
            [heard] { Ads::RunOnMainThread([heard] { heard->push_back("closed"); }); });
        (*ad)->Show([heard](const Ads::Reward& r) {
            Ads::RunOnMainThread([heard, r] { heard->push_back("earned " + r.Type); });
        });
        advance(6);
        std::vector<std::string> want{"closed"};
        // The reward must be reported ahead of the closing, so it goes to the front of the
        // expected list. An ad closed early reports just "closed".
        if (c.earned) want.insert(want.begin(), "earned coins");
        EXPECT_EQ(*heard, want) << (c.earned ? "watched" : "closed early");
        EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    }
}

TEST_F(AdNetworkTest, BannersAreVisibleOnceLoadedUntilHidden) {
    initialise();
    auto banner = Ads::BannerView::Create("unit", Ads::AdSize::Banner(), Ads::AdPosition::TopRight);
    auto rect = Ads::BannerView::Create("unit", Ads::AdSize::MediumRectangle(),
                                        Ads::AdPosition::BottomLeft);
    // Hiding comes before loading: the banner has to remember it and stay hidden when its content
    // arrives.
    rect->Hide();
    banner->LoadAd(Ads::AdRequest{});
    rect->LoadAd(Ads::AdRequest{});
    EXPECT_FALSE(net().bannerVisible(AdKind::Banner));
    advance(0.6);
    EXPECT_TRUE(net().bannerVisible(AdKind::Banner));
    EXPECT_FALSE(net().bannerVisible(AdKind::Rectangle)) << "hidden before it loaded";
    rect->Show();
    banner->Destroy();
    frames(1);
    EXPECT_FALSE(net().bannerVisible(AdKind::Banner));
    EXPECT_TRUE(net().bannerVisible(AdKind::Rectangle));

    // The overlay draws the rectangle at the bottom-left corner, 300 x 250.
    auto* overlay = FindObjectOfType<AdOverlay>();
    ASSERT_TRUE(overlay);
    GameObject* slot = overlay->bannerSlots.at(0).get();
    ASSERT_TRUE(slot && slot->activeSelf());
    // Layout is brought up to date before a screen rectangle is read or a pointer position is
    // used; otherwise the numbers could be stale.
    UiService::get().syncLayout();
    Rect r = slot->getComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(r.x, 0, 0.5);
    EXPECT_NEAR(r.y, 0, 0.5);
    EXPECT_NEAR(r.width, 300, 0.5);
    EXPECT_NEAR(r.height, 250, 0.5);
}

TEST_F(AdNetworkTest, TheOverlayCloseButtonEndsAnAdThePlayerIsWatching) {
    // With this choice the ad does not close by itself when its countdown ends, but waits for the
    // close button.
    net().settings.choice = AdChoice::Player;
    initialise();
    auto answer = loadInterstitial();
    advance(0.6);
    ASSERT_TRUE(answer->ad);
    answer->ad->Show();
    advance(30);
    EXPECT_EQ(net().fullScreenShowing(), AdKind::Interstitial) << "the player has not closed it";
    auto* overlay = FindObjectOfType<AdOverlay>();
    ASSERT_TRUE(overlay);
    ASSERT_TRUE(overlay->fullScreen->activeInHierarchy());
    EXPECT_EQ(overlay->countdown->text(), "AD OVER");
    EXPECT_EQ(overlay->title->text(), "INTERSTITIAL AD");
    // A press through the pointer, as the player does it.
    UiService& ui = UiService::get();
    ui.syncLayout();
    Vec2 at = overlay->close->gameObject().getComponent<RectTransform>()->screenRect().center();
    ui.pointerDown(0, at);
    ui.pointerUp(0, at);
    // The ad ends during the release of the pointer, with no frame in between. The overlay object
    // follows on the next frame.
    EXPECT_FALSE(net().fullScreenShowing());
    frames(1);
    EXPECT_FALSE(overlay->fullScreen->activeSelf());
}

TEST_F(AdNetworkTest, TheOverlayCoversTheGameWithACountdown) {
    initialise();
    // A button of the game under the ad must not get the pointer while the ad shows.
    Canvas& canvas = ui::MakeCanvas("Game");
    int clicks = 0;
    Button& b = ui::MakeButton(canvas.transform(), "Under", "UNDER", {1280, 720});
    auto& counter = b.gameObject().addComponent<ClickCounter>();
    counter.n = &clicks;
    b.onClick.add<&ClickCounter::hit>(Ref<ClickCounter>(counter));
    auto answer = loadInterstitial();
    advance(0.6);
    answer->ad->Show();
    // After 1.1 s of the 5 s ad, 3.9 s remain, which the label rounds up to 4.
    advance(1.1);
    auto* overlay = FindObjectOfType<AdOverlay>();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->countdown->text(), "AD ENDS IN 4");
    UiService& ui = UiService::get();
    ui.syncLayout();
    ui.pointerDown(0, {640, 300});
    ui.pointerUp(0, {640, 300});
    EXPECT_EQ(clicks, 0);
    // In total 5.6 s have passed, so the ad has closed. The same press that was swallowed before
    // now counts, which also proves that the point lies on the button.
    advance(4.5);
    ui.pointerDown(0, {640, 300});
    ui.pointerUp(0, {640, 300});
    EXPECT_EQ(clicks, 1) << "the game takes the pointer back once the ad closed";
}

TEST_F(AdNetworkTest, NothingIsDrawnUntilAnAdShows) {
    initialise();
    advance(1);
    // The overlay object is created on demand: initialising the network alone must not bring one
    // into the scene.
    EXPECT_EQ(FindObjectOfType<AdOverlay>(), nullptr);
}

TEST_F(AdNetworkTest, ManyAnswersInFlightAreEachDeliveredOnce) {
    // Loads and shows racing the worker: each answer arrives exactly once.
    net().settings.loadDelaySeconds = 0;
    initialise();
    auto count = std::make_shared<int>(0);
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 8; ++i)
            Ads::InterstitialAd::Load(
                "unit", Ads::AdRequest{},
                [count](std::shared_ptr<Ads::InterstitialAd>, std::optional<Ads::AdError>) {
                    // The increment runs on the main thread, so a plain int is enough however the
                    // worker's answers interleave.
                    Ads::RunOnMainThread([count] { ++*count; });
                });
        frames(1);
    }
    frames(2);
    // 50 rounds of 8 loads make 400; a lost answer would give less and a repeated one more.
    EXPECT_EQ(*count, 400);
}

TEST_F(AdNetworkTest, SettingsRefuseValuesOutOfRange) {
    AdNetworkSettings s;
    EXPECT_FALSE(s.setFill(1.5));
    EXPECT_FALSE(s.setFill(-0.1));
    // NaN compares false with both limits, so a check written as "below 0 or above 1" would let it
    // through.
    EXPECT_FALSE(s.setFill(std::nan("")));
    EXPECT_TRUE(s.setFill(0.3));
    EXPECT_DOUBLE_EQ(s.fill, 0.3);
    EXPECT_FALSE(s.setLoadDelay(61));
    EXPECT_FALSE(s.setLoadDelay(std::numeric_limits<double>::infinity()));
    // The upper limit of 60 s is itself allowed, as is the lower limit of 1 s for videos below.
    EXPECT_TRUE(s.setLoadDelay(60));
    EXPECT_FALSE(s.setVideoSeconds(0.5));
    EXPECT_TRUE(s.setVideoSeconds(1));
}

}  // namespace
}  // namespace wh::test
