/*
 * Checks where UI rectangles land on an 800 x 600 screen, measured in pixels from the bottom-left
 * with y pointing up. The shared fixture boots a world with one canvas, and each case hangs
 * elements under it, then compares corners, screen rectangles or hit tests with numbers worked out
 * by hand. The cases cover anchors and pivots, canvas scaling, conversion between the spaces of
 * two elements, rotation and scale, and moving an element through its transform.
 */
#include "support/TestWorld.h"

#include "platform/ui.h"

namespace wh::test {
namespace {

// Compares x and y only, so depth is ignored. The tolerance absorbs float rounding, and the label
// tells which corner failed.
void expectVec(Vec3 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

// Screen 800 x 600, one canvas unit per pixel unless a case scales it.
class RectLayout : public TestWorld {
protected:
    // The screen size is set before boot(), and the canvas is made after it because it needs a
    // running world. A case that needs another size changes the device later.
    void SetUp() override {
        config_.device.screenWidth = 800;
        config_.device.screenHeight = 600;
        boot();
        canvas = &ui::MakeCanvas("Canvas");
    }
    Transform& root() { return canvas->transform(); }
    // Adds an element under the given parent. Anchors are fractions of the parent's rectangle, the
    // size is added to the span between them, and the position moves the pivot away from the
    // anchor point.
    RectTransform& child(Transform& parent, const char* name, Vec2 aMin, Vec2 aMax, Vec2 pivot,
                         Vec2 size, Vec2 pos) {
        RectTransform& rt = CreateObject(name, &parent).addComponent<RectTransform>();
        rt.set(aMin, aMax, pivot, size, pos);
        return rt;
    }
    // Null until SetUp() has run; root() relies on it.
    Canvas* canvas = nullptr;
};

struct LayoutCase {
    const char* name;
    // With equal anchors sizeDelta is the size itself. With spread anchors it is the difference
    // from the spanned area, so a negative value insets the element.
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expectedScreen;  // bottom-left x, y, width, height in pixels
    Rect expectedLocal;   // rect() in the element's own space
};

class RectCases : public RectLayout, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectCases, CornersFollowAnchorsPivotAndSize) {
    const LayoutCase& c = GetParam();
    // A 400 x 300 panel whose bottom-left sits at (100, 50) on the screen.
    RectTransform& panel = child(root(), "Panel", {0, 0}, {0, 0}, {0, 0}, {400, 300}, {100, 50});
    RectTransform& rt = child(panel.transform(), "Item", c.anchorMin, c.anchorMax, c.pivot,
                              c.sizeDelta, c.anchoredPosition);
    // Corners run clockwise from the bottom-left. On this canvas, at one unit per pixel, world
    // positions equal screen pixels.
    auto corners = rt.worldCorners();
    const Rect& s = c.expectedScreen;
    expectVec(corners[0], {s.xMin(), s.yMin()}, "bottom-left");
    expectVec(corners[1], {s.xMin(), s.yMax()}, "top-left");
    expectVec(corners[2], {s.xMax(), s.yMax()}, "top-right");
    expectVec(corners[3], {s.xMax(), s.yMin()}, "bottom-right");
    // rect() is measured from the pivot, so moving the element leaves it unchanged: both centred
    // cases expect (-50, -20) for a 100 x 40 item.
    Rect r = rt.rect();
    EXPECT_NEAR(r.x, c.expectedLocal.x, 1e-3);
    EXPECT_NEAR(r.y, c.expectedLocal.y, 1e-3);
    EXPECT_NEAR(r.width, c.expectedLocal.width, 1e-3);
    EXPECT_NEAR(r.height, c.expectedLocal.height, 1e-3);
}

// Expected values can be worked out from the panel, which spans (100, 50) to (500, 350). For the
// top-right corner case the anchor is (500, 350), the offset of -10 puts the pivot at (490, 340),
// and taking off 80 x 30 gives (410, 310). For the inset case the 400 x 300 span plus (-20, -40)
// leaves 380 x 260, and the centred pivot shares the inset evenly, so the bottom-left is (110,
// 70).
INSTANTIATE_TEST_SUITE_P(Cases, RectCases,
                         ::testing::Values(LayoutCase{"centred",
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {100, 40},
                                                      {0, 0},
                                                      {250, 180, 100, 40},
                                                      {-50, -20, 100, 40}},
                                           LayoutCase{"centred and moved",
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {100, 40},
                                                      {20, -10},
                                                      {270, 170, 100, 40},
                                                      {-50, -20, 100, 40}},
                                           LayoutCase{"bottom-left pivot",
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0},
                                                      {50, 60},
                                                      {10, 5},
                                                      {110, 55, 50, 60},
                                                      {0, 0, 50, 60}},
                                           LayoutCase{"top-right corner",
                                                      {1, 1},
                                                      {1, 1},
                                                      {1, 1},
                                                      {80, 30},
                                                      {-10, -10},
                                                      {410, 310, 80, 30},
                                                      {-80, -30, 80, 30}},
                                           LayoutCase{"stretched with insets",
                                                      {0, 0},
                                                      {1, 1},
                                                      {.5f, .5f},
                                                      {-20, -40},
                                                      {0, 0},
                                                      {110, 70, 380, 260},
                                                      {-190, -130, 380, 260}},
                                           LayoutCase{"stretched across the top",
                                                      {0, 1},
                                                      {1, 1},
                                                      {.5f, 1},
                                                      {0, 50},
                                                      {0, 0},
                                                      {100, 300, 400, 50},
                                                      {-200, -50, 400, 50}},
                                           LayoutCase{"left half",
                                                      {0, 0},
                                                      {.5f, 1},
                                                      {0, .5f},
                                                      {0, 0},
                                                      {0, 0},
                                                      {100, 50, 200, 300},
                                                      {0, -150, 200, 300}}),
                         [](const ::testing::TestParamInfo<LayoutCase>& p) {
                             // GoogleTest does not accept spaces or hyphens in a parameter name,
                             // so they are stripped: "bottom-left pivot" becomes
                             // "bottomleftpivot". Names must still differ after stripping.
                             std::string n = p.param.name;
                             std::erase_if(n, [](char ch) {
                                 // The cast matters because isalnum is undefined for negative char
                                 // values.
                                 return !std::isalnum(static_cast<unsigned char>(ch));
                             });
                             return n;
                         });

TEST_F(RectLayout, CanvasCoversTheScreenAndFollowsResize) {
    RectTransform& fill = child(root(), "Fill", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    EXPECT_EQ(fill.screenRect(), (Rect{0, 0, 800, 600}));
    // No frame runs between the resize and the next read, so the rectangle has to be worked out
    // from the current device size and not from a stored layout.
    app().device().screenWidth = 1000;
    EXPECT_EQ(fill.screenRect(), (Rect{0, 0, 1000, 600}));
}

struct ScaleCase {
    Vec2 reference;
    // 0 follows the width ratio, 1 the height ratio, and values between blend the two.
    float match;
    float scale;
};
class CanvasScale : public RectLayout, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScale, ReferenceResolutionScalesUnits) {
    canvas->referenceResolution = GetParam().reference;
    canvas->matchWidthOrHeight = GetParam().match;
    EXPECT_NEAR(canvas->effectiveScale(), GetParam().scale, 1e-4);
    // A 100-unit square at the centre covers 100 x scale pixels; the canvas still
    // covers the whole screen.
    RectTransform& sq =
        child(root(), "Square", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 100}, {0, 0});
    // At scale 2 the square is 200 pixels wide and its left edge is at 400 - 100 = 300.
    float px = 100 * GetParam().scale;
    Rect r = sq.screenRect();
    EXPECT_NEAR(r.width, px, 1e-3);
    EXPECT_NEAR(r.x, 400 - px / 2, 1e-3);
    // The canvas size in units shrinks or grows against the scale. At 0.5 it is 1600 x 1200 units,
    // which still comes to 800 x 600 pixels.
    RectTransform& fill = child(root(), "Fill", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    EXPECT_NEAR(fill.screenRect().width, 800, 1e-3);
    EXPECT_NEAR(fill.screenRect().height, 600, 1e-3);
}

// A zero reference leaves the scale at 1. A 400 x 600 reference gives 800 / 400 = 2 by width and
// 600 / 600 = 1 by height. In the last case the ratios are 2 and 4, and the half-way blend is
// geometric: the square root of 8, about 2.828, where a plain average would give 3.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasScale,
                         ::testing::Values(ScaleCase{{0, 0}, 0, 1}, ScaleCase{{1600, 1200}, 0, .5f},
                                           ScaleCase{{400, 600}, 0, 2}, ScaleCase{{400, 600}, 1, 1},
                                           ScaleCase{{400, 150}, .5f, 2.828427f}));

