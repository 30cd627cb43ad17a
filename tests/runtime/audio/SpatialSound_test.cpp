/*
 * Checks how distance and direction turn into volume and pan. The gain curve is tested directly as
 * a static function over a table of distances, and the Spatial fixture then tests the whole path
 * with a camera as listener and a looping source placed around it. spatialBlend decides how much
 * of the positional result is used, from none at 0 to all at 1.
 */
#include <limits>

#include "platform/audio.h"
#include "platform/render.h"
#include "runtime/audio/AudioSystem.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

struct GainCase {
    const char* name;
    float distance;
    float gain;  // full within 5 m, 5/d beyond, faded out towards 150 m
};

class DistanceGain : public ::testing::TestWithParam<GainCase> {};

TEST_P(DistanceGain, FallsWithDistance) {
    EXPECT_NEAR(AudioSystem::distanceGain(GetParam().distance, 5, 150), GetParam().gain, 1e-5f);
}

// At 140 m the plain 5/140 would be about 0.0357; the fade leaves some 0.276 of that, hence
// 0.00985. A NaN distance has to give full gain, and a NaN result would fail the comparison.
INSTANTIATE_TEST_SUITE_P(
    Distances, DistanceGain,
    ::testing::Values(GainCase{"Beside", 1, 1}, GainCase{"AtMin", 5, 1}, GainCase{"Ten", 10, 0.5f},
                      GainCase{"Fifty", 50, 0.1f}, GainCase{"NearTheEdge", 140, 0.00985222f},
                      GainCase{"AtMax", 150, 0}, GainCase{"Beyond", 400, 0},
                      GainCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 1}),
    [](const auto& tp) { return std::string(tp.param.name); });

// The listener is the drawing camera at the origin looking along +z (its right is +x).
class Spatial : public TestWorld {
protected:
    void SetUp() override {
        boot();
        GameObject& eye = CreateObject("Main Camera");
        eye.setTag("MainCamera");
        eye.addComponent<Camera>();
    }
    // Settings are made before play(), and the loop keeps the voice alive for as long as a test
    // needs it.
    AudioSource& source(Vec3 at, float blend) {
        GameObject& o = CreateObject("Animal");
        o.transform().setPosition(at);
        auto& s = o.addComponent<AudioSource>();
        s.playOnAwake = false;
        s.spatialBlend = blend;
        s.clip = AudioClip::tone("Call", 300, 2);
        s.loop = true;
        s.play();
        return s;
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. With no voice
    // it returns a default view rather than calling front() on an empty list.
    AudioSystem::VoiceView only() const {
        auto v = AudioSystem::get().voices();
        EXPECT_EQ(v.size(), 1u);
        return v.empty() ? AudioSystem::VoiceView{} : v.front();
    }
};

TEST_F(Spatial, FarPositionalSourceIsQuieterAndToItsSide) {
    source({20, 0, 0}, 1);
    const AudioSystem::VoiceView v = only();
    // 5/20 = 0.25. The source lies straight along the listener's right, so the pan is fully to
    // that side.
    EXPECT_NEAR(v.volume, 0.25f, 1e-4f);
    EXPECT_NEAR(v.pan, 1.0f, 1e-4f);
}

TEST_F(Spatial, FlatSourceIgnoresWhereItStands) {
    source({-20, 0, 0}, 0);
    const AudioSystem::VoiceView v = only();
    EXPECT_FLOAT_EQ(v.volume, 1.0f);
    EXPECT_FLOAT_EQ(v.pan, 0.0f);
}

TEST_F(Spatial, HalfPositionalBlendsBothWays) {
    source({-20, 0, 0}, 0.5f);
    const AudioSystem::VoiceView v = only();
    // Half flat and half positional: 0.5 * 1 + 0.5 * 5/20 = 0.625, and half of the full left pan
    // is -0.5.
    EXPECT_NEAR(v.volume, 0.625f, 1e-4f);
    EXPECT_NEAR(v.pan, -0.5f, 1e-4f);
}

TEST_F(Spatial, ListenerVolumeStillScalesIt) {
    AudioListener::volume = 0.5f;
    source({0, 0, 10}, 1);
    // Distance gives 5/10 = 0.5 and the listener halves it again.
    EXPECT_NEAR(only().volume, 0.25f, 1e-4f);
}

}  // namespace
}  // namespace wh::test
