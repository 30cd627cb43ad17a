/*
 * Checks the table of twenty open-world levels twice: first as plain data, then by playing the
 * levels. The table tests need no running game and cover texts, goals, herds and checkpoint
 * places. The played tests write the save keys the menu would leave, start the scene in its Level
 * part, compare what appears with the row, and let a scripted hunter finish it. Rows are counted
 * from 0 and level numbers from 1, so level n is row n - 1 throughout.
 */
#include "content/openworld/OpenWorldLevels.h"

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "content/BuildList.h"
#include "content/animals/HuntingSpecies.h"
#include "content/environment/TerrainSets.h"
#include "content/openworld/OpenWorldScene.h"
#include "game/animals/AnimalAIScript.h"
#include "game/hunting/LevelTargetManager.h"
#include "game/hunting/MasterController.h"
#include "game/hunting/Openworld_LevelManager.h"
#include "game/progress/SaveKeys.h"
#include "platform/save_store.h"
#include "support/ScriptedHunter.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

using content::openworld::CompletionTimeText;
using content::openworld::OpenWorldLevel;
using content::openworld::OpenWorldLevels;

TEST(OpenWorldLevelTable, CompletionTimeTexts) {
    // Zero, negative and not-a-number minutes mean no limit. Whole minutes are written in words,
    // with a singular for 1, and others as minutes and seconds: 2.5 is 150 s, so 2:30. As a float
    // 4.1 lies slightly below 4.1, yet it must give 246 s and 4:06, not 4:05.
    const struct {
        float minutes;
        const char* text;
    } cases[] = {
        {0, "No time limit"},
        {-2, "No time limit"},
        {std::numeric_limits<float>::quiet_NaN(), "No time limit"},
        {1, "Finish within 1 minute"},
        {3, "Finish within 3 minutes"},
        {2.5f, "Finish within 2:30"},
        {0.75f, "Finish within 0:45"},
        {4.1f, "Finish within 4:06"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompletionTimeText(c.minutes), c.text) << c.minutes;
}

TEST(OpenWorldLevelTable, TwentyPlayableRows) {
    const auto& rows = OpenWorldLevels();
    ASSERT_EQ(rows.size(), 20u);
    // insert().second is false for a text already in the set, so a repeated briefing or place
    // fails at the row that repeats it.
    std::set<std::string> briefings, places;
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const OpenWorldLevel& row = rows[std::size_t(i)];
        EXPECT_FALSE(row.hunt.goals.empty());
        EXPECT_TRUE(briefings.insert(row.hunt.briefing).second) << "briefings differ";
        EXPECT_TRUE(places.insert(row.place).second) << "places differ";
        EXPECT_FALSE(row.place.empty());
        // Every goal has enough target animals of its species to meet it.
        for (const auto& goal : row.hunt.goals) {
            // Herds that are not targets do not count: three target gazelles beside four others of
            // the kind meet a goal of 3 but not of 4.
            int targets = 0;
            for (const auto& herd : row.hunt.herds)
                if (herd.species == goal.species && herd.target) targets += herd.count;
            EXPECT_GE(targets, goal.kills);
        }
        for (const auto& herd : row.hunt.herds) {
            // The limit applies to the herd's centre and leaves 20 m to the edge of the clear
            // square for the animals around it.
            EXPECT_LE(std::abs(herd.x), content::environment::kClearHalfSize - 20);
            EXPECT_LE(std::abs(herd.z), content::environment::kClearHalfSize - 20);
        }
    }
}

TEST(OpenWorldLevelTable, TheDescriptionsTellTheClock) {
    const auto& rows = OpenWorldLevels();
    // Row 3 is level 4, row 4 is level 5 and row 19 is the last level.
    EXPECT_EQ(rows[0].completionTime, "No time limit");
    EXPECT_EQ(rows[3].completionTime, "Finish within 4 minutes");
    EXPECT_EQ(rows[4].completionTime, "Finish within 3 minutes");
    EXPECT_EQ(rows[19].completionTime, "Finish within 6 minutes");
}

TEST(OpenWorldLevelTable, CheckpointsStandApartOnTheOpenGround) {
    const auto& rows = OpenWorldLevels();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("checkpoint " + std::to_string(i + 1));
        const float x = rows[i].checkpointX, z = rows[i].checkpointZ;
        // Not on the hunter's arrival spot, and inside the square free of obstacles.
        EXPECT_GE(std::hypot(x, z), 40.0f);
        // The clear ground is a square, so the larger of the two coordinates is what counts, not
        // the distance from the middle.
        EXPECT_LE(std::max(std::abs(x), std::abs(z)), content::environment::kClearHalfSize - 10);
        // Starting at i + 1 compares each pair once and never a checkpoint with itself.
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            EXPECT_GE(std::hypot(x - rows[j].checkpointX, z - rows[j].checkpointZ), 15.0f)
                << "checkpoint " << j + 1 << " too close";
    }
    // The first stands straight ahead of the arriving hunter.
    EXPECT_NEAR(rows[0].checkpointX, 0.0f, 1e-3f);
    EXPECT_NEAR(rows[0].checkpointZ, 60.0f, 1e-3f);
}