TEST_F(RectLayout, CornersConvertIntoAnotherRectsSpace) {
    // View: 200 x 100 with its bottom-left at screen (300, 250); content moved inside.
    RectTransform& view =
        child(root(), "View", {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {-100, -50});
    // The content hangs from the view's top-left corner and is taller than the view, as in a
    // scrolled list.
    RectTransform& content =
        child(view.transform(), "Content", {0, 1}, {0, 1}, {0, 1}, {150, 400}, {0, 0});
    RectTransform& item =
        child(content.transform(), "Item", {0, 1}, {0, 1}, {0, 1}, {150, 50}, {0, -100});
    // The content's top is at y 100 in view space and the item starts 100 below it, so the item
    // runs from 0 down to -50, just under the view.
    auto inView = item.cornersIn(view);
    expectVec(inView[0], {0, -50}, "item bottom-left in view space");
    expectVec(inView[2], {150, 0}, "item top-right in view space");
    auto inContent = item.cornersIn(content);
    // The content's origin is its top-left pivot, so 100 down plus the item's height of 50 gives
    // -150.
    expectVec(inContent[0], {0, -150}, "item bottom-left in content space");
    Vec2 local;
    // The view's origin is at (300, 250), so the point converts to (10, 10). The result is
    // asserted first because local is read only after a successful conversion.
    ASSERT_TRUE(view.screenPointToLocal({310, 260}, local));
    EXPECT_NEAR(local.x, 10, 1e-3);
    EXPECT_NEAR(local.y, 10, 1e-3);
    // The view's right edge is at x 500, so the two points lie one pixel on either side of it.
    EXPECT_TRUE(view.containsScreenPoint({499, 349}));
    EXPECT_FALSE(view.containsScreenPoint({501, 349}));
}

TEST_F(RectLayout, ScaledAndRotatedElementHitsItsOwnShape) {
    RectTransform& bar =
        child(root(), "Bar", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 20}, {0, 0});
    bar.transform().setLocalEulerAngles({0, 0, 90});  // now tall and thin around (400, 300)
    EXPECT_TRUE(bar.containsScreenPoint({405, 390}));
    // This point would be inside the bar without the rotation, so the hit test must follow the
    // turned shape.
    EXPECT_FALSE(bar.containsScreenPoint({450, 300}));
    // The quarter turn swaps width and height in the box around the corners.
    Rect r = bar.screenRect();
    EXPECT_NEAR(r.width, 20, 1e-3);
    EXPECT_NEAR(r.height, 200, 1e-3);
    bar.transform().setLocalEulerAngles({0, 0, 0});
    // Doubling the width stretches the bar to x 200 to 600 around its centred pivot.
    bar.transform().setLocalScale({2, 1, 1});
    EXPECT_TRUE(bar.containsScreenPoint({595, 300}));
    EXPECT_FALSE(bar.containsScreenPoint({605, 300}));
}

TEST_F(RectLayout, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform& box = child(root(), "Box", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 10}, {0, 0});
    box.transform().setPosition({420, 310, 0});
    // The anchor point is the screen centre (400, 300), so a pivot at (420, 310) reads back as an
    // offset of (20, 10).
    EXPECT_EQ(box.anchoredPosition(), Vec2(20, 10));
    EXPECT_EQ(box.screenRect(), (Rect{415, 305, 10, 10}));
    // Axis 0 is the width. The box grows around its centred pivot, so the left edge moves to 420 -
    // 15 = 405 and the height stays 10.
    box.setSizeWithCurrentAnchors(0, 30);
    EXPECT_EQ(box.screenRect(), (Rect{405, 305, 30, 10}));
}

}  // namespace
}  // namespace wh::test
