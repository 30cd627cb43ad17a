/*
 * Checks which hunting level the spawn manager activates one second after the start, and the
 * briefing it puts in the controller's text box. The level normally comes from the static
 * Carrier_LevelIndex, a number counted from one; in Test mode levelValue is used as a plain index.
 * Numbers outside the list move to the nearest level, while a missing object shows nothing. Under
 * VistarigControlled no choice is timed, and ShowSelectedLevel makes it when called.
 */
#include "game/hunting/SpawnLevelManager.h"

#include "game/hunting/HuntingFixture.h"
#include "game/menu/MainMenuControllerScript.h"
#include "platform/ui.h"

namespace wh::test {
namespace {

class LevelChoice : public HuntingFixture {
protected:
    /// A controller with a description box and `count` inactive level objects.
    SpawnLevelManager& levels(int count, int texts) {
        MasterController& c = controller();
        box = &CreateObject("Description").addComponent<Text>();
        c.LevelDescription_TextBox = box;
        SpawnLevelManager& s = c.gameObject().addComponent<SpawnLevelManager>();
        for (int i = 0; i < count; ++i) {
            GameObject& level = CreateObject("Level" + std::to_string(i + 1));
            level.setActive(false);
            s.Levels.emplace_back(&level);
        }
        for (int i = 0; i < texts; ++i)
            s.LevelDescriptionText.push_back("Brief " + std::to_string(i + 1));
        return s;
    }
    // Reports numbers counted from one, so entry 0 of Levels appears as 1. Every entry is
    // dereferenced, so a list with a destroyed level must not be passed in.
    std::vector<int> activeLevels(const SpawnLevelManager& s) {
        std::vector<int> out;
        for (std::size_t i = 0; i < s.Levels.size(); ++i)
            if (s.Levels[i]->activeSelf()) out.push_back(int(i) + 1);
        return out;
    }
    Text* box = nullptr;
};

TEST_F(LevelChoice, LevelThreeShowsEntryTwoOneSecondAfterStart) {
    MainMenuControllerScript::Carrier_LevelIndex = 3;
    SpawnLevelManager& s = levels(5, 5);
    // The first frame starts the clock, so 50 frames of 0.02 s make 49 × 0.02 = 0.98 s. Three more
    // reach 1.04 s.
    step(50);  // 0.98 s after the first frame
    EXPECT_TRUE(activeLevels(s).empty());
    step(3);
    EXPECT_EQ(activeLevels(s), (std::vector<int>{3}));
    EXPECT_EQ(s.CurrentLevel.get(), s.Levels[2].get());
    EXPECT_EQ(box->text(), "Brief 3");
}

TEST_F(LevelChoice, TestModeUsesTheIndexDirectly) {
    MainMenuControllerScript::Carrier_LevelIndex = 3;
    SpawnLevelManager& s = levels(5, 5);
    s.Test = true;
    // As a plain index, 1 means Levels[1], the level numbered 2. The carried 3 is left in place to
    // show that it is ignored.
    s.levelValue = 1;
    step(60);
    EXPECT_EQ(activeLevels(s), (std::vector<int>{2}));
    EXPECT_EQ(box->text(), "Brief 2");
}

TEST_F(LevelChoice, LevelNumberOutsideTheListPlaysTheNearestLevel) {
    struct Case {
        int number;
        int shown;
    };
    // A damaged save or a static left at 0 or past the last level.
    const Case cases[] = {{0, 1}, {-7, 1}, {51, 50}, {2147483647, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Each case adds a controller and fifty levels, so the world is rebuilt, and the number is
        // set again before the first frame.
        restart();
        log.clear();
        MainMenuControllerScript::Carrier_LevelIndex = c.number;
        SpawnLevelManager& s = levels(50, 50);
        step(60);
        EXPECT_EQ(activeLevels(s), (std::vector<int>{c.shown}));
        EXPECT_EQ(log.count(LogLevel::Error, "is outside levels 1..50; showing level"), 1);
    }
}

TEST_F(LevelChoice, EmptyListOrMissingObjectShowsNothingWithOneLine) {
    MainMenuControllerScript::Carrier_LevelIndex = 1;
    SpawnLevelManager& empty = levels(0, 0);
    step(60);
    EXPECT_FALSE(empty.CurrentLevel);
    EXPECT_EQ(log.count(LogLevel::Error, "no hunting level objects"), 1);

    restart();
    log.clear();
    MainMenuControllerScript::Carrier_LevelIndex = 2;
    SpawnLevelManager& s = levels(3, 1);
    // The list keeps its second entry, but the object behind it is gone. Unlike a number outside
    // the list, this does not fall back to a neighbouring level.
    Destroy(*s.Levels[1]);
    step(60);
    EXPECT_FALSE(s.CurrentLevel);
    EXPECT_EQ(log.count(LogLevel::Error, "hunting level 2 has no level object"), 1);
}

TEST_F(LevelChoice, MissingBriefingKeepsTheBoxAndStillShowsTheLevel) {
    MainMenuControllerScript::Carrier_LevelIndex = 3;
    // Only level 1 has a text, so level 3 finds none. That costs a warning and leaves the old
    // text, but the level still has to be playable.
    SpawnLevelManager& s = levels(3, 1);
    box->setText("old");
    step(60);
    EXPECT_EQ(activeLevels(s), (std::vector<int>{3}));
    EXPECT_EQ(box->text(), "old");
    EXPECT_EQ(log.count(LogLevel::Warning, "hunting level 3 has no briefing text"), 1);
}

TEST_F(LevelChoice, SceneDrivenChoiceSwitchesTheOthersOff) {
    MasterController& c = controller();
    // Set before the first frame, so that the manager sees it when it starts and schedules
    // nothing.
    c.VistarigControlled = true;
    SpawnLevelManager& s = c.gameObject().addComponent<SpawnLevelManager>();
    for (int i = 0; i < 3; ++i)
        s.Levels.emplace_back(&CreateObject(std::string("L").append(std::to_string(i))));
    step(60);
    // Nothing scheduled: every level still as the scene holds it.
    EXPECT_EQ(activeLevels(s), (std::vector<int>{1, 2, 3}));
    // The argument follows the same rule as the timed choice: 2 is a level number here and shows
    // Levels[1], but with Test on it is an index and shows Levels[2], reported as 3. The level
    // shown before is switched off each time.
    s.ShowSelectedLevel(2);
    EXPECT_EQ(activeLevels(s), (std::vector<int>{2}));
    s.Test = true;
    s.ShowSelectedLevel(2);
    EXPECT_EQ(activeLevels(s), (std::vector<int>{3}));
}

}  // namespace
}  // namespace wh::test
