/*
 * Checks the helpers that build the game's screens: grid positions, panels, buttons, bars, gauges,
 * icons, canvas scaling and edge pinning. Most tests boot a world, build a few elements and
 * compare their screen rectangles with figures worked out by hand. Those figures depend on the
 * screen size, so where they matter the size is fixed before boot(), and some tests then change
 * the device size to see the layout adapt.
 */
#include "content/ui/Layout.h"

#include "platform/ui.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

using namespace content::layout;

// With 5 columns, index 9 is column 4 of row 1: x = -400 + 4 * 200 = 400 and y = 120 - 170 = -50.
// Rows go down, so y falls as the index grows.
TEST(LayoutGrid, CellsRunAcrossThenDown) {
    struct Case {
        int index;
        Vec2 centre;
    };
    const Case cases[] = {{0, {-400, 120}}, {4, {400, 120}}, {5, {-400, -50}}, {9, {400, -50}}};
    for (const Case& c : cases) {
        Vec2 p = GridCell(c.index, 5, {200, 170}, {-400, 120});
        EXPECT_FLOAT_EQ(p.x, c.centre.x) << c.index;
        EXPECT_FLOAT_EQ(p.y, c.centre.y) << c.index;
    }
}

class LayoutScene : public TestWorld {};

// Remembers the last code it was called with; -1 means the button has not reached it.
struct Counter : Component {
    WH_COMPONENT(Counter)
public:
    int last = -1;
    void hit(int code) { last = code; }
};

TEST_F(LayoutScene, PanelsCoverTheScreenAndButtonsCallWithTheirCode) {
    boot();
    Canvas& canvas = ScreenCanvas("Canvas");
    GameObject& panel = Panel(canvas.transform(), "Panel", true);
    Counter& counter = CreateObject("Target").addComponent<Counter>();
    // The method is fixed as a template argument, while the target and the code 7 are bound when
    // the button is made, so the click itself carries no arguments.
    Button& button = ActionButton<&Counter::hit>(panel.transform(), "Go", "GO", {200, 60}, {0, 0},
                                                 Ref<Counter>(counter), 7);
    Rect screen = panel.getComponent<RectTransform>()->screenRect();
    EXPECT_FLOAT_EQ(screen.width, float(Device::screenWidth()));
    EXPECT_FLOAT_EQ(screen.height, float(Device::screenHeight()));
    EXPECT_EQ(button.label(), "GO");
    button.onClick.invoke();
    EXPECT_EQ(counter.last, 7);
}

TEST_F(LayoutScene, FillBarDrivesAFilledChild) {
    boot();
    Canvas& canvas = ScreenCanvas("Canvas");
    Image& fill = FillBar(canvas.transform(), "Bar", {300, 20}, {0, 0}, 0.4f);
    // FillBar hands back the inner filled image, not the bar around it, so callers who want to
    // move or remove the whole bar must go to its parent.
    EXPECT_EQ(fill.gameObject().name(), "Fill");
    EXPECT_EQ(fill.transform().parent()->gameObject().name(), "Bar");
    EXPECT_EQ(fill.type, ImageType::Filled);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.4f);
    EXPECT_FALSE(fill.raycastTarget);
}

// The screen canvas keeps the whole 1280 x 720 layout on screen at any window shape.
TEST_F(LayoutScene, ScreenCanvasFitsTheWholeReference) {
    struct Case {
        int w, h;
        float scale;
    };
    // The scale is the smaller of width / 1280 and height / 720. For 1024 x 768 these are 0.8 and
    // about 1.07, so 0.8 is used; for 2560 x 1080 they are 2 and 1.5, so 1.5.
    const Case cases[] = {
        {1280, 720, 1.0f}, {1024, 768, 0.8f}, {2560, 1080, 1.5f}, {640, 720, 0.5f}};
    config_.device.screenWidth = 1280;
    config_.device.screenHeight = 720;
    boot();
    Canvas& canvas = ScreenCanvas("Screen");
    for (const Case& c : cases) {
        // The size changes after the canvas is built and no frame runs, so the scale must be
        // worked out from the current device size.
        app().device().screenWidth = c.w;
        app().device().screenHeight = c.h;
        EXPECT_FLOAT_EQ(canvas.effectiveScale(), c.scale) << c.w << "x" << c.h;
    }
}

