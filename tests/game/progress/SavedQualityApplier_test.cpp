/*
 * Checks that the saved quality preset reaches the engine as soon as the component is added,
 * without waiting for a frame. A present key is read, clamped to 0..4, repaired if needed and
 * applied; an absent key leaves both the engine and the save alone. appliedPreset then holds the
 * index applied, or -1 when there was none.
 */
#include "game/progress/SavedQualityApplier.h"

#include <climits>

#include "game/progress/SaveKeys.h"
#include "platform/save_store.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class QualityAtBoot : public TestWorld {
protected:
    void SetUp() override {
        boot();
        frames(1);
    }
};

TEST_F(QualityAtBoot, TheSavedPresetReachesTheEngineWhenTheObjectIsCreated) {
    ASSERT_EQ(Device::qualityLevel(), 2) << "the engine's own default";
    SaveStore::WriteInt(keys::Graphics, 4);
    auto& applier = CreateObject("SavedQuality").addComponent<SavedQualityApplier>();
    EXPECT_EQ(Device::qualityLevel(), 4) << "before any frame is drawn";
    EXPECT_EQ(applier.appliedPreset, 4);
    SaveStore::WriteInt(keys::Graphics, 0);
    // Apply() reads the save again, so a preset changed later takes effect without a new object.
    applier.Apply();
    EXPECT_EQ(Device::qualityLevel(), 0);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST_F(QualityAtBoot, AFirstLaunchKeepsTheEnginesDefault) {
    // 3 is neither the default 2 nor the lowest preset 0, so applying either by mistake would
    // show.
    Device::setQualityLevel(3);
    auto& applier = CreateObject("SavedQuality").addComponent<SavedQualityApplier>();
    EXPECT_EQ(Device::qualityLevel(), 3) << "an absent key is not the lowest preset";
    EXPECT_EQ(applier.appliedPreset, -1);
    EXPECT_FALSE(SaveStore::HasKey(keys::Graphics)) << "nothing is written for the menu's set-up";
}

TEST_F(QualityAtBoot, ADamagedPresetTakesTheNearestAndIsRepaired) {
    struct Case {
        int saved, applied;
    };
    for (Case c : {Case{-1, 0}, Case{INT_MIN, 0}, Case{5, 4}, Case{INT_MAX, 4}}) {
        SCOPED_TRACE(c.saved);
        log.clear();
        // Starts each case from 2, which no case expects, so a level left by the previous case
        // cannot pass.
        Device::setQualityLevel(2);
        SaveStore::WriteInt(keys::Graphics, c.saved);
        auto& applier = CreateObject("SavedQuality").addComponent<SavedQualityApplier>();
        EXPECT_EQ(Device::qualityLevel(), c.applied);
        EXPECT_EQ(applier.appliedPreset, c.applied);
        EXPECT_EQ(SaveStore::ReadInt(keys::Graphics), c.applied);
        EXPECT_EQ(log.count(LogLevel::Warning, "SavedQuality"), 1);
    }
}

}  // namespace
}  // namespace wh::test
