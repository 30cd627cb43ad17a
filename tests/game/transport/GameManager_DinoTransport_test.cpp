/*
 * Exercises a whole transport level through the handlers its panels and buttons call, then checks
 * panels, texts, status, time scale, scenes and saved keys. Tests prepare `layout`, save keys or
 * engine state first and then open the level scene, because the level takes its starting values as
 * it opens. Control then moves between handler calls and stepped frames: `frames` runs single
 * frames and `advance` runs a span of real time, which matters once a handler has changed the time
 * scale. Status, time scale and save keys are shared by the handlers, so several tests call them
 * in sequence to show that a failure, a win or a pause survives later calls.
 */
#include "game/transport/GameManager_DinoTransport.h"

#include <climits>
#include <set>

#include "game/menu/MainMenuControllerScript.h"
#include "game/presentation/FadeController.h"
#include "tests/game/transport/GameManager_DinoTransportFixture.h"

namespace wh::test {
namespace {

// Adds two short readers to the shared world, so that the tests can check the banner and saved
// integers without repeating the lookups.
class TransportLevel : public TransportWorld {
protected:
    // A layout without an ad manager also reads as hidden, so false alone does not show that a
    // banner was taken down.
    bool bannerVisible() { return refs.ads && refs.ads->rectangleBannerVisible(); }
    int readKey(const char* key) { return SaveStore::ReadInt(key); }
};

TEST_F(TransportLevel, CreationRegistersInstanceAndLoadsEnvironmentAdditively) {
    bootLevel();
    EXPECT_EQ(GameManager_DinoTransport::Instance->get(), refs.level.get());
    EXPECT_EQ(builds["Enviroment"], 0) << "the additive load lands a frame later";
    // One frame has to pass before the environment's objects can be looked up, since creation
    // merely requests the load.
    frames(1);
    EXPECT_EQ(builds["Enviroment"], 1);
    EXPECT_NE(Find("EnviromentSky"), nullptr);
    EXPECT_NE(Find("LevelController"), nullptr) << "additive: the level stays";
    // The active scene has to remain the level even though a second scene is now loaded beside it.
    EXPECT_EQ(Scenes::Active().name, kLevelScene);
}

TEST_F(TransportLevel, EnvironmentIsNotLoadedWhenSwitchedOff) {
    // Changed before the boot because the scene is built from `layout`; a later change would not
    // reach the level being tested.
    layout.loadEnvironment = false;
    bootLevel();
    // A requested load would land within one frame, so three frames leave room for a wrong load to
    // show up.
    frames(3);
    EXPECT_EQ(builds["Enviroment"], 0);
    EXPECT_EQ(GameManager_DinoTransport::Instance->get(), refs.level.get());
}

TEST_F(TransportLevel, StartShowsCoverOpensBriefingAtTwoAndHidesCoverAtThree) {
    bootApp();
    SaveStore::WriteInt(keys::DinoTransport_Mode_CurrentLevel, 2);
    // A slowed clock left over from an earlier scene. The level has to set it back to 1 as it
    // opens.
    Time::setTimeScale(0.25f);
    open(kLevelScene);

    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(level().DinoTransportCurrentLevelIndex, 2);
    EXPECT_EQ(level().gameStatus, GameStatus::LevelStarted);
    EXPECT_TRUE(level().once);
    EXPECT_FALSE(level().gameStarted);
    EXPECT_TRUE(shown(level().Loading_Panel));
    EXPECT_FALSE(shown(refs.headerPanel));
    EXPECT_FALSE(shown(level().gamePlayControlesParent));

    // The steps add up to 1.9, 2.1, 2.9 and 3.1 s, so each deadline is bracketed by 0.1 s on both
    // sides: the briefing at 2 s and the cover at 3 s.
    advance(1.9);
    EXPECT_FALSE(shown(refs.headerPanel));
    advance(0.2);
    EXPECT_TRUE(shown(refs.headerPanel)) << "briefing opens 2 s after the first frame";
    EXPECT_TRUE(shown(level().Loading_Panel));
    advance(0.8);
    EXPECT_TRUE(shown(level().Loading_Panel));
    advance(0.2);
    EXPECT_FALSE(shown(level().Loading_Panel)) << "cover goes 3 s after the first frame";
    EXPECT_EQ(level().seconds, 120.0f) << "no countdown before play starts";
    EXPECT_EQ(text(level().Timer_Text), "2 : 00");
}

TEST_F(TransportLevel, WithoutTheBriefingDelayThePanelOpensAsTheCoverLifts) {
    layout.includeDescription = false;
    bootLevel();
    // The panel now shares the cover's deadline: still closed at 2.9 s, open at 3.1 s. At 2.1 s it
    // would already have been open with the briefing delay in place.
    advance(2.9);
    EXPECT_FALSE(shown(refs.headerPanel));
    EXPECT_TRUE(shown(level().Loading_Panel));
    advance(0.2);
    EXPECT_TRUE(shown(refs.headerPanel));
    EXPECT_FALSE(shown(level().Loading_Panel));
}

TEST_F(TransportLevel, DamagedQualityIndexTakesTheNearestPresetEverywhere) {
    bootApp();
    // Presets run from 0 to 4, so 7 lies past the end and is pulled back to 4. The value has to be
    // saved before the scene opens, which is when it is read and repaired.
    SaveStore::WriteInt(keys::Graphics, 7);
    open(kLevelScene);
    EXPECT_EQ(level().Quality_Index, 4);
    EXPECT_EQ(text(level().QualitySettings_Text), "FANTASTIC");
    EXPECT_EQ(readKey(keys::Graphics), 4) << "the save is repaired, not written back damaged";
    // Exactly one warning: the repaired index is what later steps use, so the bad value is not
    // reported again.
    EXPECT_EQ(log.count(LogLevel::Warning, "\"Graphics\" 7"), 1);
    level().LevelPause_Buttons(2);
    EXPECT_EQ(Device::qualityLevel(), 4) << "the device only ever receives a real preset";
    // Stepping on from the repaired 4 wraps to 0. The label's leading space is part of the
    // expected text, because the comparison is exact.
    level().M_Next_QualitySettings();
    EXPECT_EQ(level().Quality_Index, 0);
    EXPECT_EQ(text(level().QualitySettings_Text), " LOW");
}

TEST_F(TransportLevel, StartGameShowsControlsAndRunsTheCountdown) {
    bootLevel();
    // Opens the briefing directly instead of waiting out its two-second delay, so that closing it
    // can be seen as an effect of `StartGame`.
    level().ActiveHeaderPanel();
    ASSERT_TRUE(shown(refs.headerPanel));
    level().StartGame();
    EXPECT_TRUE(level().gameStarted);
    EXPECT_TRUE(shown(level().screenHudIndicator));
    EXPECT_TRUE(shown(level().gamePlayControlesParent));
    EXPECT_FALSE(shown(level().Starter_virutalCamera));
    EXPECT_FALSE(shown(refs.headerPanel));
    advance(1.0);
    // The countdown loses one second per second of play; the tolerance leaves room for the last
    // partial frame.
    EXPECT_NEAR(level().seconds, 119.0f, 0.02f);
}

TEST_F(TransportLevel, MissingOptionalObjectsAndAdManagerAreSkipped) {
    layout.withOptional = false;
    layout.withAds = false;
    bootLevel();
    // Confirms that the manager really is absent. With one present, the calls below would not
    // exercise the null case.
    ASSERT_EQ(AdsCallerManager::Instance(), nullptr);
    level().StartGame();
    frames(2);
    EXPECT_TRUE(level().gameStarted);
    EXPECT_TRUE(shown(level().gamePlayControlesParent));
    // Pausing and resuming first also leaves the status at paused, from which the delivery below
    // still has to count as a win.
    level().LevelPause_Buttons(1);
    level().LevelPause_Buttons(2);
    level().CallLevelComplete_Method();
    // Result panels ask for the banner after a real-time delay of 0.2 s. Six seconds outlast that,
    // so the delayed request also runs with no ad manager there to answer it.
    advance(6.0);
    EXPECT_EQ(level().gameStatus, GameStatus::LevelComplete);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST_F(TransportLevel, BannerIsHiddenAtStartAndAgainFiveSecondsLater) {
    bootLevel();
    EXPECT_FALSE(bannerVisible());
    // Shows the banner again by hand after the first hide; otherwise the second hide would have
    // nothing visible to change.
    refs.ads->ShowBanner_2();
    // The checks fall at 4.8 s and 5.1 s, on either side of the five-second hide.
    advance(4.8);
    EXPECT_TRUE(bannerVisible());
    advance(0.3);
    EXPECT_FALSE(bannerVisible());
}

TEST_F(TransportLevel, CountdownReadout) {
    bootLevel();
    // Ordered: the readouts at or below 1 s also end the level.
    struct Case {
        float seconds;
        const char* readout;
    };
    // The readout cuts off fractions: 125.4 is 2 minutes and 5.4 s, shown as 2 : 05, and 9.6 shows
    // as 0 : 09. The limit sits at 1 s, not 0, so 1.01 still shows a time while 1.0 does not.
    const Case cases[] = {{125.4f, "2 : 05"}, {9.6f, "0 : 09"},  {90.0f, "1 : 30"},
                          {60.0f, "1 : 00"},  {1.01f, "0 : 01"}, {1.0f, "Time's Up"},
                          {0.4f, "Time's Up"}};
    for (const Case& c : cases) {
        // Play has not been started, so no frame lowers the value and the text shows exactly the
        // number set here.
        level().seconds = c.seconds;
        frames(1);
        EXPECT_EQ(text(level().Timer_Text), c.readout) << c.seconds << " s";
    }
}

TEST_F(TransportLevel, ReadoutShowsTheTimeBeforeTheFrameDecrement) {
    bootLevel();
    level().StartGame();
    // The first frame prints 70 s as 1 : 10 and then subtracts its own length, which drops the
    // value below 70. The second frame therefore prints 1 : 09. Subtracting first would show 1 :
    // 09 a frame early.
    level().seconds = 70.005f;
    frames(1);
    EXPECT_EQ(text(level().Timer_Text), "1 : 10");
    EXPECT_LT(level().seconds, 70.0f);
    frames(1);
    EXPECT_EQ(text(level().Timer_Text), "1 : 09");
}

TEST_F(TransportLevel, TimeOutFailsExactlyOnce) {
    // Just above the one-second limit, so the level starts running and times out after a few
    // frames.
    layout.seconds = 1.1f;
    bootLevel();
    level().StartGame();
    // Bounds the loop in case the countdown stands still; the assertion after it then tells a real
    // crossing from a loop that ran out.
    int guard = 0;
    while (level().seconds > 1 && guard++ < 100) {
        EXPECT_EQ(level().gameStatus, GameStatus::LevelStarted);
        EXPECT_FALSE(shown(level().LevelFailed_Panel));
        frames(1);
    }
    ASSERT_LE(level().seconds, 1.0f);
    EXPECT_FALSE(shown(level().LevelFailed_Panel)) << "the frame that crosses still counts";
    // The limit is tested before the frame's subtraction, so the value that crossed it is first
    // seen on this frame.
    frames(1);
    EXPECT_EQ(text(level().Timer_Text), "Time's Up");
    EXPECT_TRUE(shown(level().LevelFailed_Panel));
    EXPECT_EQ(level().gameStatus, GameStatus::LevelFailed);
    EXPECT_FALSE(level().gameStarted);
    EXPECT_FALSE(level().once);

    // Puts the panel and status back by hand but leaves `once` false and the time below the limit.
    // If the failure depended on status alone, it would fire again here.
    level().LevelFailed_Panel->setActive(false);
    level().gameStatus = GameStatus::LevelStarted;
    advance(2.0);
    EXPECT_FALSE(shown(level().LevelFailed_Panel)) << "a second time-out never fails again";
    EXPECT_EQ(level().gameStatus, GameStatus::LevelStarted);
}

TEST_F(TransportLevel, LimitAtOrBelowOneSecondFailsOnTheFirstFrame) {
    bootApp();
    struct Case {
        float seconds;
        bool fails;
    };
    // `StartGame` is not called, so these results come from the opening frame alone: the limit is
    // checked even before play begins. 1.05 is above the limit and leaves the level running at
    // normal speed; exactly 1, zero and a negative limit fail at once.
    for (const Case c :
         {Case{1.05f, false}, Case{1.0f, true}, Case{0.0f, true}, Case{-3.0f, true}}) {
        layout.seconds = c.seconds;
        open(kLevelScene);
        EXPECT_EQ(shown(level().LevelFailed_Panel), c.fails) << c.seconds << " s";
        EXPECT_EQ(level().gameStatus == GameStatus::LevelFailed, c.fails) << c.seconds << " s";
        EXPECT_EQ(Time::timeScale(), c.fails ? 0.0001f : 1.0f) << c.seconds << " s";
    }
}

TEST_F(TransportLevel, DeliveryAfterTimeOutIsIgnoredAndTimeOutAfterDeliveryKeepsTheWin) {
    // Below the one-second limit, so the level has already failed when the boot returns.
    layout.seconds = 0.5f;
    bootLevel();
    ASSERT_EQ(level().gameStatus, GameStatus::LevelFailed);
    // The failed status makes this call return without a panel and without raising the saved count
    // of cleared levels.
    level().CallLevelComplete_Method();
    EXPECT_FALSE(shown(level().LevelComplete_Panel));
    EXPECT_EQ(readKey(keys::LevelsClearedDino), 0);

    layout.seconds = 1.5f;
    open(kLevelScene);
    level().StartGame();
    level().CallLevelComplete_Method();
    ASSERT_EQ(level().gameStatus, GameStatus::LevelComplete);
    // Forces the time under the limit after the win. The text still changes to Time's Up, which
    // shows that the readout keeps running while the failure itself is held back by the completed
    // status.
    level().seconds = 0.5f;
    frames(2);
    EXPECT_EQ(text(level().Timer_Text), "Time's Up");
    EXPECT_FALSE(shown(level().LevelFailed_Panel));
    EXPECT_EQ(level().gameStatus, GameStatus::LevelComplete);
}

TEST_F(TransportLevel, CompletePanelShowsTimeLeftRoundedHalfToEven) {
    bootLevel();
    struct Case {
        float seconds;
        const char* readout;
    };
    // This panel rounds where the running readout cuts off, so 9.6 gives 0 : 10 here. Halves go to
    // the even second: 62.5 becomes 62 and 63.5 becomes 64. Rounding happens before the split into
    // minutes, so 59.5 turns into 60 and shows as 1 : 00, not 0 : 60.
    for (const Case c : {Case{125.4f, "2 : 05"}, Case{9.6f, "0 : 10"}, Case{62.5f, "1 : 02"},
                         Case{63.5f, "1 : 04"}, Case{600.0f, "10 : 00"}, Case{119.6f, "2 : 00"},
                         Case{119.4f, "1 : 59"}, Case{59.5f, "1 : 00"}}) {
        level().seconds = c.seconds;
        // Calling it again on a level that is already complete refreshes the texts, which lets one
        // level serve the whole table.
        level().CallLevelComplete_Method();
        EXPECT_EQ(text(level().LevelComplete_Text_Time), c.readout) << c.seconds << " s";
    }
}

TEST_F(TransportLevel, CompleteStopsCountdownAndShowsADistanceOfOneToFour) {
    bootLevel();
    level().StartGame();
    level().CallLevelComplete_Method();
    EXPECT_FALSE(level().gameStarted);
    EXPECT_EQ(level().gameStatus, GameStatus::LevelComplete);
    EXPECT_TRUE(shown(level().LevelComplete_Panel));
    std::set<std::string> seen;
    // Each call draws a new distance. With evenly spread draws, the chance that 200 of them miss
    // one of four values is negligible.
    for (int i = 0; i < 200; ++i) {
        level().CallLevelComplete_Method();
        seen.insert(text(level().LevelComplete_Text_DistanceCovered));
    }
    // Comparing whole sets checks both directions: no value outside 1 to 4 appears, and none of
    // the four is missing.
    EXPECT_EQ(seen, (std::set<std::string>{"1 KM", "2 KM", "3 KM", "4 KM"}));
}

TEST_F(TransportLevel, ResultPanelsNearlyFreezeTimeAndAskForTheBannerInRealTime) {
    bootApp();
    for (bool complete : {true, false}) {
        open(kLevelScene);
        level().StartGame();
        ASSERT_FALSE(bannerVisible());
        if (complete)
            level().CallLevelComplete_Method();
        else
            level().CallLevelFailed_Method();
        // Bound after the scene has been opened, since each pass works on a newly built level with
        // its own panels.
        const Ref<GameObject>& panel =
            complete ? level().LevelComplete_Panel : level().LevelFailed_Panel;
        EXPECT_TRUE(shown(panel)) << complete;
        EXPECT_EQ(Time::timeScale(), 0.0001f) << complete;
        EXPECT_FALSE(level().gameStarted) << complete;
        EXPECT_EQ(level().gameStatus,
                  complete ? GameStatus::LevelComplete : GameStatus::LevelFailed);
        // The checks fall at 0.15 s and 0.25 s around the 0.2 s delay. At a time scale of 0.0001,
        // 0.25 real seconds are 0.000025 game seconds, so a delay counted in game time would not
        // have ended.
        advance(0.15);
        EXPECT_FALSE(bannerVisible()) << complete;
        advance(0.1);
        EXPECT_TRUE(bannerVisible()) << "0.2 s of real time, though game time barely moves";
        // Takes the banner down again so that the next pass can begin with it hidden.
        refs.ads->HideBanner_2();
    }
}

TEST_F(TransportLevel, LevelsClearedRisesOnceForANewLevelAndNotOnReplay) {
    bootApp();
    struct Case {
        int cleared;
        int level;
        int after;
    };
    // The count rises by one when the played index is at or above it. Index 5 with 5 cleared gives
    // 6, index 2 gives no change, and index 7 also gives 6, not 8.
    for (const Case c : {Case{0, 0, 1}, Case{5, 5, 6}, Case{5, 2, 5}, Case{5, 7, 6}}) {
        SaveStore::WriteInt(keys::LevelsClearedDino, c.cleared);
        SaveStore::WriteInt(keys::DinoTransport_Mode_CurrentLevel, c.level);
        open(kLevelScene);
        level().CallLevelComplete_Method();
        EXPECT_EQ(readKey(keys::LevelsClearedDino), c.after) << c.cleared << " / " << c.level;
    }

    // Second part: the same level is won, restarted and won again. The first win lifts the count
    // from 3 to 4 while the index stays 3, so the second win falls below the count.
    SaveStore::WriteInt(keys::LevelsClearedDino, 3);
    SaveStore::WriteInt(keys::DinoTransport_Mode_CurrentLevel, 3);
    open(kLevelScene);
    level().CallLevelComplete_Method();
    ASSERT_EQ(readKey(keys::LevelsClearedDino), 4);
    level().LevelComplete_Buttons(2);
    // The restart is a scene load that lands on the next frame; without it the second win would be
    // called on the old level.
    frames(1);
    level().CallLevelComplete_Method();
    EXPECT_EQ(readKey(keys::LevelsClearedDino), 4) << "replaying the level gains nothing";
}

TEST_F(TransportLevel, NextAdvancesAndPastNineDrawsARandomLevelInRange) {
    bootLevel();
    struct Case {
        int current;
        int total;
        int lowest, highest;
    };
    // Up to index 9 the next level is simply one higher. Past that the level is drawn from 0 up to
    // the saved total, capped at ten levels: 9 of 4 draws 0 to 3, and a total of zero or less
    // leaves level 0.
    for (const Case c : {Case{3, 10, 4, 4}, Case{8, 10, 9, 9}, Case{9, 10, 0, 9}, Case{9, 4, 0, 3},
                         Case{12, 10, 0, 9}, Case{9, 0, 0, 0},
                         // A damaged save: the step never wraps, a negative index plays the
                         // first level, and a wild level count still draws a real level.
                         Case{INT_MAX, 10, 0, 9}, Case{-1, 10, 0, 0}, Case{INT_MIN, 10, 0, 0},
                         Case{9, INT_MAX, 0, 9}, Case{9, -5, 0, 0}, Case{9, INT_MIN, 0, 0}}) {
        std::set<int> drawn;
        // The keys are rewritten for every seed because each press advances the index and raises
        // the ad trigger.
        for (std::uint64_t seed = 1; seed <= 30; ++seed) {
            Random::Seed(seed);
            SaveStore::WriteInt(keys::DinoTransport_Total_Levels, c.total);
            SaveStore::WriteInt(keys::DinoTransport_Mode_CurrentLevel, c.current);
            SaveStore::WriteInt(keys::LvlCompleteAdCallDB, 0);
            level().LevelComplete_Buttons(1);
            // Read with no frame in between: the new index is already saved when the handler
            // returns, ahead of the scene load that will use it.
            const int next = readKey(keys::DinoTransport_Mode_CurrentLevel);
            EXPECT_GE(next, c.lowest) << c.current << " of " << c.total;
            EXPECT_LE(next, c.highest) << c.current << " of " << c.total;
            EXPECT_EQ(readKey(keys::LvlCompleteAdCallDB), 1);
            drawn.insert(next);
        }
        // Applies to ranges of four or more levels; the other cases have a single possible result.
        if (c.highest - c.lowest >= 3) {
            EXPECT_GE(drawn.size(), 3u) << "the draw is random, not one fixed level";
        }
    }
}

TEST_F(TransportLevel, PanelButtonsRaiseTheirAdTriggerAndLoadTheirScene) {
    bootApp();
    struct Case {
        const char* name;
        // Lambdas without captures convert to plain function pointers, so one table can hold
        // handlers with different names and arguments.
        void (*press)(GameManager_DinoTransport&);
        const char* trigger;
        const char* scene;
    };
    const Case cases[] = {
        {"complete home", [](GameManager_DinoTransport& g) { g.LevelComplete_Buttons(3); },
         keys::LvlCompleteAdCallDB, "Boot"},
        {"complete next", [](GameManager_DinoTransport& g) { g.LevelComplete_Buttons(1); },
         keys::LvlCompleteAdCallDB, kLevelScene},
        {"complete restart", [](GameManager_DinoTransport& g) { g.LevelComplete_Buttons(2); },
         keys::LvlCompleteAdCallDB, kLevelScene},
        {"failed home", [](GameManager_DinoTransport& g) { g.LevelFailed_Buttons(3); },
         keys::LvlFailedAdCallDB, "Boot"},
        {"failed restart", [](GameManager_DinoTransport& g) { g.LevelFailed_Buttons(2); },
         keys::LvlFailedAdCallDB, kLevelScene},
        {"pause restart", [](GameManager_DinoTransport& g) { g.Restart(); },
         keys::LvlFailedAdCallDB, kLevelScene},
        {"pause home", [](GameManager_DinoTransport& g) { g.LoadMainMenu(); },
         keys::LvlFailedAdCallDB, "Boot"},
    };
    for (const Case& c : cases) {
        open(kLevelScene);
        SaveStore::WriteInt(keys::LvlCompleteAdCallDB, 0);
        SaveStore::WriteInt(keys::LvlFailedAdCallDB, 0);
        // Counts are taken after the scene has been opened and before the press, so that the
        // difference below belongs to the button alone.
        const int levelBuilds = builds[kLevelScene];
        const int bootBuilds = builds["Boot"];
        c.press(level());
        // Checked before the frame runs, because the trigger has to be saved before the scene
        // changes.
        EXPECT_EQ(readKey(c.trigger), 1) << c.name;
        // Leaving from the pause panel counts as a failed level, so the pause trigger stays at
        // zero even for those two buttons.
        EXPECT_EQ(readKey(keys::PauseAdCallDB), 0) << c.name;
        frames(1);
        EXPECT_EQ(Scenes::Active().name, c.scene) << c.name;
        // The two counts together may grow by one: a button that loaded its scene twice, or loaded
        // both scenes, would be caught here.
        EXPECT_EQ(builds[kLevelScene] + builds["Boot"], levelBuilds + bootBuilds + 1) << c.name;
    }
}

TEST_F(TransportLevel, UnknownButtonCodesDoNothing) {
    bootLevel();
    const int levelBuilds = builds[kLevelScene];
    // Codes just outside 1 to 3, plus two further off. 3 is left out because the result panels use
    // it for home.
    for (int code : {-1, 0, 4, 99}) {
        level().LevelComplete_Buttons(code);
        level().LevelFailed_Buttons(code);
        level().LevelPause_Buttons(code);
    }
    // Gives a load that was wrongly requested the frame it needs to land and change the build
    // count.
    frames(1);
    EXPECT_EQ(builds[kLevelScene], levelBuilds);
    EXPECT_EQ(readKey(keys::LvlCompleteAdCallDB), 0);
    EXPECT_EQ(readKey(keys::LvlFailedAdCallDB), 0);
    EXPECT_EQ(readKey(keys::DinoTransport_Mode_CurrentLevel), 0);
    EXPECT_FALSE(shown(level().LevelPause_Panel));
    EXPECT_EQ(level().gameStatus, GameStatus::LevelStarted);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(TransportLevel, FailedPanelCanOpenThePauseOnTop) {
    layout.seconds = 0.5f;
    bootLevel();
    ASSERT_TRUE(shown(level().LevelFailed_Panel));
    level().LevelFailed_Buttons(1);
    EXPECT_TRUE(shown(level().LevelPause_Panel));
    EXPECT_TRUE(shown(level().LevelFailed_Panel));
    // Pausing replaces the near-freeze of the failed panel with a full stop.
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(TransportLevel, FailedLevelStaysFailedThroughOptionsAndResume) {
    layout.seconds = 0.5f;
    bootLevel();
    ASSERT_EQ(level().gameStatus, GameStatus::LevelFailed);
    level().LevelFailed_Buttons(1);
    EXPECT_EQ(level().gameStatus, GameStatus::LevelFailed) << "the options do not undo a failure";
    // Resume has to return to the failed panel's 0.0001, not to 1, or the world would move again
    // behind that panel.
    level().LevelPause_Buttons(2);
    EXPECT_FALSE(shown(level().LevelPause_Panel));
    EXPECT_TRUE(shown(level().LevelFailed_Panel));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0001f) << "the world stays nearly frozen";
    EXPECT_EQ(level().gameStatus, GameStatus::LevelFailed);
    // The delivery is refused because pausing and resuming kept the failed status. Had the pause
    // overwritten it, this call would win the level.
    level().CallLevelComplete_Method();
    EXPECT_FALSE(shown(level().LevelComplete_Panel));
    EXPECT_EQ(readKey(keys::LevelsClearedDino), 0) << "nothing pays for a failed level";
    EXPECT_EQ(level().gameStatus, GameStatus::LevelFailed);
}

TEST_F(TransportLevel, PauseFreezesAndResumeAppliesTheChosenQuality) {
    bootApp();
    SaveStore::WriteInt(keys::Graphics, 1);
    // Deliberately different from the saved 1, so that a write to the engine at level start would
    // be noticed.
    app().device().qualityLevel = 3;
    open(kLevelScene);
    EXPECT_EQ(level().Quality_Index, 1);
    EXPECT_EQ(text(level().QualitySettings_Text), "MEDIUM");
    EXPECT_EQ(Device::qualityLevel(), 3) << "the level start does not touch the engine";
    level().StartGame();

    level().LevelPause_Buttons(1);
    EXPECT_TRUE(shown(level().LevelPause_Panel));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(level().gameStatus, GameStatus::LevelPaused);
    EXPECT_TRUE(bannerVisible());
    // At time scale 0 each frame subtracts nothing, which is why the comparison below can be
    // exact.
    const float left = level().seconds;
    advance(1.0);
    EXPECT_EQ(level().seconds, left) << "the countdown stops behind the pause panel";

    level().M_Next_QualitySettings();
    EXPECT_EQ(text(level().QualitySettings_Text), "HIGH");
    EXPECT_EQ(readKey(keys::Graphics), 2);
    EXPECT_EQ(Device::qualityLevel(), 3) << "a new level takes effect only on resume";

    level().LevelPause_Buttons(2);
    EXPECT_EQ(Device::qualityLevel(), 2);
    EXPECT_FALSE(shown(level().LevelPause_Panel));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(level().gameStatus, GameStatus::LevelPaused) << "resume keeps the paused status";
    EXPECT_FALSE(bannerVisible());
    advance(1.0);
    // The time falls again although the status still says paused, so the countdown does not depend
    // on that status.
    EXPECT_NEAR(level().seconds, left - 1.0f, 0.02f);

    level().CallLevelComplete_Method();
    EXPECT_EQ(level().gameStatus, GameStatus::LevelComplete) << "a later delivery still wins";
}

TEST_F(TransportLevel, QualityStepsCycleThroughFiveLevels) {
    bootLevel();
    struct Case {
        int from;
        bool next;
        int to;
        const char* label;
    };
    // Labels for 0 to 4 are LOW, MEDIUM, HIGH, ULTRA and FANTASTIC. Next from 4 wraps to 0 and
    // previous from 0 wraps to 4.
    for (const Case c :
         {Case{4, true, 0, " LOW"}, Case{0, false, 4, "FANTASTIC"}, Case{2, true, 3, "ULTRA"},
          Case{2, false, 1, "MEDIUM"}, Case{3, true, 4, "FANTASTIC"}}) {
        // Sets the field without saving it. The third case starts at 2 while the save still holds
        // 4 and has to reach 3, so the step works from the field and then writes the save.
        level().Quality_Index = c.from;
        if (c.next)
            level().M_Next_QualitySettings();
        else
            level().M_Previous_QualitySettings();
        EXPECT_EQ(level().Quality_Index, c.to) << c.from << (c.next ? " next" : " previous");
        EXPECT_EQ(text(level().QualitySettings_Text), c.label);
        EXPECT_EQ(readKey(keys::Graphics), c.to);
    }
}

TEST_F(TransportLevel, SoundSwitchPausesTheListenerAndCarriesIntoTheNextLevel) {
    bootLevel();
    EXPECT_FALSE(AudioListener::pause.get());
    level().M_Sound_Method(false);
    EXPECT_TRUE(AudioListener::pause.get());
    EXPECT_FALSE(MainMenuControllerScript::soundCondition.get());

    // Switches the listener back on by hand but leaves the stored sound choice off. Opening the
    // level has to apply that choice again.
    AudioListener::pause = false;
    open(kLevelScene);
    EXPECT_TRUE(AudioListener::pause.get()) << "the next level starts muted too";
    level().M_Sound_Method(true);
    EXPECT_FALSE(AudioListener::pause.get());
    EXPECT_TRUE(MainMenuControllerScript::soundCondition.get());
}

TEST_F(TransportLevel, VolumeSliderStartsAtTheMasterVolumeAndThenDrivesIt) {
    bootApp();
    // Set before the level opens: the slider has to take over this value and not push its own
    // starting value into the listener.
    AudioListener::volume = 0.4f;
    open(kLevelScene);
    EXPECT_FLOAT_EQ(level().soundScrollBar->value(), 0.4f);
    level().soundScrollBar->setValue(0.75f);
    // Allows a frame for the slider's new value to reach the listener.
    frames(1);
    EXPECT_FLOAT_EQ(AudioListener::volume.get(), 0.75f);
}

TEST_F(TransportLevel, ControlsSwitchBetweenTruckAndAnimal) {
    bootLevel();
    level().EnableAnimalControls();
    EXPECT_FALSE(shown(level().vehicleControls));
    EXPECT_TRUE(shown(level().AnimalControls));
    // The vehicle camera goes off and on together with the truck controls.
    EXPECT_FALSE(shown(level()._vehicleCamera));
    level().EnableVehicleControls();
    EXPECT_TRUE(shown(level().vehicleControls));
    EXPECT_FALSE(shown(level().AnimalControls));
    EXPECT_TRUE(shown(level()._vehicleCamera));
}

TEST_F(TransportLevel, ScreenFlashFadesOutAndBackInSideBySide) {
    bootLevel();
    level().FadeIn_Out_Panel();
    // The panel has to be registered before its colour can be read below.
    ASSERT_TRUE(FadeController::m_fadePanel->get());
    // Half a second in, the overlay is partly transparent, so its alpha lies strictly between 0
    // and 1.
    advance(0.5);
    const float mid = FadeController::m_fadePanel->get()->color.w;
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);
    EXPECT_FALSE(FadeController::Instance().IsFinish());
    // 1.6 s in total, enough for both fades to end and leave the overlay fully transparent.
    advance(1.1);
    EXPECT_TRUE(FadeController::Instance().IsFinish());
    EXPECT_EQ(FadeController::m_fadePanel->get()->color.w, 0.0f) << "the longer fade-in ends it";
}

}  // namespace
}  // namespace wh::test
