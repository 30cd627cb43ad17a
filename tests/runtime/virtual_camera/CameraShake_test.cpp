/*
 * Checks the camera shake, which is held by static CameraShake functions rather than by a
 * component. A knock adds an amplitude and a duration, frames fade it in scaled game time, and the
 * brain applies the offset to the camera it drives. The tests read the amplitude where they can,
 * since the offset is only bounded by it.
 */
#include "platform/virtual_camera.h"

#include <cmath>
#include <limits>

#include "platform/render.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class Shake : public TestWorld {
protected:
    void SetUp() override { boot(); }
};

struct DecayCase {
    const char* name;
    int frames;      // of 1/60 s
    float expected;  // metres of shake left
};

class ShakeDecay : public Shake, public ::testing::WithParamInterface<DecayCase> {};

// What is left is 0.2 * (1 - t / 0.3): 17 frames are 0.2833 s, which leaves 0.0111. Frame 18 falls
// right on the end, so the cases sit on either side of it.
TEST_P(ShakeDecay, FadesLinearlyToNothingAtItsTime) {
    CameraShake::add(0.2f, 0.3f);
    frames(GetParam().frames);
    EXPECT_NEAR(CameraShake::amplitude(), GetParam().expected, 1e-4f);
    EXPECT_LE(glm::length(CameraShake::offset()), GetParam().expected + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Times, ShakeDecay,
                         ::testing::Values(DecayCase{"Start", 0, 0.2f},
                                           DecayCase{"Halfway", 9, 0.1f},
                                           DecayCase{"JustBefore", 17, 0.01111f},
                                           DecayCase{"JustAfter", 19, 0.0f}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(Shake, FrozenGameHoldsTheShake) {
    CameraShake::add(0.2f, 0.3f);
    Time::setTimeScale(0);
    frames(60);
    EXPECT_NEAR(CameraShake::amplitude(), 0.2f, 1e-4f);
}

// The stronger of the two wins: they neither add up to 0.4 nor does the later 0.1 replace the 0.3.
TEST_F(Shake, WeakerKnockKeepsTheStrongerShake) {
    CameraShake::add(0.3f, 0.3f);
    CameraShake::add(0.1f, 0.3f);
    EXPECT_FLOAT_EQ(CameraShake::amplitude(), 0.3f);
}

TEST_F(Shake, BadValuesAreIgnoredAndHugeOnesCapped) {
    CameraShake::add(std::numeric_limits<float>::quiet_NaN(), 0.3f);
    CameraShake::add(0.2f, -1.0f);
    // Covers both calls above: a NaN amplitude or a negative duration must leave no shake at all.
    EXPECT_FLOAT_EQ(CameraShake::amplitude(), 0.0f);
    CameraShake::add(50.0f, 0.3f);
    EXPECT_FLOAT_EQ(CameraShake::amplitude(), 1.0f);
}

TEST_F(Shake, BrainCameraShakesThenSettlesOnItsView) {
    GameObject& cam = CreateObject("Main Camera");
    cam.addComponent<Camera>();
    auto& brain = cam.addComponent<CameraBrain>();
    brain.defaultBlend = {BlendStyle::Cut, 0};
    GameObject& view = CreateObject("View");
    view.transform().setPosition({0, 2, -6});
    view.addComponent<VirtualCamera>();
    frames(1);
    EXPECT_FLOAT_EQ(cam.transform().position().z, -6.0f);

    CameraShake::add(0.25f, 0.3f);
    frames(3);  // 0.05 s in: still shaking
    const Vec3 shaken = cam.transform().position();
    EXPECT_GT(glm::length(shaken - Vec3(0, 2, -6)), 0.01f);
    frames(17);  // 0.333 s in: settled
    // The offset must be laid over the view afresh and not pile up in the transform, or the camera
    // would end away from (0, 2, -6).
    EXPECT_NEAR(glm::length(cam.transform().position() - Vec3(0, 2, -6)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace wh::test
