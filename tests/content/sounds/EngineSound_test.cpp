/*
 * Checks how the engine hum's pitch and volume follow speed and gas, first as plain arithmetic on
 * a default EngineSound, then on a simulated truck. The truck tests drive the vehicle through an
 * input override, step the app, and read the results back from the truck's AudioSource. What is
 * really heard is read from the audio system's voices, since the listener's volume and pause act
 * there and not on the source's own settings.
 */
#include "content/sounds/EngineSound.h"

#include <cmath>
#include <limits>

#include "content/sounds/GameSounds.h"
#include "platform/vehicle.h"
#include "runtime/audio/AudioSystem.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

using content::sounds::EngineSound;

struct PitchCase {
    const char* name;
    float speedKmh;
    float throttle;
    float pitch;  // with idle 0.6, top 1.6, gas +0.2 at 90 km/h top speed
};

class EnginePitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(EnginePitch, RisesWithSpeedAndGas) {
    EngineSound e;
    const PitchCase& c = GetParam();
    EXPECT_NEAR(e.pitchFor(c.speedKmh, 90.0f, c.throttle), c.pitch, 1e-5f);
}

// Speed is taken as a share of top speed, held between 0 and 1, and moves the pitch from 0.6 to
// 1.6; gas adds up to 0.2. At 45 of 90 km/h with full gas: 0.6 + 0.5 * 1.0 + 0.2 = 1.3. At 200
// km/h the share stays 1, giving 1.6.
INSTANTIATE_TEST_SUITE_P(
    Speeds, EnginePitch,
    ::testing::Values(
        PitchCase{"Idle", 0, 0, 0.6f}, PitchCase{"HalfSpeed", 45, 0, 1.1f},
        PitchCase{"HalfSpeedFullGas", 45, 1, 1.3f}, PitchCase{"TopSpeedFullGas", 90, 1, 1.8f},
        PitchCase{"BeyondTopIsTop", 200, 0, 1.6f}, PitchCase{"ReverseReadsAsStill", -10, 0, 0.6f},
        PitchCase{"NotANumberIsStill", std::numeric_limits<float>::quiet_NaN(), 0, 0.6f}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(EngineVolume, SwellsWithTheGasPedal) {
    EngineSound e;
    EXPECT_FLOAT_EQ(e.volumeFor(0), 0.35f);
    EXPECT_FLOAT_EQ(e.volumeFor(1), 0.8f);
    // A pedal value beyond 1 counts as full gas.
    EXPECT_FLOAT_EQ(e.volumeFor(5), 0.8f);
}

// A primitive truck with its sounds on flat ground; each step is one 0.02 s frame.
class TruckEngine : public TestWorld {
protected:
    void SetUp() override {
        boot();
        CreateObject("Ground").addComponent<GroundCollider>();
        TruckOptions o;
        o.position = {0, 0.6f, 0};
        o.withVisuals = false;
        truck = &MakePrimitiveTruck(o);
        content::sounds::FitTruckSounds(*truck);
        vc = truck->getComponent<VehicleController>();
        source = truck->getComponent<AudioSource>();
        // One second passes without input, so the tests begin with the truck standing and the hum
        // already running.
        steps(50);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            app().frame(0.02f);
    }
    GameObject* truck = nullptr;
    VehicleController* vc = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(TruckEngine, HumsAtIdleAndClimbsAsTheTruckGathersSpeed) {
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop);
    EXPECT_NEAR(source->pitch, 0.6f, 0.01f);
    vc->setInputOverride({.throttle = 1});
    steps(50);
    const float slow = source->pitch;
    const float slowSpeed = vc->speed();
    // The gas stays at full between the two readings, so the further rise in pitch comes from
    // speed alone.
    steps(100);
    EXPECT_GT(vc->speed(), slowSpeed + 5.0f);
    EXPECT_GT(slow, 0.85f) << "gas alone lifts it above idle";
    EXPECT_GT(source->pitch, slow + 0.1f);
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
}

TEST_F(TruckEngine, FallsSilentWhileFrozenAndWhenTheEngineIsOff) {
    Time::setTimeScale(0);
    steps(2);
    EXPECT_FALSE(source->isPlaying());
    Time::setTimeScale(1);
    steps(2);
    EXPECT_TRUE(source->isPlaying());
    vc->killEngine();
    steps(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(TruckEngine, ObeysTheListenersSwitchAndVolume) {
    AudioListener::volume = 0.5f;
    steps(1);
    AudioSystem& audio = AudioSystem::get();
    // No voice has a negative volume, so -1 left in place means the truck's voice was not found,
    // and the check below fails.
    float heard = -1;
    for (const AudioSystem::VoiceView& v : audio.voices())
        if (v.source.get() == source) heard = v.volume;
    // Idle volume 0.35 times listener volume 0.5 gives 0.175.
    EXPECT_NEAR(heard, 0.175f, 1e-4f);
    AudioListener::pause = true;
    const double before = source->mainVoice().position;
    steps(10);
    EXPECT_DOUBLE_EQ(source->mainVoice().position, before) << "sound off freezes the hum";
    // While the listener is paused, the truck's source must be missing from the list of sounding
    // voices, though its place in the clip is kept.
    for (const AudioSystem::VoiceView& v : audio.voices())
        EXPECT_NE(v.source.get(), source);
}

}  // namespace
}  // namespace wh::test
