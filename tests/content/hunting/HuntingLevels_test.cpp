#include "content/hunting/HuntingLevels.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "content/BuildList.h"
#include "content/animals/HuntingSpecies.h"
#include "content/hunting/HuntingScene.h"
#include "game/animals/AnimalAIScript.h"
#include "game/hunting/Hit_Head.h"
#include "game/hunting/LevelManagerSpawnerOrganized.h"
#include "game/hunting/LevelTargetManager.h"
#include "game/hunting/MasterController.h"
#include "game/hunting/SpawnLevelManager.h"
#include "game/menu/MainMenuControllerScript.h"
#include "game/progress/SaveKeys.h"
#include "platform/physics.h"
#include "platform/rifle_kit.h"
#include "platform/save_store.h"
#include "support/ScriptedHunter.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

using content::hunting::HuntingLevel;
using content::hunting::HuntingLevels;
using content::hunting::Mood;
using content::hunting::Species;

/// Seconds of game time a scripted hunter gets for any level (the longest clock is 8 min).
constexpr double kHuntLimit = 600;

// The real hunting scene, started straight in level `number` with levels before it
// cleared, as the menu would leave things.
class HuntingLevelPlay : public TestWorld, public ::testing::WithParamInterface<int> {
protected:
    void load(int number) {
        boot(content::buildList());
        SaveStore::WriteInt(keys::ModeSelected, 1);
        SaveStore::WriteInt(keys::Carrier_Level_Index, number - 1);
        SaveStore::WriteInt(keys::Carrier_Total_Levels, 50);
        app().start("Level_Vistarig");
        MainMenuControllerScript::Carrier_LevelIndex = number;
        frames(1);
        mc = MasterController::Instance->get();
        ASSERT_NE(mc, nullptr);
    }
    // Plays until a result panel shows; true when it is the complete panel.
    bool hunt(ScriptedHunter& hunter, double limit) {
        for (double t = 0; t < limit; t += 1.0 / 60) {
            if (mc->LevelComplete_Panel->activeSelf()) return true;
            if (mc->LevelFailed_Panel->activeSelf() || mc->wasted_Panel->activeSelf()) return false;
            hunter.step();
            frames(1);
        }
        return mc->LevelComplete_Panel->activeSelf();
    }
    std::string state() const {
        std::string out;
        LevelTargetManager* m = LevelTargetManager::instance->get();
        if (m)
            out += "kills " + std::to_string(m->TotalTarget_Kills) + ", left " +
                   std::to_string(m->TotalTarget_ToAchive) + ", other tally " +
                   std::to_string(m->OtherAnimalKilled) + ", countdown " +
                   std::to_string(m->seconds);
        out += ", hunter dead " + std::string(mc->PlayerIsDead ? "yes" : "no");
        return out;
    }
    MasterController* mc = nullptr;
};

TEST(HuntingLevelTable, FiftyPlayableRows) {
    const auto& rows = HuntingLevels();
    ASSERT_EQ(rows.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        const HuntingLevel& row = rows[std::size_t(i)];
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_FALSE(row.briefing.empty());
        ASSERT_FALSE(row.herds.empty());
        ASSERT_FALSE(row.goals.empty());
        std::map<Species, int> spawned;
        for (const auto& h : row.herds) {
            EXPECT_GE(h.count, 1);
            // Inside the environment's clear square, where nothing blocks a shot: rows of
            // up to 8 across the line of sight, further rows behind.
            const float across = float(std::min(h.count, 8) - 1) * 0.5f * h.spread;
            const float behind = float((h.count - 1) / 8) * h.spread;
            EXPECT_LE(std::hypot(std::abs(h.x) + across, std::abs(h.z) + behind), 170.0f * 1.41f);
            EXPECT_LE(std::abs(h.x) + across + behind, 170.0f);
            EXPECT_LE(std::abs(h.z) + across + behind, 170.0f);
            if (h.target) spawned[h.species] += h.count;
        }
        for (const auto& g : row.goals) {
            EXPECT_GE(g.kills, 1);
            EXPECT_GE(spawned[g.species], g.kills) << "a goal needs that many target animals";
        }
        EXPECT_GE(row.minutes, 0.0f);
    }
}

