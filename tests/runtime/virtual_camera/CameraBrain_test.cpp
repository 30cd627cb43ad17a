/*
 * Checks which virtual camera the brain picks and how it moves the real camera there. Tests change
 * a priority, an enabled state or a target, run frames, then read the position and field of view
 * the brain wrote. Intro and Player differ by 10 m in x and 20° in field of view, so both values
 * show how far a blend has come. The fixture runs one frame first, so a test starts with Intro
 * settled and not in the middle of a blend.
 */
#include "platform/virtual_camera.h"

#include "platform/engine/time.h"
#include "platform/render.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// A brain on the real camera and two virtual cameras: Intro at the origin (60°) and
// Player 10 m to the right (40°). Intro starts live.
class Brain : public TestWorld {
protected:
    void SetUp() override {
        boot();
        GameObject& cam = CreateObject("Main Camera");
        camera = &cam.addComponent<Camera>();
        brain = &cam.addComponent<CameraBrain>();
        // One second is 60 frames, so a linear blend covers 1/60 of the way in each frame.
        brain->defaultBlend = {BlendStyle::Linear, 1.0f};
        intro = &virtualCamera("Intro", {0, 0, 0}, 60, 10);
        player = &virtualCamera("Player", {10, 0, 0}, 40, 5);
        // The brain chooses during a frame; this one makes Intro live, since its priority 10 beats
        // Player's 5.
        frames(1);
    }
    VirtualCamera& virtualCamera(const char* name, Vec3 at, float fov, int priority) {
        GameObject& o = CreateObject(name);
        o.transform().setPosition(at);
        auto& v = o.addComponent<VirtualCamera>();
        v.lens.fieldOfView = fov;
        v.priority = priority;
        return v;
    }
    float x() const { return brain->transform().position().x; }

    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* intro = nullptr;
    VirtualCamera* player = nullptr;
};

TEST_F(Brain, FirstLiveCameraIsTakenAtOnce) {
    EXPECT_EQ(brain->activeVirtualCamera(), intro);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
}

struct BlendCase {
    const char* name;
    BlendStyle style;
    int frames;
    // Applies to position and field of view alike: 0.25 means x = 2.5 and a field of view of 55.
    float weight;  // share of the way to Player after that many frames
};

class BrainBlend : public Brain, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BrainBlend, PrioritySwitchBlendsOverTheDefaultBlend) {
    const BlendCase& c = GetParam();
    brain->defaultBlend.style = c.style;
    // Dropping Intro below Player's 5 hands over the view without disabling either camera.
    intro->priority = 0;
    frames(c.frames);
    EXPECT_EQ(brain->activeVirtualCamera(), player);
    EXPECT_TRUE(brain->isBlending());
    EXPECT_NEAR(x(), 10 * c.weight, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView, 60 - 20 * c.weight, 1e-3f);
    // Brings the total to 59 frames whatever the case, so the next single frame completes the
    // 60-frame blend.
    frames(59 - c.frames);
    EXPECT_TRUE(brain->isBlending()) << "one frame before the end";
    frames(1);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_FLOAT_EQ(x(), 10);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
}

// Ease follows 3t² - 2t³: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625, or x = 1.5625. At the
// half-way point it equals the linear weight, so only the quarter cases tell the styles apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrainBlend,
    ::testing::Values(BlendCase{"LinearHalf", BlendStyle::Linear, 30, 0.5f},
                      BlendCase{"LinearQuarter", BlendStyle::Linear, 15, 0.25f},
                      BlendCase{"EaseHalf", BlendStyle::EaseInOut, 30, 0.5f},
                      BlendCase{"EaseQuarter", BlendStyle::EaseInOut, 15, 0.15625f}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(Brain, CutSwitchesAtOnce) {
    // Two ways to get a cut: the Cut style, whose 2 s length must be ignored, and a blend of zero
    // length.
    const CameraBlend cuts[] = {{BlendStyle::Cut, 2.0f}, {BlendStyle::Linear, 0.0f}};
    for (const CameraBlend& cut : cuts) {
        brain->defaultBlend = cut;
        intro->priority = 0;
        frames(1);
        EXPECT_EQ(brain->activeVirtualCamera(), player);
        EXPECT_FALSE(brain->isBlending());
        EXPECT_FLOAT_EQ(x(), 10);
        EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
        // Returns to Intro by the same cut, so the next round starts from the same state.
        intro->priority = 10;
        frames(1);
        EXPECT_FLOAT_EQ(x(), 0);
    }
}

TEST_F(Brain, NewestEnabledWinsATieAndDisablingFallsBack) {
    // Equal to Intro's priority, so only the order of enabling can decide.
    player->priority = 10;
    brain->defaultBlend.style = BlendStyle::Cut;
    frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), player) << "enabled after Intro";
    // Enabling again makes Intro the newest of the two, which turns the tie around.
    intro->setEnabled(false);
    intro->setEnabled(true);
    frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), intro);
    intro->gameObject().setActive(false);
    frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), player);
    Destroy(player->gameObject());
    frames(2);
    EXPECT_EQ(brain->activeVirtualCamera(), nullptr);
    EXPECT_FLOAT_EQ(x(), 10) << "with no live camera the camera stays put";
}

