#include "platform/vehicle.h"
#include "runtime/input/InputService.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// A 200-pixel wheel centred at (400, 300) of an 800 x 600 screen.
class SteeringWheel : public TestWorld {
protected:
    void SetUp() override {
        config_.device.screenWidth = 800;
        config_.device.screenHeight = 600;
        boot();
        Canvas& c = ui::MakeCanvas("Driving");
        image = &ui::MakeImage(c.transform(), "Wheel", {200, 200});
        wheel = &image->gameObject().addComponent<VehicleSteeringWheel>();
        frames(1);
    }
    void finger(Vec2 at, TouchPhase phase) { InputService::get().feedTouch(0, at, phase); }
    // Drags from the top of the wheel round through the given points.
    void dragThrough(std::initializer_list<Vec2> points) {
        finger({400, 380}, TouchPhase::Began);
        frames(1);
        for (Vec2 p : points) {
            finger(p, TouchPhase::Moved);
            frames(1);
        }
    }
    Image* image = nullptr;
    VehicleSteeringWheel* wheel = nullptr;
};

TEST_F(SteeringWheel, DragTurnsItBothWaysAndShowsTheTurn) {
    struct Case {
        Vec2 to;
        float angle;
    };
    for (Case c : {Case{{480, 300}, 90}, Case{{320, 300}, -90}, Case{{400, 220}, 180}}) {
        SCOPED_TRACE(c.angle);
        wheel->setAngle(0);
        if (c.angle == 180)
            dragThrough({{480, 300}, c.to});
        else
            dragThrough({c.to});
        EXPECT_NEAR(wheel->angle(), c.angle, 0.5f);
        EXPECT_NEAR(wheel->steer(), c.angle / wheel->maxAngle, 1e-3f);
        // The image turns clockwise on screen for a positive angle: its up leans right.
        Vec3 up = image->transform().rotation() * Vec3(0, 1, 0);
        EXPECT_NEAR(up.x, std::sin(glm::radians(c.angle)), 1e-3f);
        finger(c.to, TouchPhase::Ended);
        frames(1);
    }
}

TEST_F(SteeringWheel, TurnsAreClampedAtFullLock) {
    wheel->maxAngle = 180;
    // Three quarter turns clockwise.
    dragThrough({{480, 300}, {400, 220}, {320, 300}});
    EXPECT_NEAR(wheel->angle(), 180.0f, 1e-3f);
    EXPECT_NEAR(wheel->steer(), 1.0f, 1e-4f);
}

TEST_F(SteeringWheel, ReleasedItReturnsToCentreAtReturnSpeed) {
    dragThrough({{480, 300}});
    finger({480, 300}, TouchPhase::Ended);
    frames(1);
    ASSERT_FALSE(wheel->held());
    float after = wheel->angle();
    // 600 degrees per second at 1/60 s frames: 10 degrees a frame.
    EXPECT_NEAR(after, 80.0f, 0.6f);
    frames(3);
    EXPECT_NEAR(wheel->angle(), after - 30.0f, 0.01f);
    frames(20);
    EXPECT_EQ(wheel->angle(), 0.0f);
    // Held, it stays where it was turned.
    dragThrough({{480, 300}});
    frames(10);
    EXPECT_NEAR(wheel->angle(), 90.0f, 0.5f);
}

TEST_F(SteeringWheel, MovesNearTheHubAreIgnored) {
    dragThrough({{480, 300}, {402, 301}, {400, 220}});
    // The point by the hub is skipped: the turn counts from the right to the bottom.
    EXPECT_NEAR(wheel->angle(), 180.0f, 0.5f);
}

}  // namespace
}  // namespace wh::test
