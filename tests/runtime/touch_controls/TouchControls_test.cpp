#include "platform/touch_controls.h"

#include "runtime/input/InputService.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// What the game reads in its own update, so frame timing is checked too.
class StickReader : public Component {
    WH_COMPONENT(StickReader)
public:
    std::vector<Vec2> axes;
    std::vector<std::string> jump;
    void onUpdate() override {
        axes.push_back({Input::getAxis("Horizontal"), Input::getAxis("Vertical")});
        jump.push_back(std::string(Input::getButtonDown("Jump") ? "D" : "-") +
                       (Input::getButton("Jump") ? "H" : "-"));
    }
};

// 800 x 600 screen; a 200 x 200 stick centred at (200, 200) and a jump button at
// (600, 200).
class TouchControls : public TestWorld {
protected:
    void SetUp() override {
        config_.device.screenWidth = 800;
        config_.device.screenHeight = 600;
        boot();
        Canvas& c = ui::MakeCanvas("Controls");
        Image& pad = ui::MakeImage(c.transform(), "Stick", {200, 200}, {-200, -100});
        stick = &pad.gameObject().addComponent<TouchJoystick>();
        knob = &ui::MakeRect(pad.transform(), "Knob", {40, 40});
        stick->knob = Ref<RectTransform>(*knob);
        Image& jumpImage = ui::MakeImage(c.transform(), "Jump", {100, 100}, {200, -100});
        jump = &jumpImage.gameObject().addComponent<TouchButton>("Jump");
        reader = &CreateObject("Reader").addComponent<StickReader>();
        frames(1);
        reader->axes.clear();
        reader->jump.clear();
    }
    void finger(int id, Vec2 at, TouchPhase phase) { InputService::get().feedTouch(id, at, phase); }
    TouchJoystick* stick = nullptr;
    RectTransform* knob = nullptr;
    TouchButton* jump = nullptr;
    StickReader* reader = nullptr;
};

TEST_F(TouchControls, DragFeedsTheAxesAndReleaseSnapsBack) {
    finger(0, {250, 200}, TouchPhase::Began);
    frames(1);
    finger(0, {200, 140}, TouchPhase::Moved);
    frames(1);
    finger(0, {500, 200}, TouchPhase::Moved);  // far outside: full deflection, length 1
    frames(1);
    // The 40-wide knob stops with its edge on the 200-wide base's rim.
    EXPECT_NEAR(knob->anchoredPosition().x, 80, 1e-3);
    finger(0, {500, 200}, TouchPhase::Ended);
    frames(1);
    ASSERT_EQ(reader->axes.size(), 4u);
    EXPECT_NEAR(reader->axes[0].x, 0.5f, 1e-4);
    EXPECT_NEAR(reader->axes[0].y, 0.0f, 1e-4);
    EXPECT_NEAR(reader->axes[1].x, 0.0f, 1e-4);
    EXPECT_NEAR(reader->axes[1].y, -0.6f, 1e-4);
    EXPECT_NEAR(reader->axes[2].x, 1.0f, 1e-4);
    EXPECT_EQ(reader->axes[3], Vec2(0, 0));
    EXPECT_EQ(knob->anchoredPosition(), Vec2(0, 0));
    EXPECT_EQ(stick->value(), Vec2(0, 0));
}

TEST_F(TouchControls, KnobFollowsInsideTheRimAndStopsOnIt) {
    // Stick centre (200, 200); 100 reads as full deflection; the knob's centre may
    // travel 80 (base radius 100 minus knob radius 20).
    struct Case {
        Vec2 finger;
        Vec2 knob;
    };
    const Case cases[] = {
        {{240, 200}, {32, 0}},           // 40 out: 0.4 of the reach, 0.4 of the travel
        {{200, 299}, {0, 79.2f}},        // just inside the rim
        {{200, 301}, {0, 80}},           // just past it: held on the rim
        {{500, 500}, {56.57f, 56.57f}},  // far out on the diagonal: on the rim, not the corner
    };
    for (const Case& c : cases) {
        // Pressed at the centre, then dragged out (the rim lies on the pad's edge).
        finger(0, {200, 200}, TouchPhase::Began);
        frames(1);
        finger(0, c.finger, TouchPhase::Moved);
        frames(1);
        const Vec2 at = knob->anchoredPosition();
        EXPECT_NEAR(at.x, c.knob.x, 0.02f) << c.finger.x << " " << c.finger.y;
        EXPECT_NEAR(at.y, c.knob.y, 0.02f) << c.finger.x << " " << c.finger.y;
        EXPECT_LE(glm::length(at) + 20, 100.01f) << "the knob crossed the rim";
        finger(0, c.finger, TouchPhase::Ended);
        frames(1);
    }
}