TEST_F(Brain, SwitchDuringABlendStartsFromTheBlendedView) {
    intro->priority = 0;
    frames(30);
    ASSERT_NEAR(x(), 5, 1e-3f);
    // The new blend starts from the blended x = 5 and takes a full second again, so 30 frames
    // reach 2.5. Starting from Player's own place at 10 would give 5 instead.
    intro->priority = 20;
    frames(30);
    EXPECT_NEAR(x(), 2.5f, 1e-3f) << "half-way from 5 back to 0";
}

struct ClockCase {
    const char* name;
    BrainUpdate blendUpdate;
    bool ignoreTimeScale;
    float timeScale;
    // Real time times the time scale, unless the scale is ignored: half speed gives 0.25 s of a 1
    // s blend, so 0.25. With the scale at 0, only the case that ignores it moves.
    float weight;  // after 0.5 s of real time
};

class BrainClock : public Brain, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(BrainClock, BlendFollowsTheClockItIsGiven) {
    const ClockCase& c = GetParam();
    brain->blendUpdateMethod = c.blendUpdate;
    brain->ignoreTimeScale = c.ignoreTimeScale;
    Time::setTimeScale(c.timeScale);
    intro->priority = 0;
    advance(0.5);
    // Fixed steps land on 0.02 s boundaries: one step is 0.2 m of this blend.
    EXPECT_NEAR(x(), 10 * c.weight, 0.21f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrainClock,
    ::testing::Values(ClockCase{"LateScaled", BrainUpdate::LateUpdate, false, 1, 0.5f},
                      ClockCase{"LateFrozen", BrainUpdate::LateUpdate, false, 0, 0},
                      ClockCase{"LateRealTime", BrainUpdate::LateUpdate, true, 0, 0.5f},
                      ClockCase{"FixedSteps", BrainUpdate::FixedUpdate, false, 1, 0.5f},
                      ClockCase{"FixedHalfSpeed", BrainUpdate::FixedUpdate, false, 0.5f, 0.25f},
                      ClockCase{"FixedFrozen", BrainUpdate::FixedUpdate, false, 0, 0}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(Brain, FollowAndLookAtPlaceTheView) {
    GameObject& truck = CreateObject("Truck");
    truck.transform().setPosition({5, 0, 5});
    player->follow = truck;
    // The truck is not rotated, so the offset simply adds: (5, 0, 5) + (0, 2, -6) = (5, 2, -1).
    player->followOffset = {0, 2, -6};
    player->lookAt = truck;
    player->lookAtOffset = {0, 1, 0};
    player->priority = 20;
    brain->defaultBlend.style = BlendStyle::Cut;
    frames(1);
    EXPECT_NEAR(glm::length(brain->transform().position() - Vec3(5, 2, -1)), 0, 1e-4f);
    Vec3 wanted = glm::normalize(Vec3(5, 1, 5) - Vec3(5, 2, -1));
    EXPECT_NEAR(glm::dot(brain->transform().forward(), wanted), 1, 1e-4f);
    truck.transform().setPosition({5, 0, 15});
    frames(1);
    // The truck's new z of 15 minus the 6 m offset; one frame is enough because the follow has no
    // lag here.
    EXPECT_NEAR(brain->transform().position().z, 9, 1e-4f);
    EXPECT_NEAR(player->transform().position().z, 9, 1e-4f) << "the view moves its own object";
}

}  // namespace
}  // namespace wh::test
