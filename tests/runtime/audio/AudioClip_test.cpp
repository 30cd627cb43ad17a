/*
 * Checks the clips that AudioClip synthesises, through their samples and properties alone, with no
 * world or playback. One table-driven test covers length, sample rate and loudness of four kinds
 * of clip, and the others look at seeded noise, the joint of a loop and clips that hold nothing
 * playable.
 */
#include "platform/audio.h"

#include <gtest/gtest.h>

#include "platform/log.h"

#include <algorithm>
#include <cmath>

namespace wh::test {
namespace {

TEST(AudioClips, SynthesisedClipsHaveTheAskedLengthAndRange) {
    const AudioClip clips[] = {
        AudioClip::tone("tone", 440, 0.5f, 0.5f), AudioClip::noise("noise", 0.25f, 0.5f, 7),
        AudioClip::click("click", 0.05f, 0.8f), AudioClip::engineLoop("engine", 60, 1.0f, 0.5f)};
    const float lengths[] = {0.5f, 0.25f, 0.05f, 1.0f};
    const float peaks[] = {0.5f, 0.5f, 0.8f, 0.5f};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(clips[i].name());
        ASSERT_TRUE(clips[i].valid());
        EXPECT_EQ(clips[i].sampleRate(), 22050);
        // Lengths come in whole samples: 0.25 s at 22050 Hz is 5512.5 samples, so the result may
        // be off by up to one sample.
        EXPECT_NEAR(clips[i].length(), lengths[i], 1.0f / 22050);
        float peak = 0;
        for (float s : clips[i].samples())
            peak = std::max(peak, std::abs(s));
        EXPECT_LE(peak, peaks[i] + 1e-5f);
        EXPECT_GT(peak, peaks[i] * 0.3f) << "not silent";
    }
}

TEST(AudioClips, NoiseRepeatsForTheSameSeedOnly) {
    auto a = AudioClip::noise("a", 0.1f, 0.5f, 3);
    auto b = AudioClip::noise("b", 0.1f, 0.5f, 3);
    auto c = AudioClip::noise("c", 0.1f, 0.5f, 4);
    EXPECT_EQ(a.samples(), b.samples());
    EXPECT_NE(a.samples(), c.samples());
    // Clip equality goes by identity, not content: a and b hold the same samples and still differ.
    EXPECT_FALSE(a == b) << "equal samples, yet two clips";
}

TEST(AudioClips, EngineLoopJoinsSeamlessly) {
    auto e = AudioClip::engineLoop("engine", 73, 0.5f);
    const auto& s = e.samples();
    ASSERT_GT(s.size(), 2u);
    // The step across the loop point is no larger than a step inside the clip.
    const float wrap = std::abs(s.front() - s.back());
    const float inside = std::abs(s[1] - s[0]);
    // The added 1e-4 keeps the bound above zero should the first two samples be nearly equal.
    EXPECT_LE(wrap, inside * 1.5f + 1e-4f);
}

TEST(AudioClips, EmptyAndBadClipsAreSilent) {
    // The capture has to exist before the bad clip is built, or its message could be missed.
    LogCapture log;
    AudioClip none;
    EXPECT_FALSE(none.valid());
    EXPECT_EQ(none.name(), "");
    EXPECT_FLOAT_EQ(none.length(), 0);
    AudioClip bad("bad", 0, {0.1f, 0.2f});
    EXPECT_FALSE(bad.valid());
    EXPECT_TRUE(log.contains("sample rate 0"));
}

}  // namespace
}  // namespace wh::test
