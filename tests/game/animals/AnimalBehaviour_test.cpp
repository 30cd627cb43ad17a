/*
 * Pins the default values of a newly added AnimalBehaviour, read back without running a frame, so
 * they must come from the component itself and not from any start-up work.
 */
#include "game/animals/AnimalBehaviour.h"

#include "game/animals/AnimalsFixture.h"

namespace wh::test {
namespace {

class SpawnRecord : public AnimalsFixture {};

// Spawners copy these onto every animal, so an untouched point must give a calm animal.
TEST_F(SpawnRecord, UntouchedPointGivesACalmAnimal) {
    GameObject& point = CreateObject("SpawnPoint");
    const AnimalBehaviour& b = point.addComponent<AnimalBehaviour>();
    EXPECT_FALSE(b.thisIsAccopied);
    EXPECT_FALSE(b.AggressiveAnimal);
    EXPECT_TRUE(b.targetTags.empty());
    EXPECT_FALSE(b.Rush);
    EXPECT_EQ(b.DetectDistance, 30);
    EXPECT_EQ(b.TargetLayer, 0u);
    EXPECT_FALSE(b.standStillAndIdle);
    EXPECT_FALSE(b.UseWaypointSystem);
    EXPECT_FALSE(b.FollowWaypointSystem);
    EXPECT_FALSE(b.RunAwayWithWaypoint);
    EXPECT_FALSE(b.LeaveEveryThingAndAttack);
    // The one flag expected to be on, so clearing the whole record to zero would not give the same
    // defaults.
    EXPECT_TRUE(b.DonotAttackAnyone);
    EXPECT_FALSE(b.EnableOutLine);
    EXPECT_FALSE(b.EatFood);
    EXPECT_FALSE(b.EnimalCanGoInReverse);
    EXPECT_EQ(b.Health, 50);
}

}  // namespace
}  // namespace wh::test
