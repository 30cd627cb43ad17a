/*
 * Builds the transport HUD around a level controller and checks the result without playing: the
 * controller's references, what is hidden at the start, the parts inside each panel and the button
 * labels. BuildTransportHud fills the controller's fields and also returns its own handles, and
 * the tests compare the two or search below them. Since the controller stays inactive, what they
 * see is the state the builder leaves behind.
 */
#include "content/hud/TransportHud.h"

#include "content/hud/GoalArrow.h"
#include "content/hud/Speedometer.h"
#include "content/ui/ScrollbarHandle.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "game/presentation/HeaderMessageTextHandler.h"
#include "game/transport/GameManager_DinoTransport.h"
#include "platform/touch_controls.h"
#include "platform/vehicle.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class TransportHudTest : public TestWorld {
protected:
    void SetUp() override {
        // The HUD is built inside the scene's build function, so its objects belong to that scene;
        // gm and hud are filled by the time boot returns.
        boot({scene("Level", [this] {
            GameObject& o = CreateObject("GameManager");
            // Off before the controller is added, so the controller cannot change the panels
            // before the tests look at them.
            o.setActive(false);
            gm = &o.addComponent<GameManager_DinoTransport>();
            gm->LoadEnviromentScene = false;
            hud = content::hud::BuildTransportHud(*gm);
        })});
    }
    GameManager_DinoTransport* gm = nullptr;
    content::hud::TransportHud hud;
};

TEST_F(TransportHudTest, WiresEveryPanelTextAndControlOfTheController) {
    // A plain search by path would not do for hidden panels, so lookups here include inactive
    // objects.
    EXPECT_EQ(gm->Loading_Panel.get(), FindIncludingInactive("HudCanvas/LoadingPanel"));
    EXPECT_EQ(gm->LevelPause_Panel.get(), hud.pausePanel.get());
    EXPECT_EQ(gm->LevelComplete_Panel.get(), hud.completePanel.get());
    EXPECT_EQ(gm->LevelFailed_Panel.get(), hud.failedPanel.get());
    EXPECT_EQ(gm->gamePlayControlesParent.get(), hud.gameplay.get());
    EXPECT_EQ(gm->vehicleControls.get(), hud.vehicleControls.get());
    EXPECT_EQ(gm->AnimalControls.get(), hud.animalControls.get());
    for (const Ref<Text>* text :
         {&gm->Timer_Text, &gm->QualitySettings_Text, &gm->LevelComplete_Text_Time,
          &gm->LevelComplete_Text_DistanceCovered})
        EXPECT_NE(text->get(), nullptr);
    EXPECT_NE(gm->Parkingsign.get(), nullptr);
    EXPECT_NE(gm->soundScrollBar.get(), nullptr);
    ASSERT_NE(hud.headerPanel.get(), nullptr);
    EXPECT_NE(hud.headerPanel->getComponent<HeaderMessageTextHandler>(), nullptr);
}

TEST_F(TransportHudTest, PanelsAndControlsStartHidden) {
    // Only the loading cover shows until the controller takes over.
    EXPECT_TRUE(gm->Loading_Panel->activeSelf());
    for (const Ref<GameObject>* hidden : {&hud.pausePanel, &hud.completePanel, &hud.failedPanel,
                                          &hud.gameplay, &hud.headerPanel, &hud.animalControls})
        EXPECT_FALSE((*hidden)->activeSelf()) << (*hidden)->path();
    EXPECT_FALSE(gm->Parkingsign->gameObject().activeSelf());
}

TEST_F(TransportHudTest, DrivingShowsTheSpeedAndPlayShowsTheWayToTheGoal) {
    // The true argument includes inactive objects, which is needed because much of the HUD starts
    // hidden.
    auto* meter = hud.vehicleControls->getComponentInChildren<content::hud::Speedometer>(true);
    ASSERT_NE(meter, nullptr) << "the speedometer belongs to the driving controls";
    EXPECT_NE(meter->needle.get(), nullptr);
    EXPECT_NE(meter->readout.get(), nullptr);
    auto* goal = hud.gameplay->getComponentInChildren<content::hud::GoalArrow>(true);
    ASSERT_NE(goal, nullptr);
    EXPECT_NE(goal->arrow.get(), nullptr);
    EXPECT_NE(goal->distance.get(), nullptr);
    ASSERT_NE(goal->fade.get(), nullptr);
    EXPECT_FALSE(goal->fade->blocksRaycasts) << "the arrow never takes a press";
    // The stick's base and knob are round, and the sign is a round gauge on a backing.
    auto* stick = hud.animalControls->getComponentInChildren<TouchJoystick>(true);
    ASSERT_NE(stick, nullptr);
    EXPECT_TRUE(stick->getComponent<Image>()->round);
    EXPECT_TRUE(gm->Parkingsign->round);
    EXPECT_GT(gm->Parkingsign->fillBacking.w, 0);
}

