#include "runtime/backend/desktop/AudioMixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// A clip of ten samples of 0.5 at the output rate, so one sample is one frame.
// Voices of one sound share its clip, as the game's sources do.
const AudioClip& flatClip() {
    static const AudioClip clip("flat", AudioMixer::kRate, std::vector<float>(10, 0.5f));
    return clip;
}

AudioMixer::Voice voice(float volume, float pitch, bool loop) {
    AudioMixer::Voice v;
    v.clip = flatClip();
    v.volume = volume;
    v.pitch = pitch;
    v.loop = loop;
    return v;
}

// How long a voice sounds and how loud, from its volume, pitch and loop.
TEST(DesktopMixer, VoicesSoundForTheirLengthAtTheirVolume) {
    struct Case {
        float volume, pitch;
        bool loop;
        int soundingFrames;
        float level;
    };
    const Case cases[] = {
        {1.0f, 1.0f, false, 10, 0.5f},
        {0.5f, 1.0f, false, 10, 0.25f},
        {1.0f, 2.0f, false, 5, 0.5f},
        {1.0f, 1.0f, true, 32, 0.5f},
    };
    for (const Case& c : cases) {
        AudioMixer mixer;
        mixer.setVoices({voice(c.volume, c.pitch, c.loop)});
        std::vector<float> out(64, 0.0f);
        mixer.mix(out.data(), 32);
        int sounding = 0;
        for (int i = 0; i < 32; ++i) {
            EXPECT_EQ(out[2 * i], out[2 * i + 1]) << "both channels alike";
            if (out[2 * i] != 0) {
                ++sounding;
                EXPECT_NEAR(out[2 * i], c.level, 1e-5f);
            }
        }
        EXPECT_EQ(sounding, c.soundingFrames) << "volume " << c.volume << " pitch " << c.pitch;
    }
}

// A voice handed over again keeps the mixer's read position (no restart each frame);
// one that is no longer handed over falls silent; loud voices are clipped to 1.
TEST(DesktopMixer, SnapshotsKeepPositionAndClip) {
    AudioMixer mixer;
    mixer.setVoices({voice(1, 1, false)});
    std::vector<float> out(16, 0.0f);
    mixer.mix(out.data(), 6);
    mixer.setVoices({voice(1, 1, false)});
    std::fill(out.begin(), out.end(), 0.0f);
    mixer.mix(out.data(), 8);
    int sounding = 0;
    for (int i = 0; i < 8; ++i)
        sounding += out[2 * i] != 0;
    EXPECT_EQ(sounding, 4);

    mixer.setVoices({});
    std::fill(out.begin(), out.end(), 0.0f);
    mixer.mix(out.data(), 8);
    for (float s : out)
        EXPECT_EQ(s, 0.0f);

    std::vector<AudioMixer::Voice> loud(3, voice(1, 1, true));
    for (int i = 0; i < 3; ++i)
        loud[std::size_t(i)].occurrence = i;
    mixer.setVoices(loud);
    mixer.mix(out.data(), 8);
    EXPECT_EQ(out[0], 1.0f);
}

class DesktopMixerGame : public TestWorld {};

// What the game's sources sound like through the mixer, with the listener's pause
// and master volume.
TEST_F(DesktopMixerGame, ListenerPauseAndVolumeReachTheOutput) {
    struct Case {
        bool pause, ignorePause;
        float volume;
        float level;
    };
    const Case cases[] = {
        {false, false, 1.0f, 0.5f},
        {true, false, 1.0f, 0.0f},
        {true, true, 1.0f, 0.5f},
        {false, false, 0.5f, 0.25f},
    };
    boot();
    auto& source = CreateObject("Engine").addComponent<AudioSource>();
    source.clip = flatClip();
    source.loop = true;
    source.play();
    AudioMixer mixer;
    for (const Case& c : cases) {
        source.ignoreListenerPause = c.ignorePause;
        AudioListener::pause = c.pause;
        AudioListener::volume = c.volume;
        frames(1);
        mixer.update();
        std::vector<float> out(16, 0.0f);
        mixer.mix(out.data(), 8);
        EXPECT_NEAR(out[0], c.level, 1e-5f) << "pause " << c.pause << " volume " << c.volume;
        EXPECT_NEAR(out[14], c.level, 1e-5f);
    }
}

}  // namespace
}  // namespace wh::test
