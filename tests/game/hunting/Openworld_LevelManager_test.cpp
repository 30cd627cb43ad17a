/*
 * Checks which of four level objects the open-world level manager activates after its spawn delay,
 * and which label gets the text. The source of the choice depends on flags: a saved one-based
 * number in gluMode, levelValue in Test, the first level in Lobby, and otherwise the checkpoint's
 * zero-based CalledLevel. Tests set the source and flags before stepping time, since the choice is
 * made about one second after the start. A choice outside the list activates nothing and leaves
 * the texts alone.
 */
#include "game/hunting/Openworld_LevelManager.h"

#include <climits>
#include <limits>

#include "game/hunting/LevelManagerSpawnerOrganized.h"
#include "platform/virtual_camera.h"
#include "tests/game/hunting/OpenWorldFixture.h"

namespace wh::test {
namespace {

class OpenWorldLevels : public OpenWorldFixture {
protected:
    /// The controller with the level manager on its object, and the UI manager.
    Openworld_LevelManager& scene() {
        MasterController& c = controller(true);
        uiManager(0);
        lm = manager;
        briefing = c.LevelDescription_TextBox.get();
        return *lm;
    }
    /// Which of the controller's levels are active, as "0010".
    std::string activeLevels() const {
        std::string out;
        for (const Ref<GameObject>& level : lm->Levels)
            out += level->activeSelf() ? '1' : '0';
        return out;
    }
    /// A fresh app for the next case of a table.
    void reboot() {
        app_.reset();
        boot();
        canvas = &ui::MakeCanvas("Canvas").transform();
        mc = nullptr;
        levels.clear();
    }
    Openworld_LevelManager* lm = nullptr;
    Text* briefing = nullptr;
};

TEST_F(OpenWorldLevels, NumberedLevelThreeShowsTheThirdLevelAndItsText) {
    // The saved number counts from one: 3 picks Levels[2], seen as "0010".
    SaveStore::WriteInt(keys::Glu_Mode_CurrentLevel, 3);
    scene().gluMode = true;
    advance(0.95);
    EXPECT_EQ(activeLevels(), "0000") << "the level waits for its spawn time";
    advance(0.1);
    EXPECT_EQ(activeLevels(), "0010");
    EXPECT_EQ(lm->CurrentLevel.get(), lm->Levels[2].get());
    EXPECT_EQ(description->text(), "Brief 3") << "the UI manager's description label";
    EXPECT_EQ(briefing->text(), "before");
}

TEST_F(OpenWorldLevels, BadNumberedLevelsShowNothingAndLogOnce) {
    // The values 0 and 5 lie just outside levels 1 to 4. INT_MIN is there because turning it into
    // an index by a plain subtraction of 1 would overflow.
    for (int number : {0, -1, INT_MIN, 5, INT_MAX}) {
        SCOPED_TRACE(number);
        reboot();
        SaveStore::WriteInt(keys::Glu_Mode_CurrentLevel, number);
        scene().gluMode = true;
        // Start-up lines are cleared at 0.1 s. The remaining second passes the spawn time at 1 s,
        // so the one warning counted comes from the rejected choice.
        advance(0.1);
        log.clear();
        advance(1.0);
        EXPECT_EQ(activeLevels(), "0000");
        EXPECT_FALSE(lm->CurrentLevel);
        EXPECT_EQ(description->text(), "before");
        EXPECT_EQ(log.count(LogLevel::Warning, "Openworld_LevelManager"), 1);
    }
}

TEST_F(OpenWorldLevels, CheckpointLevelGoesToTheBriefingLabel) {
    // CalledLevel counts from zero, unlike the saved number: 1 picks Levels[1] and "Brief 2".
    Openworld_Checkpoint::CalledLevel = 1;
    scene();
    advance(1.05);
    EXPECT_EQ(activeLevels(), "0100");
    EXPECT_EQ(briefing->text(), "Brief 2");
    EXPECT_EQ(description->text(), "before");
}

TEST_F(OpenWorldLevels, BadCheckpointLevelsShowNothingAndLogOnce) {
    for (int called : {-1, 4, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(called);
        reboot();
        Openworld_Checkpoint::CalledLevel = called;
        scene();
        advance(0.1);
        log.clear();
        advance(1.0);
        EXPECT_EQ(activeLevels(), "0000");
        EXPECT_EQ(briefing->text(), "before");
        EXPECT_EQ(log.count(LogLevel::Warning, "Openworld_LevelManager"), 1);
    }
}

TEST_F(OpenWorldLevels, ChoiceFollowsTheModeFlags) {
    struct Case {
        const char* name;
        bool test, lobby, empty;
        int levelValue, called;
        const char* active;
        const char* text;
    };
    // Test uses levelValue for both level and text and wins over Lobby. Lobby shows Levels[0] but
    // takes its text from levelValue, so 2 gives "1000" with "Brief 3"; a text index outside the
    // list keeps that map hidden too. With OpenworldEmptyLevel set, Lobby follows CalledLevel
    // instead, so 2 gives "0010".
    const Case cases[] = {
        {"test entry", true, false, false, 3, 0, "0001", "Brief 4"},
        {"test entry beats the lobby", true, true, false, 1, 3, "0100", "Brief 2"},
        {"lobby: its map, the levelValue text", false, true, false, 2, 3, "1000", "Brief 3"},
        {"lobby as an empty level: the checkpoint's", false, true, true, 0, 2, "0010", "Brief 3"},
        {"test entry outside the list", true, false, false, 7, 0, "0000", "before"},
        {"lobby text outside the list", false, true, false, 9, 0, "0000", "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reboot();
        Openworld_Checkpoint::CalledLevel = c.called;
        Openworld_LevelManager& m = scene();
        // The flags may be set after scene() because no frame has run yet; they only have to be in
        // place when the delay ends.
        m.Test = c.test;
        m.Lobby = c.lobby;
        m.OpenworldEmptyLevel = c.empty;
        m.levelValue = c.levelValue;
        advance(1.05);
        EXPECT_EQ(activeLevels(), c.active);
        EXPECT_EQ(briefing->text(), c.text);
    }
}

TEST_F(OpenWorldLevels, CinematicControlLeavesTheChoiceToTheSequence) {
    Openworld_Checkpoint::CalledLevel = 1;
    scene();
    MasterController::Instance->get()->VistarigControlled = true;
    // Three seconds is well past the one-second delay, so an inactive list means that no timed
    // choice was made. The direct call afterwards still follows CalledLevel.
    advance(3);
    EXPECT_EQ(activeLevels(), "0000");
    lm->ShowSelectedLevel();
    EXPECT_EQ(activeLevels(), "0100");
}

TEST_F(OpenWorldLevels, ADamagedSpawnTimeFallsBackToOneSecond) {
    Openworld_Checkpoint::CalledLevel = 0;
    // An infinite delay would never run out, and the level would never appear. The fallback of one
    // second is bracketed by the checks at 0.95 s and 1.05 s.
    scene().SpawnLevelTime = std::numeric_limits<float>::infinity();
    advance(0.95);
    EXPECT_EQ(activeLevels(), "0000");
    EXPECT_EQ(log.count(LogLevel::Warning, "level delay"), 1);
    advance(0.1);
    EXPECT_EQ(activeLevels(), "1000");
}

TEST_F(OpenWorldLevels, PlayHandsTheViewFromTheLevelsIntroCameras) {
    Openworld_Checkpoint::CalledLevel = 2;
    scene();
    GameObject& level = *lm->Levels[2].get();
    auto& spawner = level.addComponent<LevelManagerSpawnerOrganized>();
    auto& intro = CreateObject("Intro", &level.transform()).addComponent<VirtualCamera>();
    intro.priority = 30;
    spawner.vrCameras.emplace_back(intro);
    advance(1.05);
    ASSERT_EQ(lm->CurrentLevel.get(), &level);
    // Showing the level must leave its intro camera's priority alone; only StartGame drops it from
    // 30 to 0.
    EXPECT_EQ(intro.priority, 30);
    MasterController::Instance->get()->StartGame();
    EXPECT_EQ(intro.priority, 0);
}

}  // namespace
}  // namespace wh::test
