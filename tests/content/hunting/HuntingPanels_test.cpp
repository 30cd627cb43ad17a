// The hunting result panels as a player sees them: the header types itself out each
// time a panel opens, the pointer is shown for its buttons, and WASTED lands one
// letter a frame.
#include "content/BuildList.h"
#include "game/hunting/MasterController.h"
#include "game/menu/MainMenuControllerScript.h"
#include "game/presentation/MouseVisibility.h"
#include "game/presentation/OnEnableEvent.h"
#include "game/presentation/SplitText.h"
#include "game/presentation/TextAnimatorScript.h"
#include "platform/ui.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class HuntingPanelTouches : public TestWorld {
protected:
    void SetUp() override {
        boot(content::buildList());
        app().start("Level_Vistarig");
        MainMenuControllerScript::Carrier_LevelIndex = 1;
        frames(1);
        mc = MasterController::Instance->get();
        ASSERT_NE(mc, nullptr);
        advance(10.5);
        ASSERT_TRUE(mc->gameStarted);
    }
    std::string text(const std::string& path) {
        GameObject* o = FindIncludingInactive(path);
        return o ? o->getComponent<Text>()->text() : "<missing " + path + ">";
    }
    MasterController* mc = nullptr;
};

TEST_F(HuntingPanelTouches, TheCompleteHeaderTypesOutEachTimeThePanelOpens) {
    const std::string title = "HudCanvas/CompletePanel/Dialog/Title";
    GameObject* panel = FindIncludingInactive("HudCanvas/CompletePanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->getComponent<OnEnableEvent>(), nullptr);
    ASSERT_NE(panel->getComponent<MouseVisibility>(), nullptr);
    auto* typing = FindIncludingInactive(title)->getComponent<TextAnimatorScript>();
    ASSERT_NE(typing, nullptr);
    EXPECT_FLOAT_EQ(typing->AnimationSpeed, 0.05f);
    app().device().cursorVisible = false;

    mc->CallLevelComplete_Method();
    frames(1);
    EXPECT_EQ(text(title), "") << "cleared as the panel opens";
    EXPECT_TRUE(Device::cursorVisible());
    // Half a second, then a letter every 0.05 s (three frames): the first letter comes
    // 0.5-0.6 s after the panel opened, the 14th of "LEVEL COMPLETE" 0.65 s after it.
    int waited = 0;
    while (text(title).empty() && waited < 60) {
        frames(1);
        ++waited;
    }
    EXPECT_EQ(text(title), "L");
    EXPECT_GE(waited, 29);
    EXPECT_LE(waited, 36);
    frames(36);
    EXPECT_EQ(text(title), "LEVEL COMPLET");
    frames(4);
    EXPECT_EQ(text(title), "LEVEL COMPLETE");

    // Shut and opened again (the result panels run at full speed), it types again from
    // the whole text, not from what was left half typed.
    panel->setActive(false);
    panel->setActive(true);
    frames(1);
    EXPECT_EQ(text(title), "");
    advance(1.25);
    EXPECT_EQ(text(title), "LEVEL COMPLETE");
}

TEST_F(HuntingPanelTouches, TheFailedHeaderTypesOutToo) {
    const std::string title = "HudCanvas/FailedPanel/Dialog/Title";
    mc->CallLevelFailed_Method();
    frames(1);
    EXPECT_EQ(text(title), "");
    advance(1.25);
    EXPECT_EQ(text(title), "LEVEL FAILED");
}

TEST_F(HuntingPanelTouches, WastedLandsOneLetterAFrame) {
    const std::string title = "HudCanvas/WastedPanel/Title";
    ASSERT_NE(FindIncludingInactive(title)->getComponent<SplitText>(), nullptr);
    mc->ShowWastedPanel();
    frames(1);
    EXPECT_EQ(text(title), "W");
    frames(1);
    EXPECT_EQ(text(title), "WA");
    frames(4);
    EXPECT_EQ(text(title), "WASTED");
    frames(3);
    EXPECT_EQ(text(title), "WASTED");
}

}  // namespace
}  // namespace wh::test
