#pragma once
// Plays the Application's sounding voices through SDL audio: float stereo at
// 44.1 kHz. Each frame the game thread hands over a snapshot of AudioSystem::voices();
// the audio thread mixes it, keeping its own read position per voice so playback
// stays smooth between snapshots. With no sound device it stays silent, without error.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio.h"

namespace wh {

class AudioMixer {
public:
    /// Output samples per second per channel.
    static constexpr int kRate = 44100;

    AudioMixer() = default;
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// Opens the default device, else the dummy driver; false only when neither opens
    /// (the game then runs silent).
    bool open();
    bool isOpen() const { return device_ != 0; }

    /// Hands over the voices sounding this frame (from AudioSystem::voices()).
    void update();

    /// Mixes frames stereo frames into out (interleaved left, right), adding nothing
    /// for silence. Called by the audio thread; tests call it directly.
    void mix(float* out, int frames);

    /// One voice as the mixer plays it.
    struct Voice {
        const void* source = nullptr;
        AudioClip clip;
        bool oneShot = false;
        int occurrence = 0;
        /// Read position in samples of the clip.
        double position = 0;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool finished = false;
        /// -1 all left .. 1 all right.
        float pan = 0;
    };
    /// Replaces the voices (update() does this from the AudioSystem).
    void setVoices(std::vector<Voice> voices);

private:
    std::mutex mutex_;
    std::vector<Voice> voices_;
    std::uint32_t device_ = 0;
    bool ownsSubsystem_ = false;
};

}  // namespace wh
