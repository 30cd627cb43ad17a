/*
 * Checks that saved counters saturate instead of overflowing and that a saved number outside its
 * range is clamped on reading. StepClamped is tried directly, and the level-completion functions
 * are run on counts at the edges of int. ReadSavedInRange returns the clamped value but leaves the
 * save as it was, unlike the reading of the quality preset, which repairs it.
 */
#include "game/progress/SavedCounter.h"

#include <climits>

#include "game/progress/Progress.h"
#include "game/progress/SaveKeys.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

TEST(SavedCounter, StepStaysInsideItsRange) {
    struct Case {
        int value, delta, lo, hi, expected;
    };
    // The sum must not be formed in plain int: INT_MAX + INT_MAX would overflow before the clamp,
    // which is undefined behaviour. A value that starts outside the range is pulled in too, so
    // INT_MIN + 1 in 0..INT_MAX gives 0.
    const Case cases[] = {
        {4, 1, INT_MIN, INT_MAX, 5},
        {INT_MAX - 1, 1, INT_MIN, INT_MAX, INT_MAX},
        {INT_MAX, 1, INT_MIN, INT_MAX, INT_MAX},
        {INT_MIN, -1, INT_MIN, INT_MAX, INT_MIN},
        {INT_MIN, 1, INT_MIN, INT_MAX, INT_MIN + 1},
        {INT_MAX, INT_MAX, INT_MIN, INT_MAX, INT_MAX},
        {-1, 1, 0, INT_MAX, 0},
        {INT_MIN, 1, 0, INT_MAX, 0},
        {9, 1, 0, 9, 9},
        {8, 1, 0, 9, 9},
        {3, -5, 0, 9, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(progress::StepClamped(c.value, c.delta, c.lo, c.hi), c.expected)
            << c.value << " + " << c.delta << " in " << c.lo << ".." << c.hi;
}

class SavedRange : public TestWorld {};

TEST_F(SavedRange, ValueOutsideIsUsedClampedWithOneWarningAndTheSaveKept) {
    boot();
    struct Case {
        int saved, expected, warnings;
    };
    // 1 and 10 are the ends of the range and read silently; 0 and 11 are just outside.
    for (const Case c : {Case{0, 1, 1}, Case{1, 1, 0}, Case{10, 10, 0}, Case{11, 10, 1},
                         Case{INT_MAX, 10, 1}, Case{INT_MIN, 1, 1}, Case{-1, 1, 1}}) {
        SaveStore::WriteInt(keys::DinoTransport_Total_Levels, c.saved);
        // Cleared per case, so the counts below belong to this one read.
        log.clear();
        EXPECT_EQ(progress::ReadSavedInRange(keys::DinoTransport_Total_Levels, 1, 10, "Caller"),
                  c.expected)
            << c.saved;
        EXPECT_EQ(log.count(LogLevel::Warning, "\"DinoTransport_Total_Levels\""), c.warnings)
            << c.saved;
        EXPECT_EQ(log.count(LogLevel::Warning, "Caller"), c.warnings) << c.saved;
        EXPECT_EQ(SaveStore::ReadInt(keys::DinoTransport_Total_Levels), c.saved)
            << "the save itself is left for its owner to repair";
    }
}

TEST_F(SavedRange, CompletingATransportLevelAtTheTopOfTheRangeNeverWraps) {
    boot();
    SaveStore::WriteInt(keys::LevelsClearedDino, INT_MAX);
    progress::TransportLevelCompleted(INT_MAX);
    EXPECT_EQ(SaveStore::ReadInt(keys::LevelsClearedDino), INT_MAX);
    SaveStore::WriteInt(keys::LevelsClearedDino, INT_MAX - 1);
    progress::TransportLevelCompleted(INT_MAX);
    EXPECT_EQ(SaveStore::ReadInt(keys::LevelsClearedDino), INT_MAX);
    // The count grows by one and does not jump to the completed level: INT_MIN becomes INT_MIN +
    // 1, not 1.
    SaveStore::WriteInt(keys::LevelsClearedDino, INT_MIN);
    progress::TransportLevelCompleted(0);
    EXPECT_EQ(SaveStore::ReadInt(keys::LevelsClearedDino), INT_MIN + 1);
}

TEST_F(SavedRange, CompletingHuntingAndOpenWorldLevelsAtTheTopNeverWraps) {
    boot();
    SaveStore::WriteInt(keys::ModeSelected, 1);
    SaveStore::WriteInt(keys::Carrier_Level_Index, INT_MAX);
    progress::HuntingLevelCompleted(INT_MAX);
    EXPECT_EQ(SaveStore::ReadInt(keys::Carrier_Level_Index), INT_MAX);
    // Open-world levels count in mode 3; without this change the check below would pass without
    // the counter being tried.
    SaveStore::WriteInt(keys::ModeSelected, 3);
    SaveStore::WriteInt(keys::glumode_Level_Index, INT_MAX);
    progress::OpenWorldLevelCompleted(INT_MAX);
    EXPECT_EQ(SaveStore::ReadInt(keys::glumode_Level_Index), INT_MAX);
}

}  // namespace
}  // namespace wh::test
