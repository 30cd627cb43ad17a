/*
 * Checks how on-screen controls become driving input. Buttons, a steering wheel and a tilt reader
 * all exist at once; the global settings pick the scheme that steers and merge the controls into
 * one input. The tests work the controls by touch or by direct calls, read that merged input, and
 * at the end let it steer a real truck. They also cover controls that are hidden, destroyed or
 * copied.
 */
#include "platform/vehicle.h"
#include "runtime/input/InputService.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// 800 x 600 screen: left/right buttons bottom-left, brake and gas bottom-right, a
// 200-pixel steering wheel centred on the screen, and a tilt reader.
class SteeringSchemes : public TestWorld {
protected:
    void SetUp() override {
        // The screen size has to be set before boot() brings the app up, as the touch points below
        // rely on it.
        config_.device.screenWidth = 800;
        config_.device.screenHeight = 600;
        boot();
        Canvas& c = ui::MakeCanvas("Driving");
        left = &button(c, "Left", VehicleButtonRole::Left, {-300, -200});
        right = &button(c, "Right", VehicleButtonRole::Right, {-150, -200});
        brake = &button(c, "Brake", VehicleButtonRole::Brake, {150, -200});
        gas = &button(c, "Gas", VehicleButtonRole::Gas, {300, -200});
        wheel = &ui::MakeImage(c.transform(), "Wheel", {200, 200})
                     .gameObject()
                     .addComponent<VehicleSteeringWheel>();
        tilt = &CreateObject("Tilt").addComponent<VehicleTiltSteering>();
        frames(1);
    }
    // The position counts from the middle of the screen: (-300, -200) puts the left button around
    // pixel (100, 100), covering 50 to 150 each way.
    VehicleTouchButton& button(Canvas& c, const char* name, VehicleButtonRole role, Vec2 at) {
        return ui::MakeImage(c.transform(), name, {100, 100}, at)
            .gameObject()
            .addComponent<VehicleTouchButton>(role);
    }
    void finger(int id, Vec2 at, TouchPhase phase) { InputService::get().feedTouch(id, at, phase); }

public:
    // Public because the last test's lambdas reach them through a SteeringSchemes reference, and
    // C++ denies a derived class protected access through its base type.
    VehicleTouchButton *left = nullptr, *right = nullptr, *brake = nullptr, *gas = nullptr;
    VehicleSteeringWheel* wheel = nullptr;
    VehicleTiltSteering* tilt = nullptr;
};

TEST_F(SteeringSchemes, StartsOnTouchButtonsAndSwitches) {
    EXPECT_EQ(VehicleSettings::mobileController(), MobileController::TouchScreen);
    for (MobileController m :
         {MobileController::Gyro, MobileController::SteeringWheel, MobileController::TouchScreen}) {
        VehicleSettings::setMobileController(m);
        EXPECT_EQ(VehicleSettings::mobileController(), m);
    }
    // A value outside the enum is logged and leaves the touch buttons in force.
    VehicleSettings::setMobileController(MobileController(7));
    EXPECT_EQ(VehicleSettings::mobileController(), MobileController::TouchScreen);
    EXPECT_TRUE(log.contains("unknown mobile controller 7"));
}

// Every control is worked at once; only the scheme in force steers, the pedals always count.
TEST_F(SteeringSchemes, OnlyTheSchemeInForceSteers) {
    finger(0, {250, 100}, TouchPhase::Began);  // right button
    finger(1, {400, 380}, TouchPhase::Began);  // top of the wheel
    finger(2, {700, 100}, TouchPhase::Began);  // gas
    frames(1);
    // The wheel's centre is at (400, 300), so going from 80 pixels above it to 80 pixels right of
    // it is 90 degrees.
    finger(1, {480, 300}, TouchPhase::Moved);  // a quarter turn clockwise
    InputService::get().setAxis("Tilt", -0.5f);
    frames(1);
    ASSERT_TRUE(right->pressed());
    ASSERT_NEAR(wheel->angle(), 90.0f, 0.5f);
    struct Case {
        MobileController mode;
        float steer;
    };
    // All three controls stay as they are, and each gives a different steer, so the result shows
    // which one was read. The wheel's 90 of 270 degrees comes to a third.
    for (Case c : {Case{MobileController::TouchScreen, 1.0f},
                   Case{MobileController::SteeringWheel, 90.0f / 270.0f},
                   Case{MobileController::Gyro, -0.5f}}) {
        SCOPED_TRACE(int(c.mode));
        VehicleSettings::setMobileController(c.mode);
        VehicleInput in = VehicleSettings::mobileInput();
        EXPECT_NEAR(in.steer, c.steer, 1e-3f);
        EXPECT_EQ(in.throttle, 1.0f);
        EXPECT_EQ(in.brake, 0.0f);
    }
}

