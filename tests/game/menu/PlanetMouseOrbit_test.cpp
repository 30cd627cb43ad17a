/*
 * Checks a mouse-driven camera orbit: the static angle clamp on its own, then yaw, pitch and zoom
 * as frames pass. The fixture places the orbit object with a 45 degree yaw and a target at (1, 2,
 * 3), then runs one frame so the angles are taken over before a test feeds an axis. A fed axis
 * value holds for the following frames, so the expected angles grow by a fixed step per frame.
 */
#include "game/menu/PlanetMouseOrbit.h"

#include "runtime/input/InputService.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

struct AngleCase {
    float angle, min, max, expected;
};

// One turn at most is added or taken off before the clamp: -400 becomes -40, while 800 becomes 440
// and is then cut to 360.
TEST(OrbitClampAngle, WrapsOnceThenClamps) {
    const AngleCase cases[] = {
        {30, -20, 80, 30},
        {80, -20, 80, 80},
        {81, -20, 80, 80},
        {-20, -20, 80, -20},
        {-21, -20, 80, -20},
        {-370, -20, 80, -10},
        {370, -20, 80, 10},
        {-360, -360, 360, -360},
        {360, -360, 360, 360},
        {-400, -360, 360, -40},
        {400, -360, 360, 40},
        {800, -360, 360, 360},
        // Pitches read back as 0..360 are not unwrapped: 350 is above 80, not -10.
        {350, -20, 80, 80},
    };
    for (const AngleCase& c : cases)
        EXPECT_FLOAT_EQ(PlanetMouseOrbit::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle << " in " << c.min << ".." << c.max;
}

class Orbit : public TestWorld {
protected:
    void build() {
        boot();
        GameObject& planet = CreateObject("Planet");
        planet.transform().setPosition({1, 2, 3});
        GameObject& cameraObject = CreateObject("Camera");
        cameraObject.transform().setEulerAngles({0, 45, 0});
        orbit = &cameraObject.addComponent<PlanetMouseOrbit>();
        orbit->target = planet;
        frames(1);
    }
    void axis(const char* name, float value) { InputService::get().setAxis(name, value); }
    // Position and rotation must agree: the object is the current distance from the target, and a
    // dot product of 1 means it faces straight at it.
    void expectLooksAtTarget() {
        const Vec3 target{1, 2, 3};
        const Transform& t = orbit->transform();
        EXPECT_NEAR(glm::distance(t.position(), target), orbit->distance, 1e-3f);
        EXPECT_NEAR(glm::dot(t.forward(), glm::normalize(target - t.position())), 1.0f, 1e-4f);
    }
    PlanetMouseOrbit* orbit = nullptr;
};

TEST_F(Orbit, StartsFromTheObjectsAnglesAndCirclesTheTarget) {
    build();
    EXPECT_NEAR(orbit->x, 45, 1e-3f);
    EXPECT_NEAR(orbit->y, 0, 1e-3f);
    expectLooksAtTarget();
    axis("Mouse X", 2);  // 2 x 250 x 0.02 = 10 degrees a frame
    frames(3);
    EXPECT_NEAR(orbit->x, 75, 1e-3f);
    expectLooksAtTarget();
}

TEST_F(Orbit, PitchStaysWithinItsLimits) {
    build();
    axis("Mouse Y", -10);  // pitch += 24 degrees a frame
    frames(3);
    EXPECT_NEAR(orbit->y, 72, 1e-3f);
    // A fourth step would reach 96, so the upper limit of 80 holds.
    frames(1);
    EXPECT_FLOAT_EQ(orbit->y, 80);
    frames(5);
    EXPECT_FLOAT_EQ(orbit->y, 80);
    expectLooksAtTarget();

    axis("Mouse Y", 10);  // pitch -= 24 degrees a frame
    // From 80, four steps give 80 - 96 = -16; the fifth would give -40 and stops at -20.
    frames(4);
    EXPECT_NEAR(orbit->y, -16, 1e-3f);
    frames(1);
    EXPECT_FLOAT_EQ(orbit->y, -20);
    frames(5);
    EXPECT_FLOAT_EQ(orbit->y, -20);
    expectLooksAtTarget();
}

TEST_F(Orbit, ScrollZoomsRelativeToTheDistance) {
    build();
    axis("Mouse ScrollWheel", 0.1f);  // 0.1 x (1/60) x 25 x 10 m in the first frame
    frames(1);
    EXPECT_NEAR(orbit->distance, 10 - 0.1f / 60 * 25 * 10, 1e-4f);
    expectLooksAtTarget();
}

TEST_F(Orbit, WithoutATargetNothingMoves) {
    build();
    orbit->target = nullptr;
    const Vec3 before = orbit->transform().position();
    axis("Mouse X", 2);
    frames(3);
    // The yaw is checked too, so mouse input must not pile up while there is no target.
    EXPECT_FLOAT_EQ(orbit->x, 45);
    EXPECT_EQ(orbit->transform().position(), before);
}

}  // namespace
}  // namespace wh::test
