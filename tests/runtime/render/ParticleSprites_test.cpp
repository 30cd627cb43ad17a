#include "runtime/render/ParticleSprites.h"

#include <cmath>

#include "runtime/render/RenderWorld.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

// Near the lens a sprite stops growing at its share of the view's height: at 60 degrees
// the view is 1.1547 m tall per metre of depth.
TEST(ParticleSpriteSize, GrowsNoLargerThanItsShareOfTheView) {
    struct Case {
        float size, depth, fov, share, want;
    };
    const Case cases[] = {
        {1.0f, 10.0f, 60.0f, 0.12f, 1.0f},        // far: its own size
        {1.38f, 10.0f, 60.0f, 0.12f, 1.38f},      // just under the cap
        {1.39f, 10.0f, 60.0f, 0.12f, 1.385641f},  // just over it
        {5.0f, 1.0f, 60.0f, 0.12f, 0.1385641f},   // at the lens
        {5.0f, 1.0f, 90.0f, 0.5f, 1.0f},          // a wide view, half of it
        {5.0f, 1.0f, 60.0f, NAN, 1.1547005f},     // a bad share is taken as the whole view
        {5.0f, 1.0f, 60.0f, -0.5f, 1.1547005f},
        {1.0f, 0.0f, 60.0f, 0.12f, 0.0f},  // at or behind the eye: nothing
        {1.0f, -2.0f, 60.0f, 0.12f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ParticleSprites::cappedSize(c.size, c.depth, c.fov, c.share), c.want, 1e-5f)
            << c.size << " at " << c.depth;
}

// The preset's share picks particles spread through the emitter: of 20, the counts
// 7, 12, 16 and 20, never two skipped in a row at a share of a half.
TEST(ParticleSpriteSize, ShareSpreadsThroughTheEmitter) {
    struct Case {
        float share;
        int drawn;
    };
    for (Case c : {Case{0.35f, 7}, Case{0.6f, 12}, Case{0.8f, 16}, Case{1.0f, 20}, Case{0.0f, 0},
                   Case{1.5f, 20}}) {
        int count = 0;
        for (std::size_t i = 0; i < 20; ++i)
            count += ParticleSprites::inShare(i, c.share) ? 1 : 0;
        EXPECT_EQ(count, c.drawn) << c.share;
    }
    for (std::size_t i = 0; i + 1 < 20; ++i)
        EXPECT_TRUE(ParticleSprites::inShare(i, 0.5f) || ParticleSprites::inShare(i + 1, 0.5f));
}

class Sprites : public TestWorld {
protected:
    void SetUp() override { boot(); }
    // A still emitter at z with count particles of size metres, living 10 s.
    ParticleSystem& emitter(const char* name, float z, int count, float size) {
        GameObject& o = CreateObject(name);
        o.transform().setPosition({0, 0, z});
        auto& p = o.addComponent<ParticleSystem>();
        p.playOnAwake = false;
        p.startSpeed = MinMaxFloat(0.0f);
        p.startLifetime = MinMaxFloat(10.0f);
        p.startSize = MinMaxFloat(size);
        p.startColor = {1.0f, 0.5f, 0.25f, 0.8f};
        p.emission.rateOverTime = 100;
        p.simulate(float(count) / 100.0f + 0.001f);
        p.emission.rateOverTime = 0;
        return p;
    }
    ParticleView view;  // at the origin, looking along +z, 60 degrees
};

// Soft emitters and sparks land in their own lists, six corners a particle, with the
// disc's corner coordinates; what lies behind the eye is left out.
TEST_F(Sprites, SoftAndAdditiveGoToTheirOwnLists) {
    ParticleSystem& dust = emitter("Dust", 10, 3, 0.5f);
    ParticleSystem& sparks = emitter("Sparks", 10, 2, 0.5f);
    sparks.blend = ParticleSystem::Blend::Additive;
    emitter("Behind", -4, 5, 0.5f);
    ASSERT_EQ(dust.particleCount(), 3);
    ASSERT_EQ(sparks.particleCount(), 2);
    ParticleSprites s;
    s.build(RenderWorld::get().particleSystems(), view);
    EXPECT_EQ(s.soft.size(), 18u);
    EXPECT_EQ(s.additive.size(), 12u);
    EXPECT_EQ(s.drawn, 5);
    EXPECT_EQ(s.skipped, 5);
    const SpriteVertex& first = s.soft[0];
    EXPECT_FLOAT_EQ(first.u, -1);
    EXPECT_FLOAT_EQ(first.v, -1);
    EXPECT_FLOAT_EQ(s.soft[2].u, 1);
    EXPECT_FLOAT_EQ(s.soft[2].v, 1);
    EXPECT_FLOAT_EQ(first.r, 1.0f);
    EXPECT_FLOAT_EQ(first.g, 0.5f);
    EXPECT_FLOAT_EQ(first.a, 0.8f);
    // A 0.5 m sprite 10 m away: corners a quarter metre off its centre.
    EXPECT_NEAR(first.x, -0.25f, 1e-4f);
    EXPECT_NEAR(first.y, -0.25f, 1e-4f);
    EXPECT_NEAR(first.z, 10.0f, 1e-4f);
    // A second build starts from empty lists.
    s.build(RenderWorld::get().particleSystems(), view);
    EXPECT_EQ(s.soft.size(), 18u);
}

// A large leaf drifting past the lens stays within the emitter's share of the view:
// 4 m across at 2 m in front with a 0.12 share is drawn 0.2771 m across.
TEST_F(Sprites, ACloseSpriteIsCappedOnScreen) {
    ParticleSystem& leaf = emitter("Leaf", 2, 1, 4.0f);
    ParticleSprites s;
    s.build(RenderWorld::get().particleSystems(), view);
    ASSERT_EQ(s.soft.size(), 6u);
    EXPECT_NEAR(s.soft[2].x - s.soft[0].x, 0.2771281f, 1e-4f);
    leaf.maxScreenSize = 1.0f;
    s.build(RenderWorld::get().particleSystems(), view);
    EXPECT_NEAR(s.soft[2].x - s.soft[0].x, 2.309401f, 1e-4f);
    // Moved out to 40 m it is drawn at its own size.
    leaf.maxScreenSize = 0.12f;
    view.eye = {0, 0, -38};
    s.build(RenderWorld::get().particleSystems(), view);
    EXPECT_NEAR(s.soft[2].x - s.soft[0].x, 4.0f, 1e-4f);
}

// Particles fade over the last fifth of their life: 0.8 alpha at 90 % of it is 0.4.
TEST_F(Sprites, FadeOverTheLastFifthOfLife) {
    ParticleSystem& dust = emitter("Dust", 10, 1, 0.5f);
    struct Case {
        float seconds, alpha;
    };
    // Born at 0.01 s into a 10 s life; each case ages it further.
    float aged = 0.0f;
    for (Case c : {Case{7.5f, 0.8f}, Case{0.5f, 0.8f}, Case{1.0f, 0.4f}}) {
        dust.simulate(c.seconds, true, false);
        aged += c.seconds;
        ParticleSprites s;
        s.build(RenderWorld::get().particleSystems(), view);
        ASSERT_EQ(s.soft.size(), 6u) << aged;
        EXPECT_NEAR(s.soft[0].a, c.alpha, 0.01f) << aged;
    }
}

}  // namespace
}  // namespace wh::test
