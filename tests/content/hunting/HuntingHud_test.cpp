/*
 * Starts the real open-world scene in its lobby part and checks that the tap-to-fire hint makes
 * way for the checkpoint description panel. The hint object stays active throughout; only the
 * alpha of its CanvasGroup changes, so that is what the test reads before, during and after the
 * panel is open.
 */
#include "content/hunting/HuntingHud.h"

#include "content/BuildList.h"
#include "content/openworld/OpenWorldScene.h"
#include "game/hunting/MasterController.h"
#include "game/hunting/Openworld_Checkpoint.h"
#include "game/hunting/Openworld_UIManagerScript.h"
#include "game/progress/SaveKeys.h"
#include "platform/save_store.h"
#include "platform/ui.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

using content::openworld::NextOpenWorldPart;
using content::openworld::OpenWorldPart;

class HuntingHudTest : public TestWorld {
protected:
    void SetUp() override {
        config_.device.screenWidth = 1280;
        config_.device.screenHeight = 720;
        boot(content::buildList());
        SaveStore::WriteInt(keys::Carrier_Total_Levels, 50);
        // Set before the scene starts, along with the saved level total, so both are in place
        // while the scene is being built.
        NextOpenWorldPart = OpenWorldPart::Lobby;
        app().start("OpenWorldLevel");
        frames(1);
    }
    // The hint's own fade (0 hidden, 1 shown).
    static float hintAlpha(GameObject& hand) {
        // Gives -1 when there is no CanvasGroup, which matches neither 0 nor 1, so a missing fade
        // fails every check.
        auto* group = hand.getComponent<CanvasGroup>();
        return group ? group->alpha : -1;
    }
};

TEST_F(HuntingHudTest, TapFireHintHidesWhileTheCheckpointDescriptionIsOpen) {
    advance(3.5);
    GameObject* hand = FindIncludingInactive("HudCanvas/Gameplay/Hand");
    ASSERT_NE(hand, nullptr);
    // However the level controller last left it, the hint is up for this check.
    hand->setActive(true);
    frames(1);
    ASSERT_TRUE(hand->activeInHierarchy());
    EXPECT_FLOAT_EQ(hintAlpha(*hand), 1);
    auto* ui = Openworld_UIManagerScript::Instance->get();
    ASSERT_NE(ui, nullptr);
    Openworld_Checkpoint::CalledLevel = 4;
    ui->callOpenWorlDescriptionPanel(true, 4);
    advance(0.6);
    ASSERT_TRUE(FindIncludingInactive("OpenWorldCanvas/DescriptionPanel")->activeInHierarchy());
    EXPECT_FLOAT_EQ(hintAlpha(*hand), 0) << "TAP FIRE shows through the description panel";
    // Closes the panel directly, not through the UI manager, so the hint must notice the panel's
    // own state within one frame.
    FindIncludingInactive("OpenWorldCanvas/DescriptionPanel")->setActive(false);
    frames(1);
    EXPECT_FLOAT_EQ(hintAlpha(*hand), 1);
}

}  // namespace
}  // namespace wh::test