TEST_F(TransportHudTest, VolumeSliderHasAHandleAndALabel) {
    Scrollbar* volume = gm->soundScrollBar.get();
    ASSERT_NE(volume, nullptr);
    auto* handle = volume->gameObject().getComponentInChildren<content::ScrollbarHandle>(true);
    ASSERT_NE(handle, nullptr);
    // The handle has to follow the same bar that the controller reads the volume from.
    EXPECT_EQ(handle->bar.get(), volume);
    GameObject* caption = FindIncludingInactive("HudCanvas/PausePanel/Dialog/VolumeCaption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getComponent<Text>()->text(), "VOLUME");
    // The caption sits right above the bar.
    const Rect bar = volume->getComponent<RectTransform>()->rect();
    const Vec2 barAt = volume->getComponent<RectTransform>()->anchoredPosition();
    const Vec2 captionAt = caption->getComponent<RectTransform>()->anchoredPosition();
    EXPECT_FLOAT_EQ(captionAt.x, barAt.x);
    // Half the bar's height above its position is its top edge, so the caption must lie higher
    // than that and not merely above the middle.
    EXPECT_GT(captionAt.y, barAt.y + bar.height * 0.5f);
}

TEST_F(TransportHudTest, TouchControlsFeedTheSameAxesAsTheKeyboard) {
    auto* stick = hud.animalControls->getComponentInChildren<TouchJoystick>(true);
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->horizontalAxis, "Horizontal");
    EXPECT_EQ(stick->verticalAxis, "Vertical");
    // Counts buttons by role. A missing role reads 0 and a doubled one 2, so both fail the check
    // for exactly 1.
    std::map<VehicleButtonRole, int> roles;
    for (auto* b : hud.vehicleControls->getComponentsInChildren<VehicleTouchButton>(true))
        ++roles[b->role];
    for (VehicleButtonRole r :
         {VehicleButtonRole::Gas, VehicleButtonRole::Brake, VehicleButtonRole::Left,
          VehicleButtonRole::Right, VehicleButtonRole::Handbrake})
        EXPECT_EQ(roles[r], 1) << int(r);
}

TEST_F(TransportHudTest, LabelsAreUniqueOnEachScreen) {
    // Roots drawn together: play with the driving controls, the pause panel over the
    // failed panel, and the complete panel over the play controls.
    const std::vector<std::vector<Ref<GameObject>>> screens = {
        {hud.gameplay},
        {hud.gameplay, hud.failedPanel, hud.pausePanel},
        {hud.gameplay, hud.completePanel},
    };
    // The tally starts afresh for each screen: a label may return on another screen, but not twice
    // among roots that are drawn together.
    for (const auto& screen : screens) {
        std::map<std::string, int> seen;
        for (const Ref<GameObject>& root : screen) {
            for (Button* b : root->getComponentsInChildren<Button>(true)) {
                // Each button must also have something to call, so a button that was drawn but
                // never wired fails here.
                EXPECT_FALSE(b->onClick.empty()) << b->gameObject().path();
                std::string label = b->label();
                // Compares in upper case, so "Pause" and "PAUSE" count as the same label. The
                // unsigned char parameter matters because toupper is undefined for negative values
                // other than EOF.
                std::transform(label.begin(), label.end(), label.begin(),
                               [](unsigned char ch) { return char(std::toupper(ch)); });
                // The count goes up before the comparison, so the second button with a label reads
                // 2 and is reported with its path.
                EXPECT_EQ(++seen[label], 1) << label << " at " << b->gameObject().path();
            }
        }
    }
}

}  // namespace
}  // namespace wh::test
