/*
 * Checks that option buttons show as chosen exactly when their option is in force. The marks watch
 * shared settings, the sound condition and the steering scheme, and update the button when a frame
 * runs. So the tests change the setting directly, without pressing a button, run a frame, and read
 * the chosen flags. The last test does the same on the pause panel of the real transport scene.
 */
#include "content/ui/ChoiceMarks.h"

#include "content/BuildList.h"
#include "game/menu/MainMenuControllerScript.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class ChoiceMarks : public TestWorld {};

TEST_F(ChoiceMarks, SoundButtonsFollowTheSoundState) {
    boot();
    Canvas& canvas = ui::MakeCanvas("Canvas");
    Button& on = ui::MakeButton(canvas.transform(), "SoundOn", "SOUND ON", {100, 40});
    Button& off = ui::MakeButton(canvas.transform(), "SoundOff", "SOUND OFF", {100, 40});
    on.gameObject().addComponent<content::SoundChoiceMark>().soundOn = true;
    off.gameObject().addComponent<content::SoundChoiceMark>().soundOn = false;
    frames(1);
    EXPECT_TRUE(on.chosen);
    EXPECT_FALSE(off.chosen);
    MainMenuControllerScript::soundCondition = false;
    frames(1);
    EXPECT_FALSE(on.chosen);
    EXPECT_TRUE(off.chosen);
    // Switching back shows that the marks follow the setting both ways, and leaves the sound on at
    // the end of the test.
    MainMenuControllerScript::soundCondition = true;
    frames(1);
    EXPECT_TRUE(on.chosen);
    EXPECT_FALSE(off.chosen);
}

TEST_F(ChoiceMarks, OnlyTheSteeringSchemeInForceIsChosen) {
    boot();
    Canvas& canvas = ui::MakeCanvas("Canvas");
    Button* buttons[3];
    for (int i = 0; i < 3; ++i) {
        buttons[i] =
            &ui::MakeButton(canvas.transform(), "Scheme" + std::to_string(i), "", {80, 40});
        buttons[i]->gameObject().addComponent<content::SteeringChoiceMark>().scheme = i;
    }
    for (MobileController mode :
         {MobileController::SteeringWheel, MobileController::Gyro, MobileController::TouchScreen}) {
        VehicleSettings::setMobileController(mode);
        frames(1);
        // A button's scheme number is compared with the enum's integer value, so reordering
        // MobileController would change which button lights up.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(buttons[i]->chosen, i == int(mode))
                << "scheme " << i << " mode " << int(mode);
    }
}

// The transport pause panel: exactly one of SOUND ON and SOUND OFF shows as chosen.
TEST_F(ChoiceMarks, PausePanelShowsOneSoundStateAsChosen) {
    boot(content::buildList());
    Scenes::Load("ProtoType_DinoTransportaion");
    frames(3);
    Button* on = nullptr;
    Button* off = nullptr;
    // Passing true takes in inactive objects as well; the panel is not switched on until further
    // down.
    for (Button* b : FindObjectsOfType<Button>(true)) {
        // The path filter keeps out buttons with the same labels elsewhere in the scene.
        if (b->gameObject().path().find("PausePanel") == std::string::npos) continue;
        if (b->label() == "SOUND ON") on = b;
        if (b->label() == "SOUND OFF") off = b;
    }
    ASSERT_NE(on, nullptr);
    ASSERT_NE(off, nullptr);
    Transform* panel = &on->transform();
    // Climbs from the button to the panel that holds it; running out of parents leaves null, which
    // the assertion below catches.
    while (panel && panel->gameObject().name() != "PausePanel")
        panel = panel->parent();
    ASSERT_NE(panel, nullptr);
    panel->gameObject().setActive(true);
    frames(1);
    // Being unequal means exactly one is chosen; the next check tells that it is the right one.
    EXPECT_NE(on->chosen, off->chosen);
    EXPECT_EQ(on->chosen, MainMenuControllerScript::soundCondition.get());
}

}  // namespace
}  // namespace wh::test