TEST_F(SteeringSchemes, ButtonsHoldWhilePressedAndOpposingSteerCancels) {
    finger(0, {100, 100}, TouchPhase::Began);
    finger(1, {550, 100}, TouchPhase::Began);
    frames(1);
    EXPECT_EQ(VehicleSettings::mobileInput().steer, -1.0f);
    EXPECT_EQ(VehicleSettings::mobileInput().brake, 1.0f);
    // Left is still held, so -1 and 1 add up to 0.
    finger(2, {250, 100}, TouchPhase::Began);
    frames(1);
    EXPECT_EQ(VehicleSettings::mobileInput().steer, 0.0f);
    finger(0, {100, 100}, TouchPhase::Ended);
    finger(1, {550, 100}, TouchPhase::Ended);
    frames(1);
    EXPECT_EQ(VehicleSettings::mobileInput().steer, 1.0f);
    EXPECT_EQ(VehicleSettings::mobileInput().brake, 0.0f);
    // Hiding a held button lets go of it.
    right->gameObject().setActive(false);
    right->gameObject().setActive(true);
    EXPECT_FALSE(right->pressed());
    EXPECT_EQ(VehicleSettings::mobileInput().steer, 0.0f);
}

TEST_F(SteeringSchemes, DestroyedControlsStopCounting) {
    gas->setPressed(true);
    ASSERT_EQ(VehicleSettings::mobileInput().throttle, 1.0f);
    Destroy(gas->gameObject());
    // Lets the destruction go through before the input is read again.
    frames(1);
    EXPECT_EQ(VehicleSettings::mobileInput().throttle, 0.0f);
}

TEST_F(SteeringSchemes, CopiesOfControlsStartReleasedAndCountOnTheirOwn) {
    gas->setPressed(true);
    // Holds and turns the wheel before copying, so that there is a state the copy could wrongly
    // inherit.
    wheel->onPointerDown({});
    wheel->setAngle(100);
    GameObject& gasCopy = Instantiate(gas->gameObject(), &gas->transform().root());
    GameObject& wheelCopy = Instantiate(wheel->gameObject(), &wheel->transform().root());
    auto* g2 = gasCopy.getComponent<VehicleTouchButton>();
    auto* w2 = wheelCopy.getComponent<VehicleSteeringWheel>();
    EXPECT_FALSE(g2->pressed());
    // The role is a setting and is copied; pressed, held and angle are momentary and start afresh.
    EXPECT_EQ(g2->role, VehicleButtonRole::Gas);
    EXPECT_FALSE(w2->held());
    EXPECT_EQ(w2->angle(), 0.0f);
    gas->setPressed(false);
    // With the original released, any throttle left here would come from the copy.
    EXPECT_EQ(VehicleSettings::mobileInput().throttle, 0.0f);
    g2->setPressed(true);
    EXPECT_EQ(VehicleSettings::mobileInput().throttle, 1.0f);
}

// The same truck steers right from each scheme's control.
TEST_F(SteeringSchemes, EachSchemeSteersATruck) {
    CreateObject("Ground").addComponent<GroundCollider>();
    TruckOptions o;
    o.position = {0, 0.6f, 0};
    o.withVisuals = false;
    VehicleController& vc = *MakePrimitiveTruck(o).getComponent<VehicleController>();
    // Lets the road wheels reach the full steering angle within the few frames that each case
    // runs.
    vc.steerSpeed = 0;
    struct Case {
        MobileController mode;
        void (*work)(SteeringSchemes&);
        float steer;
    };
    const Case cases[] = {
        {MobileController::TouchScreen, [](SteeringSchemes& t) { t.right->setPressed(true); }, 1},
        {MobileController::SteeringWheel,
         [](SteeringSchemes& t) {
             PointerEvent grip;
             grip.position = {400, 380};
             // The wheel has to be held, or it would turn back towards the centre during the
             // frames below. 135 of 270 degrees is half steer.
             t.wheel->onPointerDown(grip);
             t.wheel->setAngle(135);
         },
         0.5f},
        {MobileController::Gyro,
         [](SteeringSchemes&) { InputService::get().setAxis("Tilt", 0.25f); }, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        VehicleSettings::setMobileController(c.mode);
        c.work(*this);
        // Four frames of 1/60 s make about 0.067 s, room for three physics steps of 0.02 s.
        frames(4);
        // The tilt reader answers only to its own axis, so it reads 0 while another control
        // steers.
        EXPECT_NEAR(tilt->steer(), c.mode == MobileController::Gyro ? c.steer : 0.0f, 1e-4f);
        EXPECT_NEAR(vc.currentInput().steer, c.steer, 1e-3f);
        EXPECT_NEAR(vc.steerAngle(), c.steer * vc.maxSteerAngle, 1e-3f);
        // Leaves every control at rest for the next round. The angle is zeroed before the wheel is
        // let go, so there is no turning back left to do.
        right->setPressed(false);
        wheel->setAngle(0);
        wheel->onPointerUp({});
        InputService::get().releaseAxis("Tilt");
    }
}

}  // namespace
}  // namespace wh::test
