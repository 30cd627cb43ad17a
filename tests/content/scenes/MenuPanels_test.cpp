// The menu's panels where the player sees them: the title fading in letter by letter,
// and the corner elements pinned to the window's corners, the cash clear of the banner.
#include "content/BuildList.h"
#include "game/menu/MainMenuControllerScript.h"
#include "game/presentation/LetterLimiter.h"
#include "game/presentation/TextFader.h"
#include "game/progress/SaveKeys.h"
#include "platform/save_store.h"
#include "platform/ui.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class MenuPanelTouches : public TestWorld {
protected:
    void SetUp() override {
        boot(content::buildList());
        app().start("MainMenu");
    }
    RectTransform& rect(const std::string& path) {
        GameObject* o = FindIncludingInactive(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->getComponent<RectTransform>();
    }
};

TEST_F(MenuPanelTouches, TheTitleFadesInLetterByLetterThenDrawsWhole) {
    GameObject* title = Find("Canvas/MainMenuPanel/Title");
    ASSERT_NE(title, nullptr);
    auto* fader = title->getComponent<TextFader>();
    ASSERT_NE(fader, nullptr);
    EXPECT_FLOAT_EQ(fader->CharFadeDuration, 0.12f);
    frames(4);
    auto* limiter = title->getComponent<LetterLimiter>();
    ASSERT_NE(limiter, nullptr);
    EXPECT_TRUE(limiter->enabled());
    EXPECT_EQ(limiter->NumberOfLetters, 1) << "only the W, fading";
    // "WILDHAUL": each of the first seven letters takes 8 frames of 1/60 s (0.133 s,
    // the first frame past 0.12 s); reaching the last letter draws the title whole.
    frames(55 - 4);
    EXPECT_TRUE(fader->enabled());
    EXPECT_EQ(limiter->NumberOfLetters, 7);
    frames(1);
    EXPECT_FALSE(fader->enabled());
    EXPECT_FALSE(limiter->enabled()) << "the whole title is drawn";
    EXPECT_EQ(title->getComponent<Text>()->text(), "WILDHAUL");
}

TEST_F(MenuPanelTouches, CornerElementsFollowTheCornersOfAWideWindow) {
    frames(2);
    struct Corner {
        const char* path;
        Vec2 anchor;
    };
    for (Corner c :
         {Corner{"Canvas/MainMenuPanel/Exit", {0, 1}},
          Corner{"Canvas/MainMenuPanel/CashCaption", {0, 1}},
          Corner{"Canvas/MainMenuPanel/Cash", {0, 1}},
          Corner{"Canvas/MainMenuPanel/Settings", {0, 0}},
          Corner{"Canvas/ModesSelectionPanel/Cash", {0, 1}},
          Corner{"Canvas/ModesSelectionPanel/Back", {0, 0}},
          Corner{"Canvas/GunSelectionPanel/Cash", {0, 1}},
          Corner{"Canvas/GunSelectionPanel/Play", {1, 0}},
          Corner{"Canvas/VehicleSelectionPanel/Cash", {0, 1}},
          Corner{"Canvas/LevelSelectionPanelParent/Dino_LevelSelectionPanel/Back", {0, 0}}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(rect(c.path).anchorMin(), c.anchor);
        EXPECT_EQ(rect(c.path).anchorMax(), c.anchor);
    }
    // The middle of the menu stays centred: the title, PLAY and the row of buttons.
    for (const char* centred :
         {"Canvas/MainMenuPanel/Title", "Canvas/MainMenuPanel/Play", "Canvas/MainMenuPanel/Store",
          "Canvas/MainMenuPanel/RateUs", "Canvas/StorePanel/Cash"}) {
        SCOPED_TRACE(centred);
        EXPECT_EQ(rect(centred).anchorMin(), Vec2(0.5f, 0.5f));
    }
    // At 21:9 EXIT keeps its 20-unit margin from the left edge, which is now 1.5 x
    // further out than the reference canvas's.
    app().device().screenWidth = 2560;
    app().device().screenHeight = 1080;
    frames(1);
    const Rect exit = rect("Canvas/MainMenuPanel/Exit").screenRect();
    EXPECT_NEAR(exit.x, 30.0f, 0.5f);
    EXPECT_NEAR(exit.y + exit.height, 1050.0f, 0.5f);
}

TEST_F(MenuPanelTouches, ClosingTheSettingsHandsTheChosenPresetToTheEngine) {
    frames(2);
    auto* menu = FindObjectOfType<MainMenuControllerScript>();
    ASSERT_NE(menu, nullptr);
    const int before = Device::qualityLevel();
    Find("Canvas/MainMenuPanel/Settings")->getComponent<Button>()->onClick.invoke();
    frames(1);
    GameObject* settings = Find("Canvas/SettingsPanel");
    ASSERT_NE(settings, nullptr);
    FindIncludingInactive("Canvas/SettingsPanel/QualityNext")
        ->getComponent<Button>()
        ->onClick.invoke();
    frames(1);
    const int chosen = SaveStore::ReadInt(keys::Graphics);
    ASSERT_NE(chosen, before) << "NEXT stepped the preset";
    EXPECT_EQ(Device::qualityLevel(), before) << "nothing changes while the panel is open";
    FindIncludingInactive("Canvas/SettingsPanel/Back")->getComponent<Button>()->onClick.invoke();
    frames(1);
    EXPECT_FALSE(settings->activeSelf());
    EXPECT_EQ(Device::qualityLevel(), chosen);
}

}  // namespace
}  // namespace wh::test