// The curve: the first levels are a few grazing prey, the last ones dinosaurs, and the
// clocks, predators, walking and dinosaurs arrive in that order.
TEST(HuntingLevelTable, DifficultyRises) {
    const auto& rows = HuntingLevels();
    auto isDino = [](Species s) {
        return s == Species::Velociraptor || s == Species::Triceratops ||
               s == Species::Tyrannosaurus || s == Species::VelociraptorSV;
    };
    for (int i = 0; i < 5; ++i) {
        for (const auto& h : rows[std::size_t(i)].herds) {
            EXPECT_LE(h.count, 5) << "level " << i + 1;
            EXPECT_TRUE(h.mood == Mood::Graze || h.mood == Mood::Roam) << "level " << i + 1;
        }
        EXPECT_EQ(rows[std::size_t(i)].minutes, 0.0f);
    }
    int firstCharge = 0, firstTimed = 0, firstDino = 0, firstWalk = 0;
    for (int i = 49; i >= 0; --i) {
        const HuntingLevel& row = rows[std::size_t(i)];
        if (row.minutes > 0) firstTimed = i + 1;
        if (row.walking) firstWalk = i + 1;
        for (const auto& h : row.herds) {
            if (h.mood == Mood::Charge) firstCharge = i + 1;
            if (isDino(h.species)) firstDino = i + 1;
        }
    }
    EXPECT_EQ(firstTimed, 8);
    EXPECT_EQ(firstWalk, 10);
    EXPECT_EQ(firstCharge, 12);
    EXPECT_EQ(firstDino, 31);
    for (int i = 30; i < 50; ++i) {
        bool dino = false;
        for (const auto& h : rows[std::size_t(i)].herds)
            dino = dino || isDino(h.species);
        EXPECT_TRUE(dino) << "level " << i + 1;
    }
}

TEST_P(HuntingLevelPlay, SpawnsItsRowAndIsCompletedByAHunter) {
    const int number = GetParam();
    const HuntingLevel& row = HuntingLevels()[std::size_t(number - 1)];
    load(number);

    // The level object shows 1 s after the scene and spawns one animal per 0.25 s per
    // herd; by the start of play every animal stands.
    advance(10.5);
    auto* chooser = mc->gameObject().getComponent<SpawnLevelManager>();
    ASSERT_TRUE(chooser->CurrentLevel);
    EXPECT_EQ(chooser->CurrentLevel->name(), "Level " + std::to_string(number));
    EXPECT_TRUE(mc->gameStarted);
    EXPECT_EQ(mc->LevelDescription_TextBox->text(), row.briefing);
    EXPECT_EQ(mc->ButtonsWithJoyStick->activeSelf(), row.walking);
    EXPECT_EQ(mc->ButtonsWithOutJoyStick->activeSelf(), !row.walking);

    std::map<std::string, int> want, got, wantTargets, gotTargets, wantChargers, gotChargers;
    for (const auto& h : row.herds) {
        const std::string name = content::animals::StatsOf(h.species).animalName;
        want[name] += h.count;
        if (h.target) wantTargets[name] += h.count;
        if (h.mood == Mood::Charge) wantChargers[name] += h.count;
    }
    for (AnimalAIScript* ai : FindObjectsOfType<AnimalAIScript>()) {
        ++got[ai->Animal_Name];
        if (ai->IsTarget) ++gotTargets[ai->Animal_Name];
        if (ai->LeaveEveryThingAndAttack) ++gotChargers[ai->Animal_Name];
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(gotTargets, wantTargets);
    EXPECT_EQ(gotChargers, wantChargers);

    LevelTargetManager* mission = LevelTargetManager::instance->get();
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->TotalTarget_ToAchive, content::hunting::TotalGoalKills(row));
    EXPECT_EQ(mission->IsTimedLevel, row.minutes > 0);
    EXPECT_EQ(mission->StrictHunting, row.strict);
    EXPECT_EQ(mission->OtherAnimal_ShootingPermission, row.otherLimit >= 0);
    for (const auto& g : row.goals)
        EXPECT_TRUE(mission->ListOfLevelObjetives[std::size_t(g.species)]);

    ScriptedHunter hunter;
    const bool won = hunt(hunter, kHuntLimit);
    ASSERT_TRUE(won) << "level " << number << " not completed after " << hunter.shots
                     << " shots: " << state();
    EXPECT_EQ(SaveStore::ReadInt(keys::Carrier_Level_Index), number);
    EXPECT_FALSE(mc->PlayerIsDead);
}

// The release run plays all fifty. Under the sanitizers a level plays about ten times
// slower, so that run keeps one level of each kind the curve adds: the first, the first
// clock, the first walk, the first chargers, the first dinosaurs, and the last, busiest ones.
#if defined(__SANITIZE_ADDRESS__)
const auto kPlayedLevels = ::testing::Values(1, 8, 10, 12, 20, 31, 40, 50);
#else
const auto kPlayedLevels = ::testing::Range(1, 51);
#endif

INSTANTIATE_TEST_SUITE_P(AllLevels, HuntingLevelPlay, kPlayedLevels,
                         [](const ::testing::TestParamInfo<int>& param) {
                             return "Level" + std::to_string(param.param);
                         });

}  // namespace
}  // namespace wh::test
