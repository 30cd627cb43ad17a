#include "game/presentation/Example.h"

#include <algorithm>
#include <cmath>

#include "support/TestWorld.h"

namespace wh::test {
namespace {

// Frames of 1/64 s: one second is 64 frames.
class SlowOrbit : public TestWorld {
protected:
    void SetUp() override {
        config_.frameDelta = 1.0f / 64;
        boot();
        frames(1);
    }
    /// Degrees between the orbiter's direction from the centre now and at the start.
    static float turned(Vec3 now) {
        const Vec3 from = glm::normalize(Vec3(10, 0, 0));
        const Vec3 to = glm::normalize(Vec3(now.x - 0, 0, now.z - 5));
        return glm::degrees(std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f)));
    }
};

TEST_F(SlowOrbit, TwentyDegreesPerSecondAboutTheTarget) {
    GameObject& centre = CreateObject("Centre");
    centre.transform().setPosition({0, 0, 5});
    GameObject& moon = CreateObject("Moon");
    moon.transform().setPosition({10, 2, 5});
    moon.addComponent<Example>().target = Ref<GameObject>(centre);
    frames(1);  // the first frame turns by one frame's step
    frames(63);
    const Vec3 p = moon.transform().position();
    EXPECT_NEAR(turned(p), 20.0f, 1e-2f);
    EXPECT_NEAR(glm::length(Vec3(p.x, 0, p.z - 5)), 10.0f, 1e-3f) << "stays on the circle";
    EXPECT_NEAR(p.y, 2.0f, 1e-4f) << "about the up axis";
    Time::setTimeScale(0);
    frames(64);
    EXPECT_NEAR(turned(moon.transform().position()), 20.0f, 1e-2f) << "frozen with the game";
}

}  // namespace
}  // namespace wh::test
