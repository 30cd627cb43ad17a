/*
 * Exercises the sheet that holds one level's goals and rules and copies them into the mission and
 * the master controller. The copy happens at the moment the level object is switched on, so each
 * test fills the sheet on an inactive object and then activates it. Checks follow directly,
 * without a step in between. Goals and minutes out of range are clamped on the way and reported in
 * the log.
 */
#include "game/hunting/LevelSpawnValueManager.h"

#include <limits>

#include "game/hunting/HuntingFixture.h"

namespace wh::test {
namespace {

class MissionSheet : public HuntingFixture {
protected:
    LevelSpawnValueManager& sheet(GameObject*& level) {
        level = &CreateObject("Level7");
        // Switched off before the component is added; otherwise the sheet could be copied before
        // the test has filled it in.
        level->setActive(false);
        return level->addComponent<LevelSpawnValueManager>();
    }
};

TEST_F(MissionSheet, CopiesTheLevelIntoMissionAndController) {
    LevelTargetManager& m = mission();
    MasterController& c = controller();
    GameObject* level = nullptr;
    LevelSpawnValueManager& v = sheet(level);
    v.Target_Gazelle = true;
    v.goal_Gazelle = 3;
    v.Target_Tiger = true;
    v.goal_Tiger = 1;
    v.StrictHunting = true;
    v.OtherAnimal_ShootingPermission = true;
    v.limitOfOtherAnimalShooting = 2;
    v.IsTimerLevel = true;
    v.minutes = 2.5f;
    v.isPlayerMoveable = false;
    v.TimeToCallStartGame = 6;
    step();
    // The total is compared with its value before activation, because the sheet adds its goals (3
    // gazelles + 1 tiger = 4) to whatever is there.
    const int before = m.TotalTarget_ToAchive;
    level->setActive(true);
    EXPECT_EQ(v.LevelManager_.get(), &m);
    EXPECT_FLOAT_EQ(c.TimeToCallStartGame, 6.0f);
    EXPECT_TRUE(m.Target_Gazelle);
    EXPECT_EQ(m.goal_Gazelle, 3);
    EXPECT_EQ(m.goal_Tiger, 1);
    EXPECT_TRUE(m.StrictHunting);
    EXPECT_EQ(m.limitOfOtherAnimalShooting, 2);
    EXPECT_TRUE(m.IsTimedLevel);
    // 2.5 minutes times 60.
    EXPECT_FLOAT_EQ(m.seconds, 150.0f);
    EXPECT_FALSE(c.isPlayerMoveable);
    EXPECT_EQ(m.TotalTarget_ToAchive, before + 4);
    EXPECT_EQ(m.ListOfLevelObjetives.size(), 15u);
    // Switched on a second time, the goals are added again.
    level->setActive(false);
    level->setActive(true);
    EXPECT_EQ(m.TotalTarget_ToAchive, before + 8);
    EXPECT_EQ(log.count(LogLevel::Warning, "LevelSpawnValueManager"), 0);
}

TEST_F(MissionSheet, BadValuesAreClampedWithOneLineEach) {
    LevelTargetManager& m = mission();
    GameObject* level = nullptr;
    LevelSpawnValueManager& v = sheet(level);
    v.Target_Buffalo = true;
    v.goal_Buffalo = -5;
    v.Target_Hyena = true;
    v.goal_Hyena = 2000000000;
    v.IsTimerLevel = true;
    // NaN compares false with both ends of a range, so a check that only asks for "too low" or
    // "too high" would let it through.
    v.minutes = std::numeric_limits<float>::quiet_NaN();
    level->setActive(true);
    EXPECT_EQ(m.goal_Buffalo, 0);
    EXPECT_EQ(m.goal_Hyena, 10000);
    EXPECT_FLOAT_EQ(m.minutes, 0.0f);
    EXPECT_EQ(log.count(LogLevel::Warning, "goal_Buffalo -5 is outside 0..10000; using 0"), 1);
    EXPECT_EQ(log.count(LogLevel::Warning, "goal_Hyena 2000000000 is outside"), 1);
    EXPECT_EQ(log.count(LogLevel::Warning, "minutes nan is outside"), 1);
    // The buffalo gives two different lines: one for the clamping of -5 to 0, and this one for the
    // 0 that results.
    EXPECT_EQ(log.count(LogLevel::Warning, "goal_Buffalo is 0 for a species it asks for"), 1);
}

TEST_F(MissionSheet, TargetCountOfZeroIsReported) {
    mission();
    GameObject* level = nullptr;
    LevelSpawnValueManager& v = sheet(level);
    v.Target_Gazelle = true;
    v.goal_Gazelle = 0;
    level->setActive(true);
    EXPECT_EQ(log.count(LogLevel::Warning, "has a target count of 0"), 1);
    // One line in total. Here the whole sum is 0; in the test above the hyenas kept it above 0 and
    // the report named the single species.
    EXPECT_EQ(log.count(LogLevel::Warning, "LevelSpawnValueManager"), 1);
}

TEST_F(MissionSheet, NoObjectiveIsReported) {
    mission();
    GameObject* level = nullptr;
    sheet(level);
    level->setActive(true);
    EXPECT_EQ(log.count(LogLevel::Warning, "sets no objective"), 1);
}

TEST_F(MissionSheet, WithoutMissionNothingIsCopied) {
    MasterController& c = controller();
    GameObject* level = nullptr;
    LevelSpawnValueManager& v = sheet(level);
    // Both values differ from what the controller starts with, so its unchanged 10 s and movable
    // player show that the copy is skipped for the controller too, although it exists.
    v.isPlayerMoveable = false;
    v.TimeToCallStartGame = 3;
    level->setActive(true);
    EXPECT_FALSE(v.LevelManager_);
    EXPECT_TRUE(c.isPlayerMoveable);
    EXPECT_FLOAT_EQ(c.TimeToCallStartGame, 10.0f);
}

}  // namespace
}  // namespace wh::test
