/*
 * Checks particle counts and play state as time is advanced in two ways: simulate() moves a system
 * directly, while advance() runs frames so that play, pause, stop and the time scale matter. The
 * helper's 10 births a second and 1 s lifetime make the expected counts easy to work out by hand.
 */
#include "platform/render.h"

#include "platform/engine/time.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class Particles : public TestWorld {
protected:
    void SetUp() override { boot(); }
    ParticleSystem& system(const char* name, Transform* parent = nullptr) {
        GameObject& o = CreateObject(name, parent);
        auto& p = o.addComponent<ParticleSystem>();
        p.playOnAwake = false;
        p.emission.rateOverTime = 10;
        p.startLifetime = 1.0f;
        return p;
    }
};

struct CountCase {
    const char* name;
    float seconds;
    bool loop;
    int expected;
};

class ParticleCount : public Particles, public ::testing::WithParamInterface<CountCase> {};

// 10 a second living 1 s each, in a 2 s cycle.
TEST_P(ParticleCount, SimulateAdvancesTheLiveCount) {
    const CountCase& c = GetParam();
    ParticleSystem& p = system("Rain");
    p.duration = 2;
    p.loop = c.loop;
    p.simulate(c.seconds);
    EXPECT_EQ(p.particleCount(), c.expected);
}

// Times end in .05 to stay clear of births and deaths, which fall on tenths. At 1.55 s the
// particles born from 0.6 to 1.5 s live: 10. Without looping, births end at 2 s, so at 2.55 s
// those from 1.6 to 2.0 s remain: 5. The last dies at 3.0 s.
INSTANTIATE_TEST_SUITE_P(Cases, ParticleCount,
                         ::testing::Values(CountCase{"Rising", 0.55f, true, 5},
                                           CountCase{"Steady", 1.55f, true, 10},
                                           CountCase{"LoopKeepsGoing", 5.55f, true, 10},
                                           CountCase{"OnceFadesOut", 2.55f, false, 5},
                                           CountCase{"OnceGone", 3.05f, false, 0}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(Particles, SameSeedSameCountHoweverTimeIsCut) {
    ParticleSystem& a = system("A");
    ParticleSystem& b = system("B");
    ParticleSystem& c = system("C");
    for (ParticleSystem* p : {&a, &b, &c})
        p->startLifetime = MinMaxFloat(0.2f, 1.8f);
    c.randomSeed = 99;
    a.simulate(1.2f);
    // One restarting call and three that continue (the last argument, false) add up to the same
    // 1.2 s that a covers in one step. Random lifetimes would expose draws that depend on the step
    // size.
    b.simulate(0.3f);
    for (int i = 0; i < 3; ++i)
        b.simulate(0.3f, true, false);
    c.simulate(1.2f);
    EXPECT_EQ(a.particleCount(), b.particleCount());
    ASSERT_EQ(a.particles().size(), b.particles().size());
    for (std::size_t i = 0; i < a.particles().size(); ++i)
        EXPECT_FLOAT_EQ(a.particles()[i].lifetime, b.particles()[i].lifetime);
    EXPECT_NE(a.particles().front().lifetime, c.particles().front().lifetime)
        << "another seed draws other lifetimes";
    a.simulate(1.2f);  // restart replays the same draws
    EXPECT_FLOAT_EQ(a.particles().front().lifetime, b.particles().front().lifetime);
}

TEST_F(Particles, ChildrenPlayStopAndSimulateWithTheParent) {
    ParticleSystem& parent = system("Fx");
    ParticleSystem& child = system("Sparks", &parent.transform());
    ParticleSystem& grandchild = system("Smoke", &child.transform());
    parent.play();
    EXPECT_TRUE(child.isPlaying());
    EXPECT_TRUE(grandchild.isPlaying());
    parent.stop(true, true);
    EXPECT_TRUE(child.isStopped());
    parent.play(false);
    EXPECT_FALSE(child.isPlaying()) << "without children only the parent plays";
    // Children are included by default, even though they were not playing: 0.55 s at 10 a second
    // gives each of them 5.
    parent.simulate(0.55f);
    EXPECT_EQ(child.particleCount(), 5);
    EXPECT_EQ(grandchild.particleCount(), 5);
}

TEST_F(Particles, FramesAdvanceScaledTimeUnlessToldOtherwise) {
    ParticleSystem& scaled = system("Scaled");
    ParticleSystem& real = system("Real");
    real.useUnscaledTime = true;
    scaled.play();
    real.play();
    Time::setTimeScale(0);
    // Half a second of real time: at scale 0 the scaled system gets none of it, the other emits 5.
    advance(0.5);
    EXPECT_EQ(scaled.particleCount(), 0);
    EXPECT_EQ(real.particleCount(), 5);
    Time::setTimeScale(1);
    advance(0.5);
    EXPECT_EQ(scaled.particleCount(), 5);
}

TEST_F(Particles, PauseFreezesAndStopLetsParticlesFade) {
    ParticleSystem& p = system("Fx");
    p.play();
    advance(0.5);
    const int live = p.particleCount();
    ASSERT_GT(live, 0);
    p.pause();
    EXPECT_FALSE(p.isPlaying());
    // Twice the 1 s lifetime, so the count could not hold if paused particles still aged.
    advance(2);
    EXPECT_EQ(p.particleCount(), live);
    // Resumed first, so that stop() acts on a running system: emission ends, but it counts as
    // playing until its last particle dies, within 1 s.
    p.play();
    p.stop();
    EXPECT_TRUE(p.isPlaying()) << "emitted particles still live";
    advance(1.1);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_TRUE(p.isStopped());
}

TEST_F(Particles, EmissionRateAndCapLimitTheCount) {
    ParticleSystem& p = system("Rain");
    p.emission.rateOverTime = 800;
    p.maxParticles = 300;
    // 800 a second for 0.5 s would be 400 births, and none would have died yet, so the 300 comes
    // from the cap.
    p.simulate(0.5f);
    EXPECT_EQ(p.particleCount(), 300);
    p.emission.enabled = false;
    // simulate() restarts from empty, so the 300 from before do not linger although their 1 s life
    // is not over.
    p.simulate(0.5f);
    EXPECT_EQ(p.particleCount(), 0);
}

TEST_F(Particles, PlayOnAwakeAndDisableClears) {
    GameObject& o = CreateObject("Dust");
    o.setActive(false);
    auto& p = o.addComponent<ParticleSystem>();
    EXPECT_FALSE(p.isPlaying());
    o.setActive(true);
    EXPECT_TRUE(p.isPlaying());
    advance(0.5);
    EXPECT_GT(p.particleCount(), 0);
    o.setActive(false);
    EXPECT_EQ(p.particleCount(), 0);
}

}  // namespace
}  // namespace wh::test
