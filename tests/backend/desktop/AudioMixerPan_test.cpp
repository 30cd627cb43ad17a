/*
 * Checks how a voice's pan shares its level between the left and right outputs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "runtime/backend/desktop/AudioMixer.h"

namespace wh::test {
namespace {

// Ten samples of 0.5 at the output rate: one sample is one frame.
AudioMixer::Voice voiceAt(float pan) {
    static const AudioClip clip("flat", AudioMixer::kRate, std::vector<float>(10, 0.5f));
    AudioMixer::Voice v;
    v.clip = clip;
    v.pan = pan;
    return v;
}

TEST(DesktopMixerPan, SoundToOneSideIsLouderInThatEar) {
    struct Case {
        float pan, left, right;
    };
    // The far ear drops to 0.3 of the level at full pan, in a straight line: at 0.5 it gets 0.5 *
    // (1 - 0.7 * 0.5) = 0.325, while the near ear keeps 0.5.
    const Case cases[] = {
        {0, 0.5f, 0.5f}, {1, 0.15f, 0.5f}, {-1, 0.5f, 0.15f}, {0.5f, 0.325f, 0.5f}};
    for (const Case& c : cases) {
        AudioMixer mixer;
        mixer.setVoices({voiceAt(c.pan)});
        // Four frames of two interleaved samples, left first.
        std::vector<float> out(8, 0.0f);
        mixer.mix(out.data(), 4);
        EXPECT_NEAR(out[0], c.left, 1e-5f) << "pan " << c.pan;
        EXPECT_NEAR(out[1], c.right, 1e-5f) << "pan " << c.pan;
    }
}

}  // namespace
}  // namespace wh::test
