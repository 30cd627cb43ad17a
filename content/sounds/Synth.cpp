/*
 * Synthesises sound into a plain float buffer. silence allocates it, the add functions mix layers
 * on top of what is already there, and limit clamps the sum, so it belongs after the last layer. A
 * layer that runs past the end of the buffer is cut off; the buffer never grows.
 */
#include "content/sounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace wh::content::sounds::synth {

namespace {
constexpr float kTwoPi = 6.2831853f;

// Rounds to the nearest sample and turns negative times into 0; 0.5 s gives 11025.
int firstSample(float seconds) {
    return std::max(0, int(std::lround(seconds * kRate)));
}
}  // namespace

float noteHz(int semitonesFromA4) {
    // Twelve semitones double the frequency: 12 gives 880 Hz and -12 gives 220 Hz.
    return 440.0f * std::pow(2.0f, float(semitonesFromA4) / 12.0f);
}

std::vector<float> silence(float seconds) {
    return std::vector<float>(std::size_t(firstSample(seconds)), 0.0f);
}

void addNote(std::vector<float>& out, float startSeconds, float seconds, float hz, float gain,
             float decay) {
    const int first = firstSample(startSeconds);
    const int count = firstSample(seconds);
    for (int i = 0; i < count && first + i < int(out.size()); ++i) {
        const float t = float(i) / kRate;
        const float attack = std::min(1.0f, t / 0.01f);
        // The linear fade over the last 50 ms keeps the note from ending in a click while the
        // decay is still audible.
        const float release = std::min(1.0f, (seconds - t) / 0.05f);
        const float env = attack * release * std::exp(-decay * t);
        const float wave = std::sin(kTwoPi * hz * t) + 0.3f * std::sin(kTwoPi * 2 * hz * t);
        out[std::size_t(first + i)] += gain * env * wave;
    }
}

void addGlide(std::vector<float>& out, float startSeconds, float seconds, float hz0, float hz1,
              float gain, float vibratoDepth, float vibratoHz, float harmonics) {
    const int first = firstSample(startSeconds);
    const int count = firstSample(seconds);
    double phase = 0;
    for (int i = 0; i < count && first + i < int(out.size()); ++i) {
        const float t = float(i) / kRate;
        const float k = seconds > 0 ? t / seconds : 0.0f;
        // The pitch moves by equal ratios, so a glide from 85 to 51 Hz passes about 66 Hz halfway.
        // Both frequencies should be positive, as hz0 is a divisor.
        const float hz =
            hz0 * std::pow(hz1 / hz0, k) * (1.0f + vibratoDepth * std::sin(kTwoPi * vibratoHz * t));
        // Phase is summed step by step because hz changes with each sample; multiplying the
        // current hz by t would bend the pitch wrongly.
        phase += double(kTwoPi) * hz / kRate;
        const float attack = std::min(1.0f, t / 0.04f);
        const float release = std::min(1.0f, (seconds - t) / 0.12f);
        const float p = float(phase);
        const float wave =
            std::sin(p) + harmonics * std::sin(2 * p) + harmonics * 0.5f * std::sin(3 * p);
        out[std::size_t(first + i)] += gain * attack * std::max(0.0f, release) * wave;
    }
}

void addNoise(std::vector<float>& out, float startSeconds, float seconds, float gain, float lowPass,
              float decay, std::uint32_t seed) {
    const int first = firstSample(startSeconds);
    const int count = firstSample(seconds);
    // xorshift keeps a clip identical on every platform.
    std::uint32_t x = seed ? seed : 0x9E3779B9u;
    float smooth = 0;
    const float a = std::clamp(lowPass, 0.001f, 1.0f);
    for (int i = 0; i < count && first + i < int(out.size()); ++i) {
        // A state of 0 would stay 0 for good, which is why a zero seed is replaced above.
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        const float white = float(x) / float(0xFFFFFFFFu) * 2.0f - 1.0f;
        // Moves a share a of the way to the new white sample: 1 passes the noise unchanged,
        // smaller values smooth it, and the 0.001 floor keeps it from freezing at 0.
        smooth += a * (white - smooth);
        const float t = float(i) / kRate;
        const float release = std::min(1.0f, (seconds - t) / 0.02f);
        out[std::size_t(first + i)] += gain * smooth * std::exp(-decay * t) * release;
    }
}

void limit(std::vector<float>& samples) {
    for (float& s : samples)
        s = std::clamp(s, -1.0f, 1.0f);
}

}  // namespace wh::content::sounds::synth