TEST_F(LayoutScene, EdgeElementsArePinnedToTheirSides) {
    config_.device.screenWidth = 1280;
    config_.device.screenHeight = 720;
    boot();
    Canvas& canvas = ScreenCanvas("Hud");
    RectTransform& group = ui::MakeRect(canvas.transform(), "Group", kReference);
    // The group fills the canvas, so pinning its children to the group's edges also pins them to
    // the screen's.
    Stretch(group);
    RectTransform& pause = ui::MakeRect(group.transform(), "Pause", {150, 60}, {550, 310});
    RectTransform& timer = ui::MakeRect(group.transform(), "Timer", {220, 64}, {0, 320});
    RectTransform& middle = ui::MakeRect(canvas.transform(), "Middle", {200, 100}, {0, 0});
    // Its inner edge at 250, inside the middle 40 %: stays centred.
    RectTransform& near = ui::MakeRect(canvas.transform(), "Near", {100, 50}, {300, 0});
    // Its inner edge at 260: pinned right.
    RectTransform& far = ui::MakeRect(canvas.transform(), "Far", {100, 50}, {-310, 0});
    // One call on the canvas also reaches the elements nested in the stretched group.
    PinToEdges(canvas.transform());
    EXPECT_EQ(pause.anchorMin(), Vec2(1, 1));
    // The offset is now measured from the top right corner at (640, 360): 550 - 640 = -90 and 310
    // - 360 = -50.
    EXPECT_EQ(pause.anchoredPosition(), Vec2(-90, -50));
    // The timer is centred across but near the top, so the two axes are decided separately: x
    // keeps 0.5 while y goes to 1.
    EXPECT_EQ(timer.anchorMin(), Vec2(0.5f, 1));
    EXPECT_EQ(timer.anchoredPosition(), Vec2(0, -40));
    EXPECT_EQ(middle.anchorMin(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(near.anchorMin(), Vec2(0.5f, 0.5f));
    // The middle 40 % runs from -256 to 256. This element's inner edge is at -260, just outside on
    // the negative side, so it takes the left anchor, 0.
    EXPECT_EQ(far.anchorMin(), Vec2(0, 0.5f));
    // Nothing moves on the reference screen...
    EXPECT_FLOAT_EQ(pause.screenRect().xMax(), 1265.0f);
    EXPECT_FLOAT_EQ(pause.screenRect().yMax(), 700.0f);
    // ...and on a 21:9 window the pause button keeps its 15-unit margin from the corner.
    app().device().screenWidth = 2560;
    app().device().screenHeight = 1080;
    // The scale here is 1.5, so the margins grow with it: 2560 - 15 * 1.5 = 2537.5, and 1080 - 20
    // * 1.5 = 1050 for the top.
    EXPECT_FLOAT_EQ(pause.screenRect().xMax(), 2537.5f);
    EXPECT_FLOAT_EQ(pause.screenRect().yMax(), 1050.0f);
    EXPECT_FLOAT_EQ(middle.screenRect().center().x, 1280.0f);
}

}  // namespace
}  // namespace wh::test

namespace wh::test {
namespace {

// Fixes the screen size before boot(), so that the measurements below come out the same on any
// machine.
class LayoutIcons : public TestWorld {
protected:
    void SetUp() override {
        config_.device.screenWidth = 1280;
        config_.device.screenHeight = 720;
        boot();
    }
};

TEST_F(LayoutIcons, IconSitsLeftOfTheLabelAndALongWordShrinksToOneLine) {
    Canvas& canvas = ui::MakeCanvas("C");
    struct Case {
        const char* label;
        Vec2 size;
        int fontSize;
    };
    // 140 x 60: a 33 unit icon from 9.6 to 42.6, the label from 47.4 to 135.2 (87.8
    // wide); "ZOOM" at 24 would need 72, "RELOADING" at 24 would need 162.
    const Case cases[] = {{"ZOOM", {140, 60}, 24}, {"RELOADING", {140, 60}, 13}};
    for (const Case& c : cases) {
        Button& b = ui::MakeButton(canvas.transform(), c.label, c.label, c.size);
        // Set before the icon is added, because the shrinking starts from the size the label has
        // at that moment.
        b.labelText()->fontSize = 24;
        Image& icon = content::layout::IconOnButton(b, Icon::Zoom);
        EXPECT_EQ(icon.icon, Icon::Zoom);
        EXPECT_FALSE(icon.raycastTarget);
        // Edges are compared with the button's own left edge, so the button's place on the canvas
        // does not matter.
        const Rect mark = icon.rectTransform()->screenRect();
        const Rect text = b.labelText()->rectTransform()->screenRect();
        const Rect face = b.gameObject().getComponent<RectTransform>()->screenRect();
        EXPECT_NEAR(mark.xMin() - face.xMin(), 9.6f, 0.01f) << c.label;
        EXPECT_NEAR(mark.width, 33, 0.01f) << c.label;
        EXPECT_NEAR(text.xMin() - face.xMin(), 47.4f, 0.01f) << c.label;
        EXPECT_NEAR(text.width, 87.8f, 0.01f) << c.label;
        // "RELOADING" needs 162 at size 24, or 6.75 per size step; 87.8 / 6.75 is just over 13, so
        // 13 is the largest whole size that fits. "ZOOM" needs 72 and keeps 24.
        EXPECT_EQ(b.labelText()->fontSize, c.fontSize) << c.label;
        EXPECT_EQ(b.label(), c.label) << "the label text stays the button's own";
    }
}

TEST_F(LayoutIcons, RoundGaugeStartsEmptyOnItsBacking) {
    Canvas& canvas = ui::MakeCanvas("C");
    Image& gauge = content::layout::RoundGauge(canvas.transform(), "Gauge", 140, {0, 150});
    EXPECT_TRUE(gauge.round);
    EXPECT_EQ(gauge.type, ImageType::Filled);
    EXPECT_EQ(gauge.fillMethod, FillMethod::Radial360);
    EXPECT_EQ(gauge.fillOrigin, 2);
    EXPECT_FLOAT_EQ(gauge.fillAmount(), 0);
    // The fourth component is the opacity, so the backing must show clearly even while the gauge
    // is empty.
    EXPECT_GT(gauge.fillBacking.w, 0.5f);
    EXPECT_LT(gauge.fillBacking.x, 0.2f) << "a dark backing";
    EXPECT_FALSE(gauge.raycastTarget);
}

}  // namespace
}  // namespace wh::test
