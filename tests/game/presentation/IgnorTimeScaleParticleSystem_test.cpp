/*
 * Checks that particle effects keep running in real time while the game is frozen or almost
 * frozen. The particle system advances by scaled time on its own, and the component supplies the
 * missing time, for child systems too. Tests compare time() before and after 32 frames, which are
 * half a second.
 */
#include "game/presentation/IgnorTimeScaleParticleSystem.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

// Frames of 1/64 s; the effect's cycle is long, so its time reads the seconds run.
class RealTimeEffect : public TestWorld {
protected:
    void SetUp() override {
        config_.frameDelta = 1.0f / 64;
        boot();
        frames(1);
        GameObject& o = CreateObject("Sparks");
        system = &o.addComponent<ParticleSystem>();
        system->duration = 100;
        GameObject& c = CreateObject("Smoke", &o.transform());
        child = &c.addComponent<ParticleSystem>();
        child->duration = 100;
        effect = &o.addComponent<IgnorTimeScaleParticleSystem>();
        effect->ignoreTimescale = true;
        frames(1);
    }
    ParticleSystem* system = nullptr;
    ParticleSystem* child = nullptr;
    IgnorTimeScaleParticleSystem* effect = nullptr;
};

TEST_F(RealTimeEffect, AdvancesInRealTimeWhileFrozen) {
    // Nothing in the fixture assigns this reference; the component has found the system on its own
    // object.
    ASSERT_EQ(effect->particles.get(), system);
    const float before = system->time();
    const float childBefore = child->time();
    Time::setTimeScale(0);
    frames(32);
    EXPECT_NEAR(system->time() - before, 0.5f, 1e-4f);
    EXPECT_NEAR(child->time() - childBefore, 0.5f, 1e-4f) << "child emitters too";
    EXPECT_GT(system->particleCount(), 0);
    Time::setTimeScale(0.0001f);
    // Both halves are measured from the same start, so 64 frames give 1.0 s. The effect's own
    // clock may add 32/64 x 0.0001 = 0.00005 s, hence the wider tolerance.
    frames(32);
    EXPECT_NEAR(system->time() - before, 1.0f, 1e-3f) << "the result panels' scale";
}

TEST_F(RealTimeEffect, AtNormalSpeedItAddsNothing) {
    const float before = system->time();
    frames(32);
    EXPECT_NEAR(system->time() - before, 0.5f, 1e-4f) << "only the effect's own clock";
    Time::setTimeScale(0.5f);
    frames(32);
    // Half a second at half speed adds 0.25 to the earlier 0.5: plain slow motion is not made up
    // for, unlike a near stop.
    EXPECT_NEAR(system->time() - before, 0.75f, 1e-4f);
}

TEST_F(RealTimeEffect, SwitchedOffItFreezesWithTheGame) {
    effect->ignoreTimescale = false;
    const float before = system->time();
    Time::setTimeScale(0);
    frames(32);
    EXPECT_FLOAT_EQ(system->time(), before);
}

}  // namespace
}  // namespace wh::test
