/*
 * Checks that a water surface's texture slides along u with game time. build() boots a stage with
 * one animated plane, and the tests advance the clock and read the offset back from the plane's
 * material. The offset follows 1 - 0.05 * t, stands still at time scale 0 and goes on from where
 * it stopped.
 */
#include "game/presentation/WaterAnimator.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

class Water : public TestWorld {
protected:
    Ref<MeshRenderer> surface;
    void build() {
        boot({scene("Stage", [this] {
            GameObject& o = CreateObject("Water");
            surface = o.addComponent<MeshRenderer>(PrimitiveShape::Plane, Material("Water"));
            o.addComponent<WaterAnimator>();
        })});
    }
    Vec2 offset() { return surface->material().mainTextureOffset(); }
};

struct TimeCase {
    double seconds;
    float u;
};

class WaterOffset : public Water, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(WaterOffset, SlidesFromOneAtFivePercentPerSecond) {
    build();
    advance(GetParam().seconds);
    // Confirms the clock first, so that a wrong time is not mistaken for a wrong offset.
    ASSERT_NEAR(Time::time(), GetParam().seconds, 1e-3);
    EXPECT_NEAR(offset().x, GetParam().u, 1e-4f);
    EXPECT_EQ(offset().y, 0.0f);
}

// Across zero at 20 s and on below it: the offset never wraps.
INSTANTIATE_TEST_SUITE_P(Times, WaterOffset,
                         ::testing::Values(TimeCase{1, 0.95f}, TimeCase{10, 0.5f},
                                           TimeCase{19, 0.05f}, TimeCase{20, 0.0f},
                                           TimeCase{21, -0.05f}, TimeCase{40, -1.0f}));

TEST_F(Water, StopsWhileTheGameIsPaused) {
    build();
    advance(10);
    // 10 s of play give 0.5, the paused 10 s add nothing, and 10 s more give 0, not -0.5.
    Time::setTimeScale(0);
    advance(10);
    EXPECT_NEAR(offset().x, 0.5f, 1e-4f);
    Time::setTimeScale(1);
    advance(10);
    EXPECT_NEAR(offset().x, 0.0f, 1e-4f);
}

TEST_F(Water, WithoutMeshRendererWarnsOnce) {
    boot({scene("Stage", [] { CreateObject("Bare").addComponent<WaterAnimator>(); })});
    // Several frames run, so a warning repeated per frame would raise the count above 1.
    frames(5);
    EXPECT_EQ(log.count(LogLevel::Warning, "has no mesh renderer"), 1);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace wh::test
