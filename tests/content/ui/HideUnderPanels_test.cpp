#include "content/ui/HideUnderPanels.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

using content::HideUnderPanels;

// A HUD canvas with a hint, a pause panel built after it (hidden), and a dialog canvas
// above the HUD with a description panel (hidden).
class HideUnderPanelsTest : public TestWorld {
protected:
    void SetUp() override {
        config_.device.screenWidth = 1280;
        config_.device.screenHeight = 720;
        boot();
        Canvas& hud = ui::MakeCanvas("Hud", 5);
        Image& box = ui::MakeImage(hud.transform(), "Hand", {150, 44}, {540, -110});
        box.raycastTarget = false;
        hint = &box.gameObject();
        hider = &hint->addComponent<HideUnderPanels>();
        pause = &ui::MakeImage(hud.transform(), "PausePanel", {1280, 720}).gameObject();
        pause->setActive(false);
        Canvas& dialogs = ui::MakeCanvas("Dialogs", 6);
        description = &ui::MakeImage(dialogs.transform(), "DescriptionPanel", {1280, 720}, {0, 0},
                                     {0, 0, 0, 0.45f})
                           .gameObject();
        description->setActive(false);
        frames(1);
    }
    float alpha() const { return hint->getComponent<CanvasGroup>()->alpha; }
    GameObject *hint = nullptr, *pause = nullptr, *description = nullptr;
    HideUnderPanels* hider = nullptr;
};

TEST_F(HideUnderPanelsTest, HintHidesWhileADialogIsOpenAndReturnsAfter) {
    EXPECT_FLOAT_EQ(alpha(), 1);
    description->setActive(true);
    frames(1);
    EXPECT_FLOAT_EQ(alpha(), 0);
    EXPECT_TRUE(hider->hidden());
    description->setActive(false);
    frames(1);
    EXPECT_FLOAT_EQ(alpha(), 1);
    pause->setActive(true);
    frames(1);
    EXPECT_FLOAT_EQ(alpha(), 0);
}

TEST_F(HideUnderPanelsTest, TheHintsOwnerStillShowsAndHidesIt) {
    description->setActive(true);
    frames(1);
    // Hidden by its owner while covered, shown again after the dialog closed: visible.
    hint->setActive(false);
    description->setActive(false);
    frames(1);
    hint->setActive(true);
    EXPECT_FLOAT_EQ(alpha(), 1);
    frames(1);
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_TRUE(hint->activeSelf());
}

}  // namespace
}  // namespace wh::test
