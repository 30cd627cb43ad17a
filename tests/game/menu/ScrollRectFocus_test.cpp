#include "game/menu/ScrollRectFocus.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

struct FocusCase {
    const char* name;
    Vec2 itemPosition;  // anchored at the content's centre
    Vec2 itemSize;
    Vec2 expected;
};

class ScrollFocus : public TestWorld {
protected:
    // A 400 x 200 view over a 1000 x 400 content, both centred on a 1280 x 720 screen.
    void build() {
        boot();
        Canvas& canvas = ui::MakeCanvas("Canvas");
        RectTransform& view = ui::MakeRect(canvas.transform(), "View", {400, 200});
        scroll = &view.gameObject().addComponent<ScrollRect>();
        content = &ui::MakeRect(view.transform(), "Content", {1000, 400});
        scroll->content = *content;
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

class ScrollFocusLayouts : public ScrollFocus, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(ScrollFocusLayouts, NormalisedPositionComesFromTheItemsCornerInTheContent) {
    const FocusCase& c = GetParam();
    build();
    RectTransform& item = ui::MakeRect(content->transform(), "Item", c.itemSize, c.itemPosition);
    GameObject& focusObject = CreateObject("Focus");
    focusObject.setActive(false);
    auto& focus = focusObject.addComponent<ScrollRectFocus>();
    focus.scrollRect = *scroll;
    focus.selectedRectTransform = item;
    focusObject.setActive(true);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.expected.x, 1e-4f) << "on enable";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.expected.y, 1e-4f);

    // Scrolled elsewhere, the call brings the same item back: content space does not
    // move with the scroll.
    scroll->setHorizontalNormalizedPosition(0.9f);
    scroll->setVerticalNormalizedPosition(0.1f);
    focus.FocusOnSelected();
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.expected.x, 1e-4f) << "on call";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.expected.y, 1e-4f);
}

// Item corner in content space is (x - w/2, y - h/2), so the position is
// ((w - x) / 1000, (h - y) / 400), clamped to 0..1.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ScrollFocusLayouts,
    ::testing::Values(FocusCase{"Inside", {-300, -100}, {100, 50}, {0.4f, 0.375f}},
                      FocusCase{"BelowZeroClamps", {-450, 150}, {100, 50}, {0.55f, 0.0f}},
                      FocusCase{"AboveOneClamps", {-1200, -500}, {100, 50}, {1.0f, 1.0f}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ScrollFocus, MissingReferencesLeaveTheViewAlone) {
    build();
    scroll->setHorizontalNormalizedPosition(0.25f);
    GameObject& focusObject = CreateObject("Focus");
    auto& focus = focusObject.addComponent<ScrollRectFocus>();
    focus.scrollRect = *scroll;
    focus.FocusOnSelected();
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-4f);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace wh::test
