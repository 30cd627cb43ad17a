/*
 * Checks preset labels, index stepping and the repair of a saved preset. Indices run from 0 to 4,
 * and one outside is clamped before it is labelled or stepped. Reading a saved index goes further:
 * it writes the clamped value back and logs a warning, so the next read finds a good value.
 */
#include "game/progress/QualityPresets.h"

#include "game/progress/SaveKeys.h"
#include "platform/save_store.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

TEST(QualityPresets, LabelsInOrder) {
    // The leading space is part of the label, so the comparison must keep it.
    EXPECT_EQ(progress::QualityLabel(0), " LOW");
    EXPECT_EQ(progress::QualityLabel(1), "MEDIUM");
    EXPECT_EQ(progress::QualityLabel(2), "HIGH");
    EXPECT_EQ(progress::QualityLabel(3), "ULTRA");
    EXPECT_EQ(progress::QualityLabel(4), "FANTASTIC");
}

struct StepCase {
    int index;
    int clamped;
    int next;
    int previous;
};

// An outside index is clamped first and then stepped: 5 becomes 4, whose next is 0 and whose
// previous is 3.
TEST(QualityPresets, ClampAndStepWrap) {
    const StepCase cases[] = {
        {0, 0, 1, 4},
        {1, 1, 2, 0},
        {3, 3, 4, 2},
        {4, 4, 0, 3},
        {-1, 0, 1, 4},
        {5, 4, 0, 3},
        {-2147483647 - 1, 0, 1, 4},
        {2147483647, 4, 0, 3},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(progress::ClampQualityIndex(c.index), c.clamped);
        EXPECT_EQ(progress::NextQualityIndex(c.index), c.next);
        EXPECT_EQ(progress::PreviousQualityIndex(c.index), c.previous);
    }
    EXPECT_EQ(progress::QualityLabel(-7), " LOW");
    EXPECT_EQ(progress::QualityLabel(99), "FANTASTIC");
}

class SavedQuality : public TestWorld {};

TEST_F(SavedQuality, DamagedValueIsRepairedAndLoggedOnce) {
    boot();
    SaveStore::WriteInt(keys::Graphics, 9);
    EXPECT_EQ(progress::ReadSavedQualityIndex("Menu/Canvas"), 4);
    EXPECT_EQ(SaveStore::ReadInt(keys::Graphics), 4);
    EXPECT_EQ(log.count(LogLevel::Warning, "Menu/Canvas"), 1);

    EXPECT_EQ(progress::ReadSavedQualityIndex("Menu/Canvas"), 4);
    EXPECT_EQ(log.count(LogLevel::Warning, "Menu/Canvas"), 1) << "the repaired value reads clean";
}

TEST_F(SavedQuality, GoodValueIsKeptSilently) {
    boot();
    SaveStore::WriteInt(keys::Graphics, 2);
    EXPECT_EQ(progress::ReadSavedQualityIndex("Level"), 2);
    SaveStore::WriteInt(keys::Graphics, -3);
    EXPECT_EQ(progress::ReadSavedQualityIndex("Level"), 0);
    EXPECT_EQ(SaveStore::ReadInt(keys::Graphics), 0);
    // The one warning belongs to -3; reading 2 logged nothing.
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace wh::test
