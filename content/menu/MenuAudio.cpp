#include "content/menu/MenuAudio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace wh::content::menu {

namespace {

constexpr int kRate = 22050;
constexpr float kTwoPi = 6.2831853f;

float noteHz(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, float(semitonesFromA4) / 12.0f);
}

// Adds a softly enveloped note; attack and release keep the loop free of clicks.
void addNote(std::vector<float>& out, float startSeconds, float seconds, float hz, float gain) {
    int first = int(startSeconds * kRate);
    int count = int(seconds * kRate);
    for (int i = 0; i < count && first + i < int(out.size()); ++i) {
        float t = float(i) / kRate;
        float attack = std::min(1.0f, t / 0.02f);
        float release = std::min(1.0f, (seconds - t) / 0.08f);
        float env = attack * release * std::exp(-1.5f * t);
        float wave = std::sin(kTwoPi * hz * t) + 0.3f * std::sin(kTwoPi * 2 * hz * t);
        out[first + i] += gain * env * wave;
    }
}

AudioClip makeMenuTune() {
    const float seconds = 8.0f;
    std::vector<float> samples(int(seconds * kRate), 0.0f);
    // Two bars of four beats at 60 bpm: a minor-key arpeggio over a slow bass.
    const int chords[2][4] = {{-12, -9, -5, -9}, {-14, -10, -7, -10}};
    for (int bar = 0; bar < 2; ++bar) {
        float barStart = float(bar) * 4.0f;
        addNote(samples, barStart, 4.0f, noteHz(chords[bar][0] - 12), 0.22f);
        for (int beat = 0; beat < 8; ++beat) {
            int step = chords[bar][beat % 4] + (beat >= 4 ? 12 : 0);
            addNote(samples, barStart + float(beat) * 0.5f, 0.5f, noteHz(step), 0.12f);
        }
    }
    for (float& s : samples)
        s = std::clamp(s, -1.0f, 1.0f);
    return AudioClip("MenuTune", kRate, std::move(samples));
}

}  // namespace

AudioClip MenuTune() {
    // Eight seconds of samples take a noticeable part of a menu build to make, and they
    // never change: every build shares the one made first (clips never change their
    // samples, so sharing them across runs is safe).
    static const AudioClip tune = makeMenuTune();
    return tune;
}

AudioClip ClickClip() {
    return AudioClip::click("ButtonClick", 0.05f, 0.7f);
}

AudioClip DeniedClip() {
    std::vector<float> samples(int(0.3f * kRate), 0.0f);
    addNote(samples, 0.0f, 0.14f, 140.0f, 0.5f);
    addNote(samples, 0.15f, 0.15f, 110.0f, 0.5f);
    return AudioClip("Denied", kRate, std::move(samples));
}

AudioClip ShotClip(int seed) {
    AudioClip burst = AudioClip::noise("ShotNoise", 0.4f, 0.9f, std::uint32_t(seed + 1));
    std::vector<float> samples = burst.samples();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        float t = float(i) / kRate;
        samples[i] *= std::exp(-14.0f * t);
    }
    return AudioClip("Shot", kRate, std::move(samples));
}

}  // namespace wh::content::menu
