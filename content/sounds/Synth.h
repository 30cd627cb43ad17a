#pragma once
// Small building blocks shared by the sound families: notes with soft edges, pitch
// glides and noise bursts written into a sample buffer at the game's clip rate.
#include <cstdint>
#include <vector>

namespace wh::content::sounds::synth {

/// Samples per second of every synthesised clip.
inline constexpr int kRate = 22050;

/// Hertz of the note semitones above (below, when negative) A4 = 440 Hz.
float noteHz(int semitonesFromA4);
/// A buffer of seconds of silence.
std::vector<float> silence(float seconds);
/// Adds a note from startSeconds lasting seconds: a sine with a third of its octave,
/// a 10 ms attack, an exponential decay (decay per second) and a short release.
void addNote(std::vector<float>& out, float startSeconds, float seconds, float hz, float gain,
             float decay = 3.0f);
/// Adds a tone gliding from hz0 to hz1 (exponentially) with vibrato (depth as a share
/// of the pitch, at vibratoHz) under an attack-hold-release envelope.
void addGlide(std::vector<float>& out, float startSeconds, float seconds, float hz0, float hz1,
              float gain, float vibratoDepth = 0.0f, float vibratoHz = 6.0f,
              float harmonics = 0.4f);
/// Adds a burst of noise softened by a one-pole low-pass (0..1, smaller is duller),
/// decaying at decay per second.
void addNoise(std::vector<float>& out, float startSeconds, float seconds, float gain, float lowPass,
              float decay, std::uint32_t seed);
/// Clamps every sample to -1..1.
void limit(std::vector<float>& samples);

}  // namespace wh::content::sounds::synth
