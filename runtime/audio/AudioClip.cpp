/*
 * Builds clips of mono samples, either from given data or synthesized as tones, noise, clicks and
 * engine loops. Each generator sizes its buffer with sampleCountFor, fills it and hands it to the
 * constructor, which alone checks the sample rate. Accepted samples sit behind a shared pointer to
 * const data, so they do not change afterwards. A clip with a rejected rate holds no data, and the
 * accessors then answer with empty values.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio.h"
#include "platform/log.h"

namespace wh {
namespace {
// Accessors that return references need objects that outlive the call when a clip has no data.
const std::string kNoName;
const std::vector<float> kNoSamples;

// Rounds to the nearest sample, so 0.5 s at 44100 Hz gives 22050; a negative length gives 0.
int sampleCountFor(float seconds, int sampleRate) {
    return std::max(0, int(std::lround(double(seconds) * sampleRate)));
}
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples) {
    if (sampleRate <= 0) {
        Log::warning("Audio clip '" + name + "' has sample rate " + std::to_string(sampleRate) +
                     "; it stays silent.");
        return;
    }
    data_ = std::make_shared<const Data>(Data{std::move(name), sampleRate, std::move(samples)});
}

AudioClip AudioClip::tone(std::string name, float hz, float seconds, float amplitude,
                          int sampleRate) {
    std::vector<float> s(std::size_t(sampleCountFor(seconds, sampleRate)));
    // The phase step per sample: 441 Hz at 44100 Hz is 2 pi / 100, or 100 samples a cycle. The max
    // avoids dividing by a zero rate, which the constructor turns away later.
    const double w = 2.0 * std::numbers::pi * hz / std::max(sampleRate, 1);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * float(std::sin(w * double(i)));
    return AudioClip(std::move(name), sampleRate, std::move(s));
}

AudioClip AudioClip::noise(std::string name, float seconds, float amplitude, std::uint32_t seed,
                           int sampleRate) {
    std::vector<float> s(std::size_t(sampleCountFor(seconds, sampleRate)));
    // xorshift keeps the noise identical on every platform for the same seed.
    std::uint32_t x = seed ? seed : 0x9E3779B9u;
    for (float& v : s) {
        // These shifts would keep a zero state at zero forever, hence the nonzero replacement for
        // seed 0.
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        v = amplitude * (float(x) / float(0xFFFFFFFFu) * 2.0f - 1.0f);
    }
    return AudioClip(std::move(name), sampleRate, std::move(s));
}

AudioClip AudioClip::click(std::string name, float seconds, float amplitude, int sampleRate) {
    std::vector<float> s(std::size_t(sampleCountFor(seconds, sampleRate)));
    const double n = double(std::max<std::size_t>(s.size(), 1));
    const double w = 2.0 * std::numbers::pi * 1800.0 / std::max(sampleRate, 1);
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Falls from 1 to about e^-6 (0.0025) over the clip whatever its length, so the end does
        // not cut off audibly.
        double decay = std::exp(-6.0 * double(i) / n);
        s[i] = amplitude * float(decay * std::sin(w * double(i)));
    }
    return AudioClip(std::move(name), sampleRate, std::move(s));
}

AudioClip AudioClip::engineLoop(std::string name, float baseHz, float seconds, float amplitude,
                                int sampleRate) {
    int count = sampleCountFor(seconds, sampleRate);
    std::vector<float> s(std::size_t(std::max(count, 0)));
    if (count > 0 && sampleRate > 0) {
        // Whole numbers of cycles over the clip make the loop point seamless.
        const double cycles = std::max(1.0, std::round(double(baseHz) * count / sampleRate));
        const double w = 2.0 * std::numbers::pi * cycles / count;
        for (int i = 0; i < count; ++i) {
            double t = w * i;
            // The weights add up to 1, so amplitude bounds the peak. The overtones are whole
            // multiples of the base and so close at the loop point too.
            double v = 0.6 * std::sin(t) + 0.3 * std::sin(2 * t) + 0.1 * std::sin(3 * t);
            s[std::size_t(i)] = amplitude * float(v);
        }
    }
    return AudioClip(std::move(name), sampleRate, std::move(s));
}

const std::string& AudioClip::name() const {
    return data_ ? data_->name : kNoName;
}

float AudioClip::length() const {
    return data_ && data_->sampleRate > 0 ? float(double(data_->samples.size()) / data_->sampleRate)
                                          : 0.0f;
}

const std::vector<float>& AudioClip::samples() const {
    return data_ ? data_->samples : kNoSamples;
}

}  // namespace wh