/// Seconds of game time a scripted hunter gets for any level (the longest clock is 6 min).
constexpr double kHuntLimit = 480;

// The open-world scene started straight in numbered level `number` with the levels
// before it cleared, as the menu's list leaves things.
class OpenWorldLevelPlay : public TestWorld, public ::testing::WithParamInterface<int> {
protected:
    // Keys are written after boot and before start(), so the scene finds them when it is built.
    // The two level keys count differently: for level 5 the cleared index is 4 and the current
    // level is 5. mc is valid once the first frame has run.
    void load(int number) {
        boot(content::buildList());
        SaveStore::WriteInt(keys::ModeSelected, 3);
        SaveStore::WriteInt(keys::glumode_Level_Index, number - 1);
        SaveStore::WriteInt(keys::Glu_Mode_CurrentLevel, number);
        content::openworld::NextOpenWorldPart = content::openworld::OpenWorldPart::Level;
        app().start("OpenWorldLevel");
        frames(1);
        mc = MasterController::Instance->get();
        ASSERT_NE(mc, nullptr);
    }
    // Ends at once when the level is failed or the hunter is down, instead of using up the limit
    // of 480 s, which is about 28800 frames. Completion is tested first, and once more after the
    // loop, because the last frame may be the one that completes the level.
    bool hunt(ScriptedHunter& hunter, double limit) {
        for (double t = 0; t < limit; t += 1.0 / 60) {
            if (mc->LevelComplete_Panel->activeSelf()) return true;
            if (mc->LevelFailed_Panel->activeSelf() || mc->wasted_Panel->activeSelf()) return false;
            hunter.step();
            frames(1);
        }
        return mc->LevelComplete_Panel->activeSelf();
    }
    MasterController* mc = nullptr;
};

TEST_P(OpenWorldLevelPlay, ShowsItsRowAndIsCompletedByAHunter) {
    const int number = GetParam();
    const OpenWorldLevel& row = OpenWorldLevels()[std::size_t(number - 1)];
    load(number);
    advance(10.5);
    auto* manager = mc->gameObject().getComponent<Openworld_LevelManager>();
    ASSERT_TRUE(manager->CurrentLevel);
    EXPECT_EQ(manager->CurrentLevel->name(), "Level " + std::to_string(number));
    EXPECT_TRUE(mc->gameStarted);
    EXPECT_EQ(mc->LevelDescription_TextBox->text(), row.hunt.briefing);
    EXPECT_EQ(mc->ButtonsWithJoyStick->activeSelf(), row.hunt.walking);

    // Both maps are keyed by the animal's name, so two herds of one species add up, and a stray
    // animal the row does not list makes the maps differ.
    std::map<std::string, int> want, got;
    for (const auto& h : row.hunt.herds)
        want[content::animals::StatsOf(h.species).animalName] += h.count;
    for (AnimalAIScript* ai : FindObjectsOfType<AnimalAIScript>())
        ++got[ai->Animal_Name];
    EXPECT_EQ(got, want);
    LevelTargetManager* mission = LevelTargetManager::instance->get();
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->IsTimedLevel, row.hunt.minutes > 0);

    ScriptedHunter hunter;
    // The hunter is created by the test and passed in, so the message can still tell how many
    // shots were fired.
    ASSERT_TRUE(hunt(hunter, kHuntLimit))
        << "open-world level " << number << " not completed after " << hunter.shots << " shots";
    // load() stored number - 1; completing the level must raise it by one, which is how the next
    // level opens.
    EXPECT_EQ(SaveStore::ReadInt(keys::glumode_Level_Index), number);
    EXPECT_FALSE(mc->PlayerIsDead);
}

// The release run plays all twenty (about a second each). A level plays some ten times
// slower under the sanitizers, so that run keeps the first, the first chargers and the
// last, busiest one.
#if defined(__SANITIZE_ADDRESS__)
const auto kPlayedLevels = ::testing::Values(1, 11, 20);
#else
// The end of Range is exclusive, so the levels are 1 to 20.
const auto kPlayedLevels = ::testing::Range(1, 21);
#endif

INSTANTIATE_TEST_SUITE_P(AllLevels, OpenWorldLevelPlay, kPlayedLevels,
                         [](const ::testing::TestParamInfo<int>& param) {
                             // Names the cases Level1, Level2 and so on. Test names must be unique
                             // and made of letters, digits and underscores.
                             return "Level" + std::to_string(param.param);
                         });

}  // namespace
}  // namespace wh::test
