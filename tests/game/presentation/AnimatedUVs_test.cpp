/*
 * Checks a component that scrolls a surface's texture by adding speed times frame time to a
 * running offset and writing that offset to the material. The surface is built inside a scene at
 * boot, and the tests then let time pass and compare both the component's offsets and the
 * material's.
 */
#include "game/presentation/AnimatedUVs.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

class ScrollingTexture : public TestWorld {
protected:
    Ref<MeshRenderer> surface;
    Ref<AnimatedUVs> scroller;
    void build(std::optional<Vec2> speed) {
        boot({scene("Stage", [this, speed] {
            GameObject& o = CreateObject("Surface");
            surface = o.addComponent<MeshRenderer>(PrimitiveShape::Plane, Material("Surface"));
            auto& uv = o.addComponent<AnimatedUVs>();
            // Without a speed the component keeps its own defaults, which the first test relies
            // on.
            if (speed) {
                uv.speedx = speed->x;
                uv.speedY = speed->y;
            }
            scroller = uv;
        })});
    }
    Vec2 offset() { return surface->material().mainTextureOffset(); }
};

TEST_F(ScrollingTexture, DefaultsScrollHalfAUnitPerSecondAlongV) {
    build(std::nullopt);
    EXPECT_EQ(scroller->offsetx, 0.0f);
    EXPECT_EQ(scroller->offsety, 0.0f);
    // At 0.5 units per second the expected offset of 1 means two seconds, so a frame here lasts
    // 1/60 s.
    frames(120);
    EXPECT_NEAR(offset().x, 0.0f, 1e-5f);
    EXPECT_NEAR(offset().y, 1.0f, 1e-4f);
}

struct SpeedCase {
    Vec2 speed;
    double seconds;
};

class ScrollSpeed : public ScrollingTexture, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(ScrollSpeed, OffsetsAccumulateSpeedTimesTime) {
    build(GetParam().speed);
    advance(GetParam().seconds);
    // For example, a v speed of -0.3 over 5 s must give -1.5, a value that wrapping into 0 to 1
    // would change.
    Vec2 want = GetParam().speed * float(GetParam().seconds);
    EXPECT_NEAR(scroller->offsetx, want.x, 1e-3f);
    EXPECT_NEAR(scroller->offsety, want.y, 1e-3f);
    EXPECT_NEAR(offset().x, want.x, 1e-3f);
    EXPECT_NEAR(offset().y, want.y, 1e-3f);
}

// Offsets keep growing past 1 and below 0: there is no wrap.
INSTANTIATE_TEST_SUITE_P(Speeds, ScrollSpeed,
                         ::testing::Values(SpeedCase{{0.25f, 0.0f}, 2}, SpeedCase{{0.0f, -0.3f}, 5},
                                           SpeedCase{{0.1f, 0.5f}, 3}, SpeedCase{{1.5f, 2.0f}, 4}));

TEST_F(ScrollingTexture, FollowsScaledTime) {
    build(Vec2(0.0f, 1.0f));
    advance(1);
    // advance() counts real seconds. The first adds 1, the frozen second adds nothing, and two
    // seconds at half scale add 1 more, for a total of 2.
    Time::setTimeScale(0);
    advance(1);
    EXPECT_NEAR(offset().y, 1.0f, 1e-3f);
    Time::setTimeScale(0.5f);
    advance(2);
    EXPECT_NEAR(offset().y, 2.0f, 1e-3f);
}

}  // namespace
}  // namespace wh::test
