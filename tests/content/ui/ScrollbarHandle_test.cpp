/*
 * Checks how a scrollbar's value and size turn into the handle's place on its track, and how a
 * dragged handle turns back into a value. Both conversions are tested as plain functions on a
 * 1000-unit track. The scene tests then attach a handle to a real Scrollbar, across and upright,
 * and run a frame after each change so that the handle catches up.
 */
#include "content/ui/ScrollbarHandle.h"

#include "content/ui/Layout.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

using content::ScrollbarHandle;

TEST(ScrollbarHandlePlacement, SlidesAcrossTheTrackBetweenItsEnds) {
    struct Case {
        float value, size;
        float width, centre;
    };
    // A 1000-unit track.
    const Case cases[] = {
        {0.0f, 0.2f, 200, -400},  {1.0f, 0.2f, 200, 400}, {0.5f, 0.2f, 200, 0},
        {0.25f, 0.5f, 500, -125}, {1.4f, 0.2f, 200, 400}, {-1.0f, 0.2f, 200, -400},
        {0.7f, 1.0f, 1000, 0},
    };
    for (const Case& c : cases) {
        // The result is not a point: x holds the handle's length and y its centre along the track.
        Vec2 p = ScrollbarHandle::placement(c.value, c.size, 1000);
        EXPECT_FLOAT_EQ(p.x, c.width) << c.value << " " << c.size;
        EXPECT_FLOAT_EQ(p.y, c.centre) << c.value << " " << c.size;
    }
}

// The reverse of placement(). In the last case the handle fills the track, so there is no travel
// to divide by, and the value is 0 wherever the handle was dragged.
TEST(ScrollbarHandlePlacement, ValueAtReadsADraggedHandleBackClampedToTheTrack) {
    struct Case {
        float centre, size, value;
    };
    // A 1000-unit track: a 200-long handle travels 800, from -400 to 400.
    const Case cases[] = {
        {-400, 0.2f, 0.0f}, {400, 0.2f, 1.0f}, {0, 0.2f, 0.5f},     {-200, 0.2f, 0.25f},
        {-900, 0.2f, 0.0f}, {900, 0.2f, 1.0f}, {-125, 0.5f, 0.25f}, {300, 1.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ScrollbarHandle::valueAt(c.centre, c.size, 1000), c.value)
            << c.centre << " " << c.size;
}

class ScrollbarHandleScene : public TestWorld {};

TEST_F(ScrollbarHandleScene, HandleFollowsTheBarEachFrame) {
    boot();
    Canvas& canvas = content::layout::ScreenCanvas("Canvas");
    RectTransform& track = ui::MakeRect(canvas.transform(), "Bar", {1000, 20}, {0, 0});
    auto& bar = track.gameObject().addComponent<Scrollbar>();
    Image& knob = ui::MakeImage(track.transform(), "Handle", {10, 10});
    knob.gameObject().addComponent<ScrollbarHandle>().bar = bar;
    bar.setSize(0.25f);
    bar.setValue(1.0f);
    frames(1);
    RectTransform& h = *knob.rectTransform();
    // A quarter of 1000 is 250, which leaves 750 of travel, so the centre goes from -375 to 375.
    // The height comes from the track, replacing the 10 given above.
    EXPECT_FLOAT_EQ(h.sizeDelta().x, 250);
    EXPECT_FLOAT_EQ(h.sizeDelta().y, 20);
    EXPECT_FLOAT_EQ(h.anchoredPosition().x, 375);
    bar.setValue(0.0f);
    frames(1);
    EXPECT_FLOAT_EQ(h.anchoredPosition().x, -375);
}

TEST_F(ScrollbarHandleScene, VerticalBarSlidesItsHandleUpTheTrack) {
    boot();
    Canvas& canvas = content::layout::ScreenCanvas("Canvas");
    RectTransform& track = ui::MakeRect(canvas.transform(), "Bar", {20, 400}, {0, 0});
    auto& bar = track.gameObject().addComponent<Scrollbar>();
    // The handle's length and travel now run along y: a quarter of 400 is 100, leaving 300 of
    // travel, or 150 to either side of the middle.
    bar.direction = SliderDirection::BottomToTop;
    Image& knob = ui::MakeImage(track.transform(), "Handle", {10, 10});
    knob.gameObject().addComponent<ScrollbarHandle>().bar = bar;
    bar.setSize(0.25f);
    bar.setValue(1.0f);
    frames(1);
    RectTransform& h = *knob.rectTransform();
    EXPECT_FLOAT_EQ(h.sizeDelta().x, 20);
    EXPECT_FLOAT_EQ(h.sizeDelta().y, 100);
    EXPECT_FLOAT_EQ(h.anchoredPosition().y, 150) << "value 1 is the top";
    EXPECT_FLOAT_EQ(h.anchoredPosition().x, 0);
    bar.setValue(0.0f);
    frames(1);
    EXPECT_FLOAT_EQ(h.anchoredPosition().y, -150);
}

}  // namespace
}  // namespace wh::test
