/*
 * Checks how the control scheme selector keeps three things in step: the mode in VehicleSettings,
 * the button selected in the UI and the integer stored under keys::Rcc_cont. The scene "Level" is
 * built by buildPanel, and the fixture boots it on a save file of its own, so applying the scheme
 * at start is part of what is tested. The tests then click a button or call ChangeVehicleControles
 * directly. Mode and selection are global, so a test that expects a scheme to be reapplied first
 * sets one of them to something else.
 */
#include "game/transport/VehicleControle.h"

#include <unistd.h>

#include <cstdio>

#include "game/progress/SaveKeys.h"
#include "platform/vehicle.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// The scheme panel as the level builds it: three buttons bound to the selector.
void buildPanel() {
    Canvas& c = ui::MakeCanvas("Controls");
    GameObject& panel = CreateObject("Panel", &c.transform());
    // The panel stays inactive while it is wired. Showing it applies the stored scheme and selects
    // a button, so the three references must be in place before setActive(true).
    panel.setActive(false);
    Button& wheel = ui::MakeButton(panel.transform(), "Steering", "Wheel", {100, 50});
    Button& buttons = ui::MakeButton(panel.transform(), "Buttons", "Buttons", {100, 50});
    Button& tilt = ui::MakeButton(panel.transform(), "Tilt", "Tilt", {100, 50});
    auto& vcn = panel.addComponent<VehicleControle>();
    vcn.Steering_Control = Ref<Button>(wheel);
    vcn.Button_Control = Ref<Button>(buttons);
    vcn.Tilt_Control = Ref<Button>(tilt);
    // The bound number is the stored scheme value, not the button's position: 0 is touch buttons,
    // 1 the steering wheel, 2 tilt.
    wheel.onClick.add<&VehicleControle::ChangeVehicleControles>(vcn, 1);
    buttons.onClick.add<&VehicleControle::ChangeVehicleControles>(vcn, 0);
    tilt.onClick.add<&VehicleControle::ChangeVehicleControles>(vcn, 2);
    panel.setActive(true);
}

class SchemeSelector : public TestWorld {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side off each other's file. Tests
        // within one process share the path, hence the removal before boot as well as after.
        path = ::testing::TempDir() + "/wildhaul-rcc-" + std::to_string(::getpid()) + ".db";
        std::remove(path.c_str());
        boot({scene("Level", buildPanel)}, path);
        frames(1);
    }
    void TearDown() override {
        // The app goes first, so its save file is no longer in use when it is removed.
        app_.reset();
        std::remove(path.c_str());
    }
    VehicleControle& selector() const { return *FindObjectOfType<VehicleControle>(); }
    std::string selectedName() const {
        GameObject* s = ui::selected();
        return s ? s->name() : "";
    }
    std::string path;
};

TEST_F(SchemeSelector, FirstStartSelectsTouchButtonsAndStoresZero) {
    EXPECT_EQ(VehicleSettings::mobileController(), MobileController::TouchScreen);
    EXPECT_EQ(selectedName(), "Buttons");
    // The key is checked apart from its value, to tell a stored 0 from one that was not written.
    EXPECT_TRUE(SaveStore::HasKey(keys::Rcc_cont));
    EXPECT_EQ(SaveStore::ReadInt(keys::Rcc_cont), 0);
}

TEST_F(SchemeSelector, EachButtonAppliesSelectsAndStoresItsScheme) {
    struct Case {
        const char* button;
        MobileController mode;
        int stored;
    };
    // Touch buttons are the scheme at start, so they come last and each case is a real change.
    for (Case c : {Case{"Steering", MobileController::SteeringWheel, 1},
                   Case{"Tilt", MobileController::Gyro, 2},
                   Case{"Buttons", MobileController::TouchScreen, 0}}) {
        SCOPED_TRACE(c.button);
        Find(std::string("Controls/Panel/") + c.button)->getComponent<Button>()->onClick.invoke();
        EXPECT_EQ(VehicleSettings::mobileController(), c.mode);
        EXPECT_EQ(selectedName(), c.button);
        EXPECT_EQ(SaveStore::ReadInt(keys::Rcc_cont), c.stored);
    }
}

TEST_F(SchemeSelector, ValuesWithoutASchemeChangeNothing) {
    // Starting from 1 rather than the default 0 would expose a fallback to the default.
    selector().ChangeVehicleControles(1);
    for (int v : {3, -1, 100}) {
        SCOPED_TRACE(v);
        selector().ChangeVehicleControles(v);
        EXPECT_EQ(VehicleSettings::mobileController(), MobileController::SteeringWheel);
        EXPECT_EQ(SaveStore::ReadInt(keys::Rcc_cont), 1);
        EXPECT_EQ(selectedName(), "Steering");
    }
}

TEST_F(SchemeSelector, TiltChosenIsSelectedAndActiveInTheNextLevelAndAfterARestart) {
    selector().ChangeVehicleControles(2);
    // The level is left: the scheme is seen elsewhere as touch buttons meanwhile.
    VehicleSettings::setMobileController(MobileController::TouchScreen);
    // With mode and selection both cleared of tilt, only the stored 2 can bring it back.
    ui::setSelected(nullptr);
    Scenes::Load("Level");
    frames(2);
    EXPECT_EQ(VehicleSettings::mobileController(), MobileController::Gyro);
    EXPECT_EQ(selectedName(), "Tilt");
    restart();
    frames(1);
    EXPECT_EQ(VehicleSettings::mobileController(), MobileController::Gyro);
    EXPECT_EQ(selectedName(), "Tilt");
    EXPECT_EQ(SaveStore::ReadInt(keys::Rcc_cont), 2);
}

TEST_F(SchemeSelector, ShowingThePanelAgainReappliesTheStoredScheme) {
    selector().ChangeVehicleControles(1);
    GameObject& panel = selector().gameObject();
    panel.setActive(false);
    VehicleSettings::setMobileController(MobileController::Gyro);
    // Steering was the last scheme chosen, so a selected Tilt button afterwards shows that the
    // panel read this new value when shown.
    SaveStore::WriteInt(keys::Rcc_cont, 2);
    panel.setActive(true);
    EXPECT_EQ(VehicleSettings::mobileController(), MobileController::Gyro);
    EXPECT_EQ(selectedName(), "Tilt");
}

}  // namespace
}  // namespace wh::test
