#include "game/menu/ScrollRectFocus.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

// A list of 50 items, each 100 units along the list, in a view that shows 4 of them
// across (400 wide) or 2 of them down (200 high).
constexpr int kItems = 50;

struct FocusCase {
    const char* name;
    int item;        // 0-based, counted from the left or from the top
    float expected;  // normalised position: 0 left / bottom, 1 right / top
};

class ScrollFocus : public TestWorld {
protected:
    // vertical: a 400 x 200 view over a 400 x 5000 column, item 0 at the top;
    // otherwise a 400 x 200 view over a 5000 x 200 row, item 0 at the left.
    void build(bool vertical) {
        boot();
        Canvas& canvas = ui::MakeCanvas("Canvas");
        viewRect = &ui::MakeRect(canvas.transform(), "View", {400, 200});
        scroll = &viewRect->gameObject().addComponent<ScrollRect>();
        scroll->horizontal = !vertical;
        scroll->vertical = vertical;
        const Vec2 size = vertical ? Vec2{400, 5000} : Vec2{5000, 200};
        content = &ui::MakeRect(viewRect->transform(), "Content", size);
        scroll->content = *content;
        for (int i = 0; i < kItems; ++i) {
            const float along = -2500.0f + 50.0f + 100.0f * float(i);
            const Vec2 at = vertical ? Vec2{0, -along} : Vec2{along, 0};
            items.push_back(&ui::MakeRect(content->transform(), "Item" + std::to_string(i),
                                          vertical ? Vec2{400, 100} : Vec2{100, 200}, at));
        }
    }
    ScrollRectFocus& focusOn(int item) {
        GameObject& focusObject = CreateObject("Focus");
        focusObject.setActive(false);
        auto& focus = focusObject.addComponent<ScrollRectFocus>();
        focus.scrollRect = *scroll;
        focus.selectedRectTransform = *items[std::size_t(item)];
        focusObject.setActive(true);
        return focus;
    }
    RectTransform* viewRect = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<RectTransform*> items;
};

class ScrollFocusColumn : public ScrollFocus, public ::testing::WithParamInterface<FocusCase> {};
class ScrollFocusRow : public ScrollFocus, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(ScrollFocusColumn, SelectedItemComesIntoViewOnEnableAndOnCall) {
    const FocusCase& c = GetParam();
    build(true);
    ScrollRectFocus& focus = focusOn(c.item);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.expected, 1e-4f) << "on enable";
    EXPECT_TRUE(viewRect->screenRect().contains(items[std::size_t(c.item)]->screenRect().center()));

    // Scrolled to the far end first, the call brings the same item back.
    scroll->setVerticalNormalizedPosition(c.expected > 0.5f ? 0.0f : 1.0f);
    focus.FocusOnSelected();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.expected, 1e-4f) << "on call";
    EXPECT_TRUE(viewRect->screenRect().contains(items[std::size_t(c.item)]->screenRect().center()));
}

// Slack 4800; centring item i puts the view's bottom (4900 - 100 i) - 100 above the
// content's bottom, clamped to the ends.
INSTANTIATE_TEST_SUITE_P(
    Items, ScrollFocusColumn,
    ::testing::Values(FocusCase{"FirstAtTop", 0, 1.0f}, FocusCase{"Second", 1, 0.989583f},
                      FocusCase{"Middle", 24, 0.510417f}, FocusCase{"PastMiddle", 25, 0.489583f},
                      FocusCase{"NextToLast", 48, 0.0104167f}, FocusCase{"LastAtBottom", 49, 0.0f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_P(ScrollFocusRow, SelectedItemComesIntoViewOnEnableAndOnCall) {
    const FocusCase& c = GetParam();
    build(false);
    ScrollRectFocus& focus = focusOn(c.item);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.expected, 1e-4f) << "on enable";
    EXPECT_TRUE(viewRect->screenRect().contains(items[std::size_t(c.item)]->screenRect().center()));
    scroll->setHorizontalNormalizedPosition(c.expected > 0.5f ? 0.0f : 1.0f);
    focus.FocusOnSelected();
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.expected, 1e-4f) << "on call";
}

// Slack 4600; centring item i puts the view's left edge (50 + 100 i) - 200 past the
// content's left edge.
INSTANTIATE_TEST_SUITE_P(Items, ScrollFocusRow,
                         ::testing::Values(FocusCase{"FirstAtLeft", 0, 0.0f},
                                           FocusCase{"Third", 2, 0.0108696f},
                                           FocusCase{"Middle", 24, 0.489130f},
                                           FocusCase{"LastAtRight", 49, 1.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ScrollFocus, MiddleItemSitsAtTheViewsCentre) {
    build(true);
    focusOn(24);
    EXPECT_NEAR(items[24]->screenRect().center().y, viewRect->screenRect().center().y, 0.05f);
}

TEST_F(ScrollFocus, HiddenItemLeavesTheViewAlone) {
    build(true);
    scroll->setVerticalNormalizedPosition(0.25f);
    items[49]->gameObject().setActive(false);
    ScrollRectFocus& focus = focusOn(49);
    focus.FocusOnSelected();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-4f);
    items[49]->gameObject().setActive(true);
    focus.FocusOnSelected();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
}

TEST_F(ScrollFocus, MissingReferencesLeaveTheViewAlone) {
    build(true);
    scroll->setVerticalNormalizedPosition(0.25f);
    GameObject& focusObject = CreateObject("Focus");
    auto& focus = focusObject.addComponent<ScrollRectFocus>();
    focus.scrollRect = *scroll;
    focus.FocusOnSelected();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-4f);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace wh::test
