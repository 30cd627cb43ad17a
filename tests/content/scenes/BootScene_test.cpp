/*
 * Starts the real boot scene over a prepared save and checks what a player meets there: the saved
 * quality, the strapline typed out letter by letter, and the visible pointer. startBoot() writes
 * the keys after boot() but before the app starts, so the scene already finds them while it is
 * being built.
 */
#include "content/scenes/BootScene.h"

#include "content/BuildList.h"
#include "game/presentation/MouseVisibility.h"
#include "game/presentation/SplitText.h"
#include "game/progress/SaveKeys.h"
#include "game/progress/SavedQualityApplier.h"
#include "platform/save_store.h"
#include "platform/ui.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class BootSceneTouches : public TestWorld {
protected:
    // The real build list, started in the boot scene over a save holding keys.
    void startBoot(std::vector<std::pair<const char*, int>> keys = {}) {
        boot(content::buildList());
        for (auto [k, v] : keys)
            SaveStore::WriteInt(k, v);
        // Hidden on purpose, so that a visible pointer later proves the scene turned it on.
        app().device().cursorVisible = false;
        app().start();
    }
    std::string subtitle() {
        GameObject* o = Find("Canvas/Subtitle");
        return o ? o->getComponent<Text>()->text() : "<missing>";
    }
};

TEST_F(BootSceneTouches, TheSavedQualityIsTheEnginesFromTheFirstFrame) {
    // Both presets differ from 2, the level a first launch shows, so neither can pass by default.
    for (int preset : {0, 4}) {
        SCOPED_TRACE(preset);
        startBoot({{keys::Graphics, preset}});
        EXPECT_EQ(Device::qualityLevel(), preset) << "applied while the scene is built";
        frames(1);
        EXPECT_EQ(Device::qualityLevel(), preset);
        // Ends this pass by hand so that the next preset boots afresh.
        TearDown();
    }
}

TEST_F(BootSceneTouches, AFirstLaunchLeavesTheDefaultQualityToTheMenusSetUp) {
    startBoot();
    frames(1);
    EXPECT_EQ(Device::qualityLevel(), 2);
    auto* applier = FindObjectOfType<SavedQualityApplier>();
    ASSERT_NE(applier, nullptr);
    EXPECT_EQ(applier->appliedPreset, -1);
}

TEST_F(BootSceneTouches, TheStraplineSpellsItselfOutOneLetterAFrame) {
    startBoot();
    ASSERT_NE(Find("Canvas/Subtitle")->getComponent<SplitText>(), nullptr);
    frames(1);
    EXPECT_EQ(subtitle(), "H");
    frames(1);
    EXPECT_EQ(subtitle(), "Ha");
    frames(3);
    EXPECT_EQ(subtitle(), "Haul.");
    // Sixteen frames have now run, and the full line has 17 characters, so just the last full stop
    // is lacking.
    frames(11);
    EXPECT_EQ(subtitle(), "Haul. Hunt. Roam") << "one letter short on the 16th frame";
    frames(1);
    EXPECT_EQ(subtitle(), "Haul. Hunt. Roam.");
    frames(5);
    EXPECT_EQ(subtitle(), "Haul. Hunt. Roam.");
}

TEST_F(BootSceneTouches, ThePointerIsShownAgainOnTheWayBackToTheMenu) {
    startBoot();
    EXPECT_NE(Find("BootLoader")->getComponent<MouseVisibility>(), nullptr);
    frames(1);
    EXPECT_TRUE(Device::cursorVisible());
}

}  // namespace
}  // namespace wh::test
