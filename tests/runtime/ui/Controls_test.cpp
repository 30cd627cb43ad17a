/*
 * Presses and drags sliders and scrollbars by calling UiService's pointer methods directly,
 * without running frames, so values and callbacks must be up to date when those calls return. The
 * fixture puts controls on a fixed track, which lets a pointer x be turned into an expected value
 * by hand. A ValueSink listens for changes, and its list shows both the values sent and that an
 * unchanged value sends nothing.
 */
#include "runtime/ui/UiService.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

class ValueSink : public Component {
    WH_COMPONENT(ValueSink)
public:
    std::vector<float> values;
    void take(float v) { values.push_back(v); }
};

// A 200 x 20 control centred on an 800 x 600 screen: x runs 300..500.
class Controls : public TestWorld {
protected:
    void SetUp() override {
        config_.device.screenWidth = 800;
        config_.device.screenHeight = 600;
        boot();
        canvas = &ui::MakeCanvas("C");
        sink = &CreateObject("Sink").addComponent<ValueSink>();
    }
    template <class T>
    T& control(const char* name) {
        // The image gives the control its 200 x 20 area; the control is then added to the same
        // object.
        Image& track = ui::MakeImage(canvas->transform(), name, {200, 20});
        return track.gameObject().addComponent<T>();
    }
    UiService& ui() { return UiService::get(); }
    Canvas* canvas = nullptr;
    ValueSink* sink = nullptr;
};

struct SliderCase {
    SliderDirection direction;
    bool whole;
    float pressX;
    float value;
};
class SliderPress : public Controls, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderPress, PressSetsValueAlongTheTrack) {
    Slider& s = control<Slider>("Slider");
    s.minValue = 0;
    s.maxValue = 10;
    s.direction = GetParam().direction;
    s.wholeNumbers = GetParam().whole;
    s.onValueChanged.add<&ValueSink::take>(*sink);
    ui().pointerDown(-1, {GetParam().pressX, 300});
    ui().pointerUp(-1, {GetParam().pressX, 300});
    EXPECT_NEAR(s.value(), GetParam().value, 1e-4);
    // The slider starts at 0, so a press that gives 0 changes nothing and sends nothing. Other
    // presses send one value, and the release adds no second one.
    ASSERT_EQ(sink->values.size(), GetParam().value != 0 ? 1u : 0u);
}

// At x = 350 the press is (350 - 300) / 200 = 0.25 along the track: 2.5 of 10, or 7.5 from the
// right. With whole numbers, 356 gives 2.8, which rounds to 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, SliderPress,
    ::testing::Values(SliderCase{SliderDirection::LeftToRight, false, 350, 2.5f},
                      SliderCase{SliderDirection::RightToLeft, false, 350, 7.5f},
                      SliderCase{SliderDirection::LeftToRight, true, 356, 3},
                      SliderCase{SliderDirection::LeftToRight, false, 300, 0},
                      SliderCase{SliderDirection::LeftToRight, false, 499, 9.95f}));

TEST_F(Controls, SliderDragFollowsThePointerAndFillsItsImage) {
    Slider& s = control<Slider>("Slider");
    Image& fill = ui::MakeImage(s.transform(), "Fill", {200, 20});
    // The fill lies over the whole track, so it is taken out of pointer hits.
    fill.raycastTarget = false;
    s.fillImage = Ref<Image>(fill);
    s.onValueChanged.add<&ValueSink::take>(*sink);
    ui().pointerDown(-1, {400, 300});
    ui().pointerMove(-1, {450, 330});  // off the track vertically still drags
    // Past the end at 500 the value is held at 1. Releasing at the same point must not send it
    // again.
    ui().pointerMove(-1, {900, 330});
    ui().pointerUp(-1, {900, 330});
    EXPECT_FLOAT_EQ(s.value(), 1.0f);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 1.0f);
    EXPECT_EQ(sink->values, (std::vector<float>{0.5f, 0.75f, 1.0f}));
    s.interactable = false;
    ui().pointerDown(-1, {300, 300});
    EXPECT_FLOAT_EQ(s.value(), 1.0f);
}

TEST_F(Controls, ScrollbarKeepsItsHandleOnTheTrack) {
    Scrollbar& bar = control<Scrollbar>("Bar");
    bar.setSize(0.5f);  // the handle is 100 px: its centre runs 350..450
    bar.onValueChanged.add<&ValueSink::take>(*sink);
    // The value is (x - 350) / 100, held to 0..1, so 480 gives 1. The press at 425 falls inside
    // the handle, which then spans 350 to 450, and still moves its centre to the pointer.
    for (auto [x, v] : {std::pair{350.0f, 0.0f}, {400.0f, 0.5f}, {425.0f, 0.75f}, {480.0f, 1.0f}}) {
        ui().pointerDown(-1, {x, 300});
        ui().pointerUp(-1, {x, 300});
        EXPECT_NEAR(bar.value(), v, 1e-4) << x;
    }
    EXPECT_EQ(sink->values.size(), 3u);  // the first press left it at 0
}

TEST_F(Controls, ScrollbarDrivesAScrollView) {
    Image& view = ui::MakeImage(canvas->transform(), "View", {200, 100});
    ScrollRect& scroll = view.gameObject().addComponent<ScrollRect>();
    RectTransform& content = ui::MakeRect(view.transform(), "Content", {600, 100});
    content.set({0, 0}, {0, 1}, {0, 0.5f}, {600, 0}, {0, 0});
    scroll.content = Ref<RectTransform>(content);
    scroll.vertical = false;
    Scrollbar& bar = control<Scrollbar>("Bar");
    scroll.horizontalScrollbar = Ref<Scrollbar>(bar);
    // The link runs both ways: the bar's value moves the content through this listener, and the
    // scroll view sets the bar's size through horizontalScrollbar.
    bar.onValueChanged.add<&ScrollRect::setHorizontalNormalizedPosition>(scroll);
    bar.setValue(0.5f);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.5f, 1e-4);
    // The content is 600 wide in a 200 wide view, so 400 can scroll and half of that is 200 to the
    // left. The bar's size is the visible share, 200 / 600.
    EXPECT_NEAR(content.anchoredPosition().x, -200, 1e-3);
    EXPECT_NEAR(bar.size(), 1.0f / 3, 1e-4);
    // Content narrower than the view rests at the left edge.
    content.setSizeDelta({100, 0});
    scroll.setHorizontalNormalizedPosition(0.7f);
    EXPECT_NEAR(content.anchoredPosition().x, 0, 1e-3);
}

}  // namespace
}  // namespace wh::test
