/*
 * Checks the save written on first launch and the rules by which cleared levels advance the saved
 * progress. The launch test compares the full save with a list and then launches again. The rules
 * test works through one save, where the selected mode stays in force from one step to the next.
 */
#include "game/progress/Progress.h"

#include "game/progress/SaveKeys.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

struct MemoryCase {
    int memoryMB;
    int graphics;
};

class FirstLaunch : public TestWorld, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(FirstLaunch, WritesExactlyTheFirstLaunchValues) {
    boot();
    ASSERT_TRUE(progress::RunFirstLaunchIfNeeded(10, 50, GetParam().memoryMB));
    auto entries = app().saves().entries();
    // Listed in key order, since the vectors are compared element by element; an extra or missing
    // key fails as well. The 10 and 50 arrive as the transport and carrier level totals.
    std::vector<std::pair<std::string, int>> expected = {
        {"Carrier_Total_Levels", 50},       {"Cash", 1000},   {"CurrentGun_Purchased_0", 1},
        {"DinoTransport_Total_Levels", 10}, {"FirstTime", 1}, {"Graphics", GetParam().graphics},
        {"PlayerChangeQualitySettings", 0}, {"Vehicle 0", 1}};
    EXPECT_EQ(entries, expected);

    // Counting writes also catches a rewrite of the same value, which comparing entries would
    // miss.
    auto writes = app().saves().writeCount();
    EXPECT_FALSE(progress::RunFirstLaunchIfNeeded(10, 50, GetParam().memoryMB));
    EXPECT_EQ(app().saves().writeCount(), writes) << "a second start writes nothing";
}

// The pairs 1535/1536 and 3071/3072 stand on either side of a change of preset.
INSTANTIATE_TEST_SUITE_P(Memories, FirstLaunch,
                         ::testing::Values(MemoryCase{512, 1}, MemoryCase{1000, 0},
                                           MemoryCase{1535, 0}, MemoryCase{1536, 1},
                                           MemoryCase{2048, 1}, MemoryCase{2500, 1},
                                           MemoryCase{3071, 1}, MemoryCase{3072, 2}));

// The separator differs by family: a space, an underscore or none. A changed spelling would no
// longer find values already saved.
TEST(ProgressKeys, FamiliesAreExact) {
    EXPECT_EQ(keys::Vehicle(0), "Vehicle 0");
    EXPECT_EQ(keys::CurrentGun_Purchased(12), "CurrentGun_Purchased_12");
    EXPECT_EQ(keys::all_guns_rewardedvideo(3), "all_guns_rewardedvideo3");
}

class ProgressRules : public TestWorld {};

TEST_F(ProgressRules, ReplayingAClearedLevelGainsNothing) {
    boot();
    SaveStore::WriteInt(keys::ModeSelected, 1);
    SaveStore::WriteInt(keys::Carrier_Level_Index, 5);
    progress::HuntingLevelCompleted(3);
    EXPECT_EQ(SaveStore::ReadInt(keys::Carrier_Level_Index), 5);
    progress::HuntingLevelCompleted(6);
    EXPECT_EQ(SaveStore::ReadInt(keys::Carrier_Level_Index), 6);

    // Transport levels count from 0: level 0 raises the count to 1, and its replay leaves it
    // there.
    progress::TransportLevelCompleted(0);
    progress::TransportLevelCompleted(0);
    EXPECT_EQ(SaveStore::ReadInt(keys::LevelsClearedDino), 1);
    progress::TransportLevelCompleted(1);
    EXPECT_EQ(SaveStore::ReadInt(keys::LevelsClearedDino), 2);

    progress::OpenWorldLevelCompleted(1);
    EXPECT_EQ(SaveStore::ReadInt(keys::glumode_Level_Index), 0) << "counts only in open-world mode";
    SaveStore::WriteInt(keys::ModeSelected, 3);
    progress::OpenWorldLevelCompleted(1);
    EXPECT_EQ(SaveStore::ReadInt(keys::glumode_Level_Index), 1);
}

}  // namespace
}  // namespace wh::test
