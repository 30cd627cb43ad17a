#include "content/ui/Layout.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

using namespace content::layout;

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
    EXPECT_EQ(fill.gameObject().name(), "Fill");
    EXPECT_EQ(fill.transform().parent()->gameObject().name(), "Bar");
    EXPECT_EQ(fill.type, ImageType::Filled);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.4f);
    EXPECT_FALSE(fill.raycastTarget);
}

}  // namespace
}  // namespace wh::test
