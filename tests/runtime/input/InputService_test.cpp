/*
 * Tests how fed keys, buttons, pointer moves, scrolls and touches turn into what the game reads
 * through Input. Events fed between frames show up in the next frame as edges, held states and
 * axis values. Edges, pointer motion and scroll last for that one frame, while held states stay
 * until released. InputWatcher samples from inside onUpdate and keeps one string per frame; the
 * other tests read Input after the frame has run.
 */
#include "runtime/input/InputService.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

// Records, in each onUpdate, what the game reads for one key and the Jump button.
class InputWatcher : public Component {
    WH_COMPONENT(InputWatcher)
public:
    int code = KeyCode::Space;
    std::vector<std::string> seen;
    void onUpdate() override {
        // Six places, with "-" for false: down, held and up for the key in capitals, then the same
        // for Jump in small letters. "DH-dh-" is the first frame of a press.
        std::string s;
        s += Input::getKeyDown(code) ? "D" : "-";
        s += Input::getKey(code) ? "H" : "-";
        s += Input::getKeyUp(code) ? "U" : "-";
        s += Input::getButtonDown("Jump") ? "d" : "-";
        s += Input::getButton("Jump") ? "h" : "-";
        s += Input::getButtonUp("Jump") ? "u" : "-";
        seen.push_back(s);
    }
};

class InputEdges : public TestWorld {
protected:
    void SetUp() override {
        boot();
        watcher = &CreateObject("Watcher").addComponent<InputWatcher>();
        // Lets the watcher run once before its record is cleared, so seen starts with the first
        // frame after the test's own feeds.
        frames(1);
        watcher->seen.clear();
    }
    InputService& input() { return InputService::get(); }
    InputWatcher* watcher = nullptr;
};

TEST_F(InputEdges, PressReadsDownInTheNextFrameOnly) {
    // Space also drives Jump, so both halves of the string change together.
    input().feedKey(KeyCode::Space, true);
    frames(3);
    input().feedKey(KeyCode::Space, false);
    frames(2);
    EXPECT_EQ(watcher->seen,
              (std::vector<std::string>{"DH-dh-", "-H--h-", "-H--h-", "--U--u", "------"}));
}

TEST_F(InputEdges, TapBetweenFramesReadsDownAndUpTogether) {
    input().feedKey(KeyCode::Space, true);
    input().feedKey(KeyCode::Space, false);
    frames(2);
    // Both edges are reported although the key is no longer held when the frame reads it.
    // Comparing only the held state between frames would miss the tap.
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"D-Ud-u", "------"}));
}

TEST_F(InputEdges, SecondSourceOfAHeldButtonMakesNoNewEdge) {
    input().feedKey(KeyCode::Space, true);
    frames(1);
    // Space already holds Jump, so this adds no "d". When Space is let go the key reports "U" but
    // Jump stays held, and "u" comes only when the second source is released too.
    input().feedButton("Jump", true);
    frames(1);
    input().feedKey(KeyCode::Space, false);
    frames(1);
    input().feedButton("Jump", false);
    frames(1);
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"DH-dh-", "-H--h-", "--U-h-", "-----u"}));
}

TEST_F(InputEdges, RepeatedPressWhileHeldIsNoEdge) {
    input().feedKey(KeyCode::Space, true);
    frames(1);
    input().feedKey(KeyCode::Space, true);
    frames(1);
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"DH-dh-", "-H--h-"}));
}

TEST_F(InputEdges, MouseButtonsFeedFireButtons) {
    input().feedMouseButton(0, true);
    input().feedMouseButton(1, true);
    frames(1);
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getButtonDown("Fire1"));
    EXPECT_TRUE(Input::getButton("Fire2"));
    EXPECT_FALSE(Input::getMouseButton(2));
    input().feedMouseButton(0, false);
    frames(1);
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_TRUE(Input::getButtonUp("Fire1"));
    // The down edge of Fire2 is gone after one frame, but the button still reads as held because
    // mouse button 1 was not released.
    EXPECT_FALSE(Input::getButtonDown("Fire2"));
    EXPECT_TRUE(Input::getButton("Fire2"));
}

struct AxisCase {
    std::vector<int> keys;
    float horizontal, vertical;
};

class KeyAxes : public TestWorld, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(KeyAxes, KeysMapToRawAxes) {
    boot();
    for (int k : GetParam().keys)
        InputService::get().feedKey(k, true);
    frames(1);
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), GetParam().horizontal);
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Vertical"), GetParam().vertical);
}