TEST_F(TouchControls, SetKnobTravelWinsAndBadDeflectionsStayCentred) {
    stick->knobTravel = 50;
    finger(0, {210, 200}, TouchPhase::Began);
    frames(1);
    EXPECT_NEAR(knob->anchoredPosition().x, 5, 1e-3);
    finger(0, {400, 200}, TouchPhase::Moved);
    frames(1);
    EXPECT_NEAR(knob->anchoredPosition().x, 50, 1e-3);
    EXPECT_EQ(TouchJoystick::knobOffset({NAN, 0}, 80), Vec2(0, 0));
    EXPECT_EQ(TouchJoystick::knobOffset({0.5f, 0}, 0), Vec2(0, 0));
    EXPECT_EQ(TouchJoystick::knobOffset({3, 4}, 10), Vec2(6, 8));
}

TEST_F(TouchControls, DiagonalDeflectionIsClampedToTheUnitCircle) {
    finger(0, {400, 400}, TouchPhase::Began);  // outside the pad: nothing
    frames(1);
    EXPECT_EQ(reader->axes.back(), Vec2(0, 0));
    finger(0, {400, 400}, TouchPhase::Ended);
    finger(1, {200, 200}, TouchPhase::Began);
    finger(1, {600, 600}, TouchPhase::Moved);
    frames(1);
    EXPECT_NEAR(glm::length(reader->axes.back()), 1.0f, 1e-4);
    EXPECT_NEAR(reader->axes.back().x, reader->axes.back().y, 1e-4);
}

TEST_F(TouchControls, ReleaseHandsTheAxesBackToTheKeyboard) {
    InputService::get().feedKey(KeyCode::D, true);
    finger(0, {150, 200}, TouchPhase::Began);
    frames(1);
    EXPECT_NEAR(Input::getAxisRaw("Horizontal"), -0.5f, 1e-4);
    finger(0, {150, 200}, TouchPhase::Ended);
    frames(1);
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), 1.0f);
}

TEST_F(TouchControls, StickAndButtonWorkWithTwoFingersAtOnce) {
    finger(0, {250, 200}, TouchPhase::Began);
    finger(1, {600, 200}, TouchPhase::Began);
    frames(2);
    finger(1, {600, 200}, TouchPhase::Ended);
    frames(1);
    // The press counts in the frame its touch began, like a key.
    EXPECT_EQ(reader->jump, (std::vector<std::string>{"DH", "-H", "--"}));
    EXPECT_NEAR(reader->axes.back().x, 0.5f, 1e-4);
    EXPECT_FALSE(jump->pressed());
}

TEST_F(TouchControls, DisablingAHeldControlReleasesIt) {
    finger(0, {600, 200}, TouchPhase::Began);
    frames(1);
    EXPECT_TRUE(Input::getButton("Jump"));
    jump->gameObject().setActive(false);
    frames(1);
    EXPECT_FALSE(Input::getButton("Jump"));
    EXPECT_TRUE(Input::getButtonUp("Jump"));
}

TEST_F(TouchControls, TouchKeyHoldsItsKeyWithTheMouseToo) {
    Canvas& c = ui::MakeCanvas("Keys", 1);
    Image& img = ui::MakeImage(c.transform(), "Run", {100, 100}, {0, 200});
    img.gameObject().addComponent<TouchKey>(KeyCode::LeftShift);
    InputService& input = InputService::get();
    input.feedPointerPosition({400, 500});
    input.feedMouseButton(0, true);
    frames(1);
    EXPECT_TRUE(Input::getKeyDown(KeyCode::LeftShift));
    input.feedMouseButton(0, false);
    frames(1);
    EXPECT_TRUE(Input::getKeyUp(KeyCode::LeftShift));
    EXPECT_FALSE(Input::getKey(KeyCode::LeftShift));
}

}  // namespace
}  // namespace wh::test
