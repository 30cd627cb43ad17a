/*
 * Drives the level controller through whole level lifetimes and checks what a player or a later
 * scene would notice: panels, texts, pointer lock, time scale, saved keys and which scenes were
 * built. A test first sets the layout and the saved keys, then opens the level, lets time pass or
 * calls a button method, and reads the result. Order matters: layout values are used while the
 * level scene is built, and keys meant for start-up must be written after the app boots but before
 * the level opens. Opening the level again rebuilds it and replaces every handle, so go through
 * level() and refs afresh. Scene loads requested by buttons take effect only on the next frame.
 */
#include "game/hunting/MasterController.h"

#include <climits>

#include "game/menu/MainMenuControllerScript.h"
#include "platform/audio.h"
#include "tests/game/hunting/MasterControllerFixture.h"

namespace wh::test {
namespace {

class HuntingLevel : public HuntWorld {
protected:
    // Gives false both for a hidden banner and for no ads manager at all, so a false result says
    // something about hiding only while layout.withAds is on.
    bool bannerVisible() { return refs.ads && refs.ads->rectangleBannerVisible(); }
    /// Runs the frame that applies a requested scene load.
    void applyLoad() { frames(1); }
};

TEST_F(HuntingLevel, CreationRegistersInstanceAndLoadsEnvironmentAdditively) {
    bootLevel();
    EXPECT_EQ(MasterController::Instance->get(), refs.level.get());
    // The environment is a second scene load, requested while the level comes up, so it gets one
    // more frame to be built.
    frames(1);
    EXPECT_EQ(builds["Enviroment"], 1);
    // An additive load leaves the hunting scene active; a plain load would have made the
    // environment the active scene.
    EXPECT_EQ(Scenes::Active().name, kLevelScene);
}

TEST_F(HuntingLevel, EnvironmentStaysOutWhenSwitchedOff) {
    layout.loadEnvironment = false;
    bootLevel();
    // Three frames are more than the load needs in the test above, so a zero count means it was
    // never requested.
    frames(3);
    EXPECT_EQ(builds["Enviroment"], 0);
}

TEST_F(HuntingLevel, StartUpHidesLoadingAtTwoAndIndicatorAtOne) {
    bootApp();
    // A slow time scale left over from earlier play must not stretch the start-up delays; the
    // controller is expected to put it back to 1.
    Time::setTimeScale(0.5f);
    openLevel();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(level().gameStarted);
    EXPECT_TRUE(shown(level().Loading_Panel));
    EXPECT_TRUE(shown(level().screenHudIndicator));
    EXPECT_EQ(level().MinimapCanvs->alpha, 0.0f);

    // The steps add up to 0.95, 1.05, 1.95 and 2.05 s after the first frame, so each deadline, 1 s
    // and 2 s, is checked 0.05 s before and after it falls due.
    advance(0.95);
    EXPECT_TRUE(shown(level().screenHudIndicator));
    advance(0.1);
    EXPECT_FALSE(shown(level().screenHudIndicator)) << "indicator goes 1 s after the first frame";
    EXPECT_TRUE(shown(level().Loading_Panel));
    EXPECT_FALSE(shown(level().HeaderPanel));
    advance(0.9);
    EXPECT_TRUE(shown(level().Loading_Panel));
    advance(0.1);
    EXPECT_FALSE(shown(level().Loading_Panel)) << "cover goes 2 s after the first frame";
    EXPECT_TRUE(shown(level().HeaderPanel)) << "briefing header 2 s after the first frame";
}

TEST_F(HuntingLevel, PlayStartsAtTheStartDelay) {
    layout.timeToStart = 6;
    bootLevel();
    // The two steps end at 5.95 s and 6.05 s, either side of the 6 s delay set above.
    advance(5.95);
    EXPECT_FALSE(level().gameStarted);
    EXPECT_FALSE(shown(level().GameControls));
    advance(0.1);
    EXPECT_TRUE(level().gameStarted);
    EXPECT_TRUE(shown(level().GameControls));
    EXPECT_FALSE(shown(level().HeaderPanel));
    // The indicator was switched off 1 s after the first frame, so seeing it here shows that the
    // start of play brings it back.
    EXPECT_TRUE(shown(level().screenHudIndicator));
    EXPECT_EQ(level().MinimapCanvs->alpha, 1.0f);
}

TEST_F(HuntingLevel, AnEarlyStartRunsOnceAndCancelsTheDelayedOne) {
    bootLevel();
    advance(3);
    level().StartGame();
    ASSERT_TRUE(level().gameStarted);
    // Hiding the controls again shows whether the delayed start still comes.
    level().GameControls->setActive(false);
    // Three seconds plus eight is 11 s, past the default start delay of 10 s, so a start still
    // pending would have shown the controls again.
    advance(8);
    EXPECT_FALSE(shown(level().GameControls)) << "the pending start was cancelled";
}

TEST_F(HuntingLevel, WithoutBriefingTheHeaderStaysHidden) {
    layout.includeDescription = false;
    bootLevel();
    advance(3);
    EXPECT_FALSE(shown(level().HeaderPanel));
}

TEST_F(HuntingLevel, HandHintFollowsTheSavedFlag) {
    bootLevel();
    // The fixture builds the hint inactive, so it is the controller that turned it on.
    EXPECT_TRUE(shown(level().HandImage));
    level().HideHand();
    EXPECT_FALSE(shown(level().HandImage));
    EXPECT_EQ(readKey(keys::zImage), 1);
    // Opening the level again builds a new controller; only the saved key carries the dismissal
    // across.
    openLevel();
    EXPECT_FALSE(shown(level().HandImage)) << "with zImage 1 the hint never shows";
}

TEST_F(HuntingLevel, BannerHiddenAtStartAndAgainAfterFiveSeconds) {
    bootLevel();
    EXPECT_FALSE(bannerVisible());
    // Shows the banner again by hand, so that the second hide, due at 5 s, has something to hide.
    // The checks fall at 4.9 s and 5.1 s.
    refs.ads->ShowBanner_2();
    advance(4.9);
    EXPECT_TRUE(bannerVisible());
    advance(0.2);
    EXPECT_FALSE(bannerVisible());
}

TEST_F(HuntingLevel, PauseButtonsPauseAndResume) {
    bootApp();
    // The controller takes its quality index from this key at start, so it has to be written
    // before the level opens.
    SaveStore::WriteInt(keys::Graphics, 1);
    openLevel();
    level().LevelPause_Buttons(1);
    EXPECT_TRUE(shown(level().LevelPause_Panel));
    // Paused time runs at a tiny positive scale, not at zero, so compare with this value when
    // testing for a pause.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.00001f);
    EXPECT_FALSE(refs.actionCam->enabled());
    EXPECT_TRUE(bannerVisible());
    EXPECT_FALSE(PointerLock::locked()) << "the mouse must reach the panel";

    level().M_Next_QualitySettings();
    level().LevelPause_Buttons(2);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(shown(level().LevelPause_Panel));
    EXPECT_TRUE(refs.actionCam->enabled());
    EXPECT_FALSE(bannerVisible());
    EXPECT_EQ(readKey(keys::Graphics), 2) << "index 1 at start, stepped to 2";
    EXPECT_EQ(Device::qualityLevel(), 2);
    EXPECT_TRUE(PointerLock::locked());
}

TEST_F(HuntingLevel, PauseRestartAndHomeRaiseTheFailedTrigger) {
    bootLevel();
    level().LevelPause_Buttons(3);
    EXPECT_EQ(readKey(keys::LvlFailedAdCallDB), 1);
    applyLoad();
    EXPECT_EQ(builds[kLevelScene], 2);
    // Cleared so that the next check proves the home button raises the trigger itself and is not
    // reading what restart left behind.
    SaveStore::WriteInt(keys::LvlFailedAdCallDB, 0);
    level().LevelPause_Buttons(4);
    EXPECT_EQ(readKey(keys::LvlFailedAdCallDB), 1);
    applyLoad();
    // One build comes from booting the app and the second from the home button.
    EXPECT_EQ(builds["Boot"], 2);
    EXPECT_EQ(Scenes::Active().name, "Boot");
}

TEST_F(HuntingLevel, UnknownButtonCodesDoNothing) {
    bootLevel();
    // The codes sit just outside the handled ranges, 1 to 4 for pause, 1 to 6 for complete and 1
    // to 3 for failed, with some far-off and negative values added.
    for (int code : {0, 5, -1, 99})
        level().LevelPause_Buttons(code);
    for (int code : {0, 7, -3})
        level().LevelComplete_Buttons(code);
    for (int code : {0, 4, 12})
        level().LevelFailed_Buttons(code);
    // A load requested by mistake would only show after a frame, so one runs before the counts are
    // read.
    applyLoad();
    EXPECT_EQ(builds[kLevelScene], 1);
    EXPECT_EQ(builds["Boot"], 1);
    EXPECT_FALSE(shown(level().LevelPause_Panel));
    EXPECT_EQ(readKey(keys::LvlFailedAdCallDB), 0);
    EXPECT_EQ(readKey(keys::LvlCompleteAdCallDB), 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// One press of a button on the complete panel: the level index and the saved open-world level
// before and after it, and the scene it loads. Zero can stand for a random draw because no drawn
// level is ever zero.
struct CompleteButtonCase {
    int code;
    int levelBefore;
    int levelAfter;  ///< 0: a random level 1..49
    const char* scene;
    int gluBefore;
    int gluAfter;  ///< 0: a random open-world level 1..19
};

TEST_F(HuntingLevel, CompleteButtonsSetTheLevelRaiseTheTriggerAndLoad) {
    // With 50 levels in total, codes 1 and 4 step the index until the last level, so 49 gives 50,
    // while 50 draws at random. The INT_MAX rows make sure the limit is tested without overflowing
    // on the added one. Codes 2, 3 and 5 keep the index, and code 6 steps only the open-world
    // level, 18 to 19.
    const CompleteButtonCase cases[] = {
        {1, 3, 4, kLevelScene, 2, 2},
        {1, 50, 0, kLevelScene, 2, 2},
        {1, INT_MAX, 0, kLevelScene, 2, 2},
        {2, 3, 3, kLevelScene, 2, 2},
        {3, 3, 3, "Boot", 2, 2},
        {4, 7, 8, kLevelScene, 2, 2},
        {4, 49, 50, kLevelScene, 2, 2},
        {4, 50, 0, kLevelScene, 2, 2},
        {4, INT_MAX, 0, kLevelScene, 2, 2},
        {5, 7, 7, kLevelScene, 2, 2},
        {6, 7, 7, kLevelScene, 4, 5},
        {6, 7, 7, kLevelScene, 18, 19},
        {6, 7, 7, kLevelScene, 19, 0},
        {6, 7, 7, kLevelScene, INT_MAX, 0},
    };
    bootApp();
    for (const CompleteButtonCase& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + " from level " +
                     std::to_string(c.levelBefore) + " glu " + std::to_string(c.gluBefore));
        // Every row writes its keys anew, because the row before has changed them and raised the
        // trigger.
        SaveStore::WriteInt(keys::Carrier_Total_Levels, 50);
        SaveStore::WriteInt(keys::Glu_Mode_CurrentLevel, c.gluBefore);
        SaveStore::WriteInt(keys::LvlCompleteAdCallDB, 0);
        openLevel();
        // Cleared after the level has opened, so the count at the end of the row holds only the
        // load the button asked for.
        builds.clear();
        // This index is static and outlives the scene; setting it after the level opens makes the
        // row's value the one the button sees.
        MainMenuControllerScript::Carrier_LevelIndex = c.levelBefore;
        level().LevelComplete_Buttons(c.code);
        EXPECT_EQ(readKey(keys::LvlCompleteAdCallDB), 1);
        const int now = MainMenuControllerScript::Carrier_LevelIndex;
        if (c.levelAfter == 0) {
            EXPECT_GE(now, 1);
            // The upper bound is 49 and not 50, so finishing the last level never draws that same
            // level again.
            EXPECT_LE(now, 49);
        } else {
            EXPECT_EQ(now, c.levelAfter);
        }
        const int glu = readKey(keys::Glu_Mode_CurrentLevel);
        if (c.gluAfter == 0) {
            EXPECT_GE(glu, 1);
            EXPECT_LE(glu, 20);
        } else {
            EXPECT_EQ(glu, c.gluAfter);
        }
        applyLoad();
        EXPECT_EQ(Scenes::Active().name, c.scene);
        EXPECT_EQ(builds[c.scene], 1);
    }
}

TEST_F(HuntingLevel, RandomNextLevelsComeFromTheRunsRandomSource) {
    bootApp();
    SaveStore::WriteInt(keys::Carrier_Total_Levels, 50);
    std::vector<int> first, second;
    for (std::vector<int>* draws : {&first, &second}) {
        // Seeding comes before the level opens in both runs, so random numbers used during
        // start-up, if any, shift both sequences alike.
        Random::Seed(77);
        openLevel();
        for (int i = 0; i < 6; ++i) {
            // Put back to 50 before each press; from a lower drawn level the button would just
            // step by one and draw nothing. No frame runs inside this loop, so the same controller
            // answers all six presses.
            MainMenuControllerScript::Carrier_LevelIndex = 50;
            level().LevelComplete_Buttons(1);
            draws->push_back(MainMenuControllerScript::Carrier_LevelIndex);
        }
    }
    EXPECT_EQ(first, second) << "the same seed draws the same levels";
}

TEST_F(HuntingLevel, OpenWorldNextPastNineteenDrawsFromAllTwentyLevels) {
    bootApp();
    openLevel();
    std::vector<int> seen(22, 0);
    // If the twenty levels are equally likely, the chance that 400 draws miss a given one is 0.95
    // to the power 400, about one in a billion, so the checks on levels 1 and 20 are stable.
    for (int i = 0; i < 400; ++i) {
        // Alternates between a saved level at the limit and one past it, since both must draw; the
        // button overwrites the key each time.
        SaveStore::WriteInt(keys::Glu_Mode_CurrentLevel, i % 2 == 0 ? 19 : 20);
        level().LevelComplete_Buttons(6);
        const int drawn = readKey(keys::Glu_Mode_CurrentLevel);
        ASSERT_GE(drawn, 1);
        ASSERT_LE(drawn, 20);
        ++seen[std::size_t(drawn)];
    }
    EXPECT_GT(seen[1], 0) << "the first level can be drawn";
    EXPECT_GT(seen[20], 0) << "the twentieth level can be drawn";
    SaveStore::WriteInt(keys::Glu_Mode_CurrentLevel, 18);
    level().LevelComplete_Buttons(6);
    EXPECT_EQ(readKey(keys::Glu_Mode_CurrentLevel), 19) << "below the limit it just steps";
}

TEST_F(HuntingLevel, FailedButtons) {
    bootLevel();
    level().LevelFailed_Buttons(1);
    EXPECT_TRUE(shown(level().LevelPause_Panel));
    EXPECT_EQ(readKey(keys::LvlFailedAdCallDB), 0) << "code 1 only shows the pause panel";
    // Time keeps running here, whereas opening the same panel through the pause button slows it
    // almost to a stop.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    level().LevelFailed_Buttons(2);
    EXPECT_EQ(readKey(keys::LvlFailedAdCallDB), 1);
    applyLoad();
    EXPECT_EQ(builds[kLevelScene], 2);
    SaveStore::WriteInt(keys::LvlFailedAdCallDB, 0);
    level().LevelFailed_Buttons(3);
    EXPECT_EQ(readKey(keys::LvlFailedAdCallDB), 1);
    applyLoad();
    EXPECT_EQ(Scenes::Active().name, "Boot");
}

TEST_F(HuntingLevel, CompletePanelTimeTextRoundsTheTotalOnce) {
    // The total is rounded to whole seconds before it is split: 119.6 becomes 120 and reads 2 :
    // 00, where rounding only the seconds part would give 1 : 60. Likewise 59.5 becomes 60 and
    // reads 1 : 00.
    const std::pair<float, const char*> cases[] = {
        {119.6f, "2 : 00"}, {95.3f, "1 : 35"}, {12.0f, "0 : 12"},   {65.0f, "1 : 05"},
        {59.5f, "1 : 00"},  {0.2f, "0 : 00"},  {600.4f, "10 : 00"},
    };
    bootLevel();
    for (const auto& [secs, expected] : cases) {
        // No frame runs between this and the call below, so the controller's own counting adds
        // nothing to the value.
        level().seconds = secs;
        level().CallLevelComplete_Method();
        EXPECT_EQ(text(level().LevelComplete_Text), expected) << secs << " s";
    }
}

TEST_F(HuntingLevel, ElapsedSecondsCountFromTheFirstFrame) {
    bootLevel();
    advance(3.0);
    EXPECT_NEAR(level().seconds, 3.0f, 0.04f);
}

TEST_F(HuntingLevel, CompletionShowsThePanelAndBannerAndAdvancesHuntingProgress) {
    bootApp();
    SaveStore::WriteInt(keys::ModeSelected, 1);
    // Saved progress is 2 and the level played is 3, the next one, so completing it moves the
    // saved value to 3. The second completion then finds 3 already saved.
    SaveStore::WriteInt(keys::Carrier_Level_Index, 2);
    openLevel();
    MainMenuControllerScript::Carrier_LevelIndex = 3;
    level().StartGame();
    Time::setTimeScale(0.3f);
    level().CallLevelComplete_Method();
    EXPECT_TRUE(shown(level().LevelComplete_Panel));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(level().gameStarted);
    EXPECT_FALSE(PointerLock::locked());
    EXPECT_EQ(readKey(keys::Carrier_Level_Index), 3);
    EXPECT_FALSE(bannerVisible());
    advance(0.25);
    EXPECT_TRUE(bannerVisible()) << "banner 0.2 s after the panel";
    level().CallLevelComplete_Method();
    EXPECT_EQ(readKey(keys::Carrier_Level_Index), 3) << "a replay changes nothing";
}

TEST_F(HuntingLevel, ProgressAdvanceTable) {
    struct Case {
        int mode;
        int carrierSaved, carrierPlayed, carrierAfter;
        int gluSaved, gluPlayed, gluAfter;
    };
    // Each counter is given as saved, played and expected after. Playing the level after the saved
    // one moves the counter up by one, while an equal or older level leaves it alone. Mode 1
    // touches only the carrier counter and mode 3 only the open-world one.
    const Case cases[] = {
        {1, 2, 3, 3, 0, 0, 0},              // first clear of level 3
        {1, 3, 3, 3, 0, 0, 0},              // replay
        {1, 7, 3, 7, 0, 0, 0},              // an older level
        {1, INT_MAX, 3, INT_MAX, 0, 0, 0},  // damaged counter: no overflow
        {1, INT_MAX - 1, INT_MAX, INT_MAX, 0, 0, 0},
        {3, 2, 3, 2, 4, 5, 5},  // open world: only its counter
        {3, 2, 3, 2, 5, 5, 5},  // open-world replay
        {0, 2, 3, 2, 4, 5, 4},  // transport mode: nothing
    };
    bootApp();
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " carrier " +
                     std::to_string(c.carrierSaved));
        SaveStore::WriteInt(keys::ModeSelected, c.mode);
        SaveStore::WriteInt(keys::Carrier_Level_Index, c.carrierSaved);
        SaveStore::WriteInt(keys::glumode_Level_Index, c.gluSaved);
        SaveStore::WriteInt(keys::Glu_Mode_CurrentLevel, c.gluPlayed);
        openLevel();
        MainMenuControllerScript::Carrier_LevelIndex = c.carrierPlayed;
        level().CallLevelComplete_Method();
        EXPECT_EQ(readKey(keys::Carrier_Level_Index), c.carrierAfter);
        EXPECT_EQ(readKey(keys::glumode_Level_Index), c.gluAfter);
    }
}

TEST_F(HuntingLevel, FailureShowsThePanelSavesNothingAndFreesThePointer) {
    bootApp();
    SaveStore::WriteInt(keys::ModeSelected, 1);
    openLevel();
    MainMenuControllerScript::Carrier_LevelIndex = 1;
    level().StartGame();
    // Makes sure the pointer was locked during play, so the unlocked check further down proves
    // that failing released it.
    ASSERT_TRUE(PointerLock::locked());
    Time::setTimeScale(0.4f);
    level().CallLevelFailed_Method();
    EXPECT_TRUE(shown(level().LevelFailed_Panel));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(level().gameStarted);
    EXPECT_FALSE(PointerLock::locked());
    // Level 1 was played with nothing saved, so a completion would have stored 1 here.
    EXPECT_EQ(readKey(keys::Carrier_Level_Index), 0);
    advance(0.25);
    EXPECT_TRUE(bannerVisible());
}

TEST_F(HuntingLevel, WastedPanelShownByAnyoneFreesThePointer) {
    bootLevel();
    advance(0.1);
    ASSERT_TRUE(PointerLock::locked()) << "the shooting input locks it at start";
    // The player's death shows the panel directly.
    level().wasted_Panel->setActive(true);
    // The panel was switched on without telling the controller, which finds out by looking at it
    // during its own frame.
    frames(1);
    EXPECT_FALSE(PointerLock::locked());
    level().wasted_Panel->setActive(false);
    // Locks the pointer again to show that ShowWastedPanel frees it at once, with no frame in
    // between.
    PointerLock::setLocked(true);
    level().ShowWastedPanel();
    EXPECT_TRUE(shown(level().wasted_Panel));
    EXPECT_FALSE(PointerLock::locked());
}

TEST_F(HuntingLevel, QualityWrapsBothWaysAndSavesTheIndex) {
    bootApp();
    SaveStore::WriteInt(keys::Graphics, 0);
    openLevel();
    // The leading blank belongs to the label, so the comparison must keep it.
    EXPECT_EQ(text(level().QualitySettings_Text), " LOW");
    level().M_Previous_QualitySettings();
    // There are five quality levels, 0 to 4; stepping back from 0 lands on 4 and stepping on from
    // 4 returns to 0.
    EXPECT_EQ(level().Quality_Index, 4);
    EXPECT_EQ(text(level().QualitySettings_Text), "FANTASTIC");
    EXPECT_EQ(readKey(keys::Graphics), 4);
    level().M_Next_QualitySettings();
    EXPECT_EQ(level().Quality_Index, 0);
    EXPECT_EQ(text(level().QualitySettings_Text), " LOW");
    EXPECT_EQ(readKey(keys::Graphics), 0);
}

TEST_F(HuntingLevel, SoundChoiceCarriesOver) {
    bootApp();
    MainMenuControllerScript::soundCondition = false;
    openLevel();
    // The pause flag is the opposite of the sound choice: sound off means the listener is paused.
    EXPECT_TRUE(AudioListener::pause) << "the saved choice applies at start";
    level().M_Sound_Method(true);
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_TRUE(MainMenuControllerScript::soundCondition);
}

TEST_F(HuntingLevel, AutoFireToggleReachesTheShootingInput) {
    bootApp();
    openLevel();
    EXPECT_FALSE(refs.input->AutoFire) << "off at start";
    level().M_AutoFire_Method(true);
    EXPECT_TRUE(refs.input->AutoFire);
    level().M_AutoFire_Method(false);
    EXPECT_FALSE(refs.input->AutoFire);
}

TEST_F(HuntingLevel, BloodAndAlertHideThemselves) {
    bootLevel();
    level().showOnscreeBloodEffect();
    level().AlertMethod_Show();
    EXPECT_TRUE(shown(level().DamagePanel));
    EXPECT_TRUE(shown(level().AttackedByAnimalUI));
    // The steps add up to 1.95, 2.05, 4.95 and 5.05 s, either side of the 2 s the blood effect
    // stays up and the 5 s of the alert.
    advance(1.95);
    EXPECT_TRUE(shown(level().DamagePanel));
    advance(0.1);
    EXPECT_FALSE(shown(level().DamagePanel));
    advance(2.9);
    EXPECT_TRUE(shown(level().AttackedByAnimalUI));
    advance(0.1);
    EXPECT_FALSE(shown(level().AttackedByAnimalUI));
}

TEST_F(HuntingLevel, MoveableLayoutPicksTheJoystickButtons) {
    bootLevel();
    // Both button sets start hidden, so the first call must show one, and the second must hide it
    // again as well as show the other.
    level().isPlayerMoveable = false;
    level().makeLevelMoveable_method();
    EXPECT_FALSE(shown(level().ButtonsWithJoyStick));
    EXPECT_TRUE(shown(level().ButtonsWithOutJoyStick));
    level().isPlayerMoveable = true;
    level().makeLevelMoveable_method();
    EXPECT_TRUE(shown(level().ButtonsWithJoyStick));
    EXPECT_FALSE(shown(level().ButtonsWithOutJoyStick));
}

TEST_F(HuntingLevel, HudTextsShowTheMissionCounters) {
    bootLevel();
    // Two different numbers, so texts wired to the wrong counter would be caught.
    mission().TotalTarget_Kills = 4;
    mission().TotalTarget_ToAchive = 2;
    frames(1);
    EXPECT_EQ(text(level().AllTargets_Text), "4");
    EXPECT_EQ(text(level().GameplayCountTargets_Text), "2");
}

TEST_F(HuntingLevel, HudCanvasesHideWhileABulletTimeShotPlays) {
    bootLevel();
    GameObject& target = makeTarget(Vec3{0, 1.6f, 40});
    target.addComponent<BulletHitReceiver>();
    RaycastHit hit;
    // The hit is filled in by hand instead of cast: the target is a 2 m cube centred at z 40, so
    // its near face is at z 39, 39 m from the shot's origin.
    hit.point = Vec3{0, 1.6f, 39};
    hit.distance = 39;
    hit.collider = target.getComponent<Collider>();
    Bullet bullet;
    bullet.pointShoot = Vec3{0, 1.6f, 0};
    ASSERT_TRUE(refs.actionCam->play(bullet, hit));
    frames(1);
    EXPECT_EQ(level().GameplayCanvs->alpha, 1.0f) << "before play starts the alphas are left alone";
    EXPECT_EQ(level().MinimapCanvs->alpha, 0.0f);
    level().StartGame();
    frames(1);
    EXPECT_EQ(level().GameplayCanvs->alpha, 0.0f);
    EXPECT_EQ(level().MinimapCanvs->alpha, 0.0f);
    // The frame limit turns a shot that never ends into a failed assertion below instead of an
    // endless loop.
    for (int i = 0; i < 600 && refs.actionCam->isPlayingShot(); ++i)
        frames(1);
    ASSERT_FALSE(refs.actionCam->isPlayingShot());
    // The controller needs a frame after the shot has ended to bring the canvases back.
    frames(1);
    EXPECT_EQ(level().GameplayCanvs->alpha, 1.0f);
    EXPECT_EQ(level().MinimapCanvs->alpha, 1.0f);
}

TEST_F(HuntingLevel, KillCamLeavesTheCanvasesAlone) {
    bootLevel();
    level().StartGame();
    mission().LastAnimalKilled = true;
    // A value that is neither hidden nor fully shown, so a write of 0 or 1 by the controller would
    // be noticed.
    level().GameplayCanvs->alpha = 0.3f;
    frames(1);
    EXPECT_EQ(level().GameplayCanvs->alpha, 0.3f);
}

TEST_F(HuntingLevel, DamagedStartDelayIsLoggedAndReplaced) {
    layout.timeToStart = -5;
    bootLevel();
    EXPECT_EQ(log.count(LogLevel::Warning, "start delay"), 1);
    // The checks fall at 9.9 s and 10.1 s, which pins the replacement delay at 10 s.
    advance(9.9);
    EXPECT_FALSE(level().gameStarted);
    advance(0.2);
    EXPECT_TRUE(level().gameStarted);
}

TEST_F(HuntingLevel, MissingOptionalPiecesAreSkipped) {
    layout.withOptional = false;
    layout.withAds = false;
    bootLevel();
    // Eleven seconds carry the level past the cover, briefing and banner timers and the 10 s
    // start, so each of them meets the absent pieces.
    advance(11);
    EXPECT_TRUE(level().gameStarted);
    level().LevelPause_Buttons(1);
    level().LevelPause_Buttons(2);
    level().CallLevelComplete_Method();
    level().CallLevelFailed_Method();
    level().enablePlayerCameras();
    // Leaves time for the banner that follows an end panel by 0.2 s, which here has no ads manager
    // to call.
    advance(1);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace wh::test