// Opposite keys cancel to 0, and two keys for the same direction, such as D and RightArrow, give 1
// and not 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyAxes,
    ::testing::Values(AxisCase{{}, 0, 0}, AxisCase{{KeyCode::D}, 1, 0},
                      AxisCase{{KeyCode::A}, -1, 0}, AxisCase{{KeyCode::A, KeyCode::D}, 0, 0},
                      AxisCase{{KeyCode::W}, 0, 1}, AxisCase{{KeyCode::S}, 0, -1},
                      AxisCase{{KeyCode::LeftArrow, KeyCode::UpArrow}, -1, 1},
                      AxisCase{{KeyCode::D, KeyCode::RightArrow}, 1, 0},
                      AxisCase{{KeyCode::DownArrow, KeyCode::RightArrow}, 1, -1}));

class Axes : public TestWorld {};

TEST_F(Axes, KeyAxisEasesInAtThreeUnitsPerSecond) {
    boot();
    InputService::get().feedKey(KeyCode::D, true);
    frames(1);
    // 3 units per second over 60 frames is 0.05 a frame, so 19 frames give 0.95. The 21st would
    // reach 1.05 and is held at 1.
    EXPECT_NEAR(Input::getAxis("Horizontal"), 3.0f / 60, 1e-5);
    frames(18);  // 19 frames: 0.95
    EXPECT_NEAR(Input::getAxis("Horizontal"), 0.95f, 1e-4);
    frames(2);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1.0f);
    // Reversing starts from rest rather than passing back through the old side.
    InputService::get().feedKey(KeyCode::D, false);
    InputService::get().feedKey(KeyCode::A, true);
    frames(1);
    // Easing back from 1 would read 0.95 after this frame. Starting again from 0 gives -0.05.
    EXPECT_NEAR(Input::getAxis("Horizontal"), -3.0f / 60, 1e-5);
}

TEST_F(Axes, SetValueWinsUntilReleased) {
    boot();
    InputService& input = InputService::get();
    input.feedKey(KeyCode::W, true);
    // A set value overrides the held W key in both the eased and the raw reading.
    input.setAxis("Vertical", -0.25f);
    frames(1);
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), -0.25f);
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Vertical"), -0.25f);
    input.releaseAxis("Vertical");
    // Read without a frame in between: the release takes effect at once, and W, still held, gives
    // 1 again.
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Vertical"), 1.0f);
    // An axis can be set under a name that no key feeds, while a name that was never set reads 0.
    input.setAxis("Throttle", 0.5f);
    EXPECT_FLOAT_EQ(Input::getAxis("Throttle"), 0.5f);
    EXPECT_FLOAT_EQ(Input::getAxis("Nothing"), 0.0f);
}

TEST_F(Axes, PointerMotionAndScrollLastOneFrame) {
    boot();
    InputService& input = InputService::get();
    // Gives the pointer a starting place, so the motion below is measured from (100, 100).
    input.feedPointerPosition({100, 100});
    frames(1);
    input.feedPointerPosition({110, 95});
    input.feedPointerPosition({130, 90});
    input.feedScroll({0, 2});
    frames(1);
    EXPECT_EQ(Input::mousePosition(), Vec2(130, 90));
    // The two moves add up to (30, -10) and the axes read a tenth of that, 3 and -1. The scroll of
    // 2 likewise reads 0.2 on its axis, while mouseScrollDelta keeps the full 2.
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), -1.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 2));
    frames(1);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse ScrollWheel"), 0.0f);
}

TEST(InputTouches, FingersBeginMoveAndEnd) {
    Log::setEcho(false);
    AppConfig config;
    config.buildList = {{"Empty", {}}};
    Application app(config);
    app.start();
    InputService& input = InputService::get();
    // Changes the count at once, without a frame. It is set back to 0 so that the finger fed next
    // is the only touch.
    input.setTouchCount(2);
    EXPECT_EQ(Input::touchCount(), 2);
    input.setTouchCount(0);
    input.feedTouch(4, {10, 20}, TouchPhase::Began);
    app.frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    input.feedTouch(4, {15, 20}, TouchPhase::Moved);
    app.frames(1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    // The finger went from x = 10 to x = 15.
    EXPECT_EQ(Input::getTouch(0).deltaPosition, Vec2(5, 0));
    app.frames(1);
    // No event was fed for this frame, so the finger that is still down turns Stationary.
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
    input.feedTouch(4, {15, 20}, TouchPhase::Ended);
    app.frames(1);
    // A lifted finger stays readable for one frame as Ended and is dropped in the next.
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    app.frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    // An index past the last touch gives an empty touch with id 0, not the finger fed above as 4.
    EXPECT_EQ(Input::getTouch(3).fingerId, 0);
}

}  // namespace
}  // namespace wh::test
