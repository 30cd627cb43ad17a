/*
 * Drives the scope overlay through its public methods and reads back images, text, dial angle and
 * the player's look sensitivity. A test first boots the level, which supplies the player body and
 * gun in refs, and then calls buildHud, which assembles a canvas with the widgets and hands them
 * to the component. The slider is the central input: its whole-number step picks the sensitivity,
 * and its value turns the dial. The magnification text depends on the argument of
 * scopZoomLimitMethod instead.
 */
#include "game/hunting/AimAndScopeManager.h"

#include "tests/game/hunting/MasterControllerFixture.h"

namespace wh::test {
namespace {

class ScopeHudTest : public HuntWorld {
protected:
    void buildHud() {
        Canvas& canvas = ui::MakeCanvas("HudCanvas");
        Transform& root = canvas.transform();
        GameObject& holder = CreateObject("ScopeHud");
        // The holder stays inactive while the references are filled in, so the component first
        // becomes active with its widgets in place.
        holder.setActive(false);
        auto& hud = holder.addComponent<AimAndScopeManager>();
        hud.Player = refs.body;
        hud.AimImage = ui::MakeImage(root, "Aim", {10, 10});
        hud.AimImage_Alert = ui::MakeImage(root, "AimRed", {10, 10});
        hud.ScopeZoomImage = ui::MakeImage(root, "Scope", {10, 10});
        hud.ScopeZoomRedAlert = ui::MakeImage(root, "ScopeRed", {10, 10});
        hud.ScopeImageBackground = ui::MakeRect(root, "Surround", {10, 10}).gameObject();
        GameObject& sliderObject = ui::MakeRect(root, "Zoom", {100, 10}).gameObject();
        Slider& slider = sliderObject.addComponent<Slider>();
        slider.minValue = 0;
        slider.maxValue = 10;
        hud.SliderObject = slider;
        hud.scopeStabalizer = CreateObject("Dial");
        hud.scopeZoomLimitText = ui::MakeText(root, "ZoomText", "", {40, 20});
        holder.setActive(true);
        hudRef = hud;
    }
    AimAndScopeManager& hud() { return *hudRef; }
    // A missing image counts as off. The check reads the image object's own flag and ignores
    // inactive parents.
    static bool on(const Ref<Image>& i) { return i && i->gameObject().activeSelf(); }
    Ref<AimAndScopeManager> hudRef;
};

TEST_F(ScopeHudTest, RegistersForTheRifle) {
    bootLevel();
    buildHud();
    EXPECT_EQ(AimAndScopeManager::instace->get(), hudRef.get());
    EXPECT_EQ(ScopeHud::current(), static_cast<ScopeHud*>(hudRef.get()));
}

TEST_F(ScopeHudTest, SensitivityFollowsTheSliderStep) {
    // The last pair shows that fractions are dropped: 3.7 uses step 3 and gives 0.2, not the 0.1
    // of step 4.
    const std::pair<float, float> cases[] = {{0, 2.0f}, {1, 1.0f},  {2, 0.5f},   {3, 0.2f},
                                             {4, 0.1f}, {5, 0.05f}, {3.7f, 0.2f}};
    bootLevel();
    buildHud();
    for (const auto& [sliderValue, sensitivity] : cases) {
        hud().SliderObject->setValue(sliderValue);
        // The argument is 8 for each pair, so the change in sensitivity can come from the slider
        // alone.
        hud().scopZoomLimitMethod(8);
        EXPECT_FLOAT_EQ(refs.body->sensitivityX, sensitivity) << sliderValue;
        EXPECT_FLOAT_EQ(refs.body->sensitivityY, sensitivity) << sliderValue;
    }
}

TEST_F(ScopeHudTest, AStepOutsideTheTableKeepsTheSensitivity) {
    bootLevel();
    buildHud();
    hud().SliderObject->setValue(2);
    hud().scopZoomLimitMethod(15);
    ASSERT_FLOAT_EQ(refs.body->sensitivityX, 0.5f);
    // Seven is a legal slider value, as the range is 0 to 10, but it has no sensitivity of its
    // own. The 0.5 set by step 2 must survive.
    hud().SliderObject->setValue(7);
    hud().scopZoomLimitMethod(4);
    EXPECT_FLOAT_EQ(refs.body->sensitivityX, 0.5f);
    EXPECT_EQ(hud().scopeZoomLimitText->text(), "4X") << "the text is still written";
}

TEST_F(ScopeHudTest, MagnificationTextTruncatesTheValue) {
    // Truncation goes toward zero, so 15.9 gives 15 and -2.5 gives -2 rather than -3. Nothing
    // clamps the value: 40 lies beyond the slider's maximum and is printed as it is.
    const std::pair<float, const char*> cases[] = {
        {8.0f, "8X"}, {15.9f, "15X"}, {0.4f, "0X"}, {-2.5f, "-2X"}, {40.0f, "40X"}};
    bootLevel();
    buildHud();
    for (const auto& [value, expected] : cases) {
        hud().scopZoomLimitMethod(value);
        EXPECT_EQ(hud().scopeZoomLimitText->text(), expected) << value;
    }
}

TEST_F(ScopeHudTest, SliderStepIsTheSlidersWholeValue) {
    bootLevel();
    buildHud();
    hud().SliderObject->setValue(3.9f);
    EXPECT_EQ(hud().sliderStep(), 3);
    hud().SliderObject->setValue(0);
    EXPECT_EQ(hud().sliderStep(), 0);
    // Without a slider the step is -1, which cannot be confused with the valid step 0.
    hud().SliderObject = {};
    EXPECT_EQ(hud().sliderStep(), -1);
}

TEST_F(ScopeHudTest, DialTurnsTenDegreesPerSliderUnit) {
    bootLevel();
    buildHud();
    hud().SliderObject->setValue(3);
    frames(1);
    // 3 × 10 = 30 degrees, kept in zoomValue and applied to the dial as a local turn about z.
    EXPECT_FLOAT_EQ(hud().zoomValue, 30.0f);
    const Vec3 euler = hud().scopeStabalizer->transform().localEulerAngles();
    EXPECT_NEAR(euler.z, 30.0f, 0.01f);
}

TEST_F(ScopeHudTest, AimScopeAndActionCameraSwitchTheOverlays) {
    bootLevel();
    buildHud();
    // Set before showAim, since the crosshair image is expected to carry the gun's colour after
    // that call.
    refs.gun->crosshairColor = Color{1, 0, 0, 1};
    hud().showScopeAndBackground();
    EXPECT_FALSE(on(hud().AimImage));
    EXPECT_TRUE(on(hud().ScopeZoomImage));
    EXPECT_TRUE(hud().ScopeImageBackground->activeSelf());
    hud().showAim();
    EXPECT_TRUE(on(hud().AimImage));
    EXPECT_FALSE(on(hud().ScopeZoomImage));
    EXPECT_FALSE(hud().ScopeImageBackground->activeSelf());
    EXPECT_EQ(hud().AimImage->color, (Vec4{1, 0, 0, 1})) << "the gun's crosshair colour";
    hud().ActionCamera();
    EXPECT_FALSE(on(hud().AimImage));
    EXPECT_FALSE(on(hud().ScopeZoomImage));
    EXPECT_FALSE(hud().ScopeImageBackground->activeSelf());
    // The red images have their own switches, each taking the wanted state, and work here while
    // the action camera has hidden the normal overlays.
    hud().showAim_AlertMethod(true);
    hud().showScope_AlertMethod(false);
    EXPECT_TRUE(on(hud().AimImage_Alert));
    EXPECT_FALSE(on(hud().ScopeZoomRedAlert));
}

TEST_F(ScopeHudTest, ZoomControlPressWritesTheStatic) {
    bootLevel();
    buildHud();
    hud().scpPwrAduster(1);
    // The value is read through the class because it is static: it is shared by all instances and
    // outlives this one, so a press must be followed by the release that writes 0.
    EXPECT_EQ(AimAndScopeManager::scopePwAjustemntclick, 1);
    hud().scpPwrAduster(0);
    EXPECT_EQ(AimAndScopeManager::scopePwAjustemntclick, 0);
}

}  // namespace
}  // namespace wh::test
