/*
 * Plays the voices reported by AudioSystem through an SDL audio device. On the game side, update()
 * gathers the current voices and setVoices() swaps them in, carrying over the playback positions
 * of voices that continue. SDL calls the callback on its own thread, where mix() resamples, pans
 * and sums those voices into the output buffer. Both sides touch voices_, so each holds mutex_
 * while doing so.
 */
#include "runtime/backend/desktop/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/log.h"
#include "runtime/audio/AudioSystem.h"

namespace wh {
namespace {

void callback(void* user, Uint8* stream, int bytes) {
    // mix() adds to the buffer, so it has to start as silence. One stereo frame is two floats, so
    // 8192 bytes hold 1024 frames.
    std::memset(stream, 0, std::size_t(bytes));
    static_cast<AudioMixer*>(user)->mix(reinterpret_cast<float*>(stream),
                                        bytes / int(2 * sizeof(float)));
}

bool same(const AudioMixer::Voice& a, const AudioMixer::Voice& b) {
    return a.source == b.source && a.clip == b.clip && a.oneShot == b.oneShot &&
           a.occurrence == b.occurrence;
}

}  // namespace

AudioMixer::~AudioMixer() {
    // Closing the device first ends the callbacks, which use this object through userdata.
    if (device_) SDL_CloseAudioDevice(device_);
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioMixer::open() {
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = callback;
    want.userdata = this;
    auto tryOpen = [&]() -> bool {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        ownsSubsystem_ = true;
        // The final 0 allows no format changes: SDL converts if the hardware differs, so mix() can
        // rely on stereo floats at kRate.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_) return true;
        // SDL chooses its driver at initialization, so the subsystem is shut down for the retry to
        // pick up the dummy hint.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
        return false;
    };
    if (!tryOpen()) {
        // No sound card: the dummy driver keeps the same code path, silently.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!tryOpen()) {
            Log::info("desktop: no audio device; playing silent");
            return false;
        }
    }
    // SDL opens devices paused; callbacks begin here.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioMixer::update() {
    AudioSystem* audio = AudioSystem::find();
    std::vector<Voice> next;
    if (audio) {
        for (const AudioSystem::VoiceView& v : audio->voices()) {
            if (!v.clip.valid()) continue;
            Voice voice;
            voice.source = v.source.get();
            voice.clip = v.clip;
            voice.oneShot = v.oneShot;
            voice.position = v.position;
            voice.volume = v.volume;
            voice.pitch = v.pitch;
            voice.loop = v.loop;
            voice.pan = v.pan;
            // Numbers repeats of one clip on one source, so that two overlapping shots of it can
            // be told apart in same().
            for (const Voice& earlier : next)
                if (earlier.source == voice.source && earlier.clip == voice.clip &&
                    earlier.oneShot == voice.oneShot)
                    ++voice.occurrence;
            next.push_back(std::move(voice));
        }
    }
    setVoices(std::move(next));
}

void AudioMixer::setVoices(std::vector<Voice> voices) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices)
        for (const Voice& old : voices_)
            if (same(v, old)) {
                // Keep the mixer's own position unless the game jumped (seek, restart):
                // the game's clock moves in frame steps and would make clicks.
                double drift = std::abs(v.position - old.position);
                // The limit is 0.15 s, or 6615 samples at 44100 Hz: a drift of 1000 keeps the
                // mixer's position, a seek by 20000 takes the game's.
                if (drift < 0.15 * v.clip.sampleRate()) {
                    v.position = old.position;
                    // Without this, a voice the mixer has already played out would be taken up
                    // again while the game's clock still reports it.
                    v.finished = old.finished;
                }
                break;
            }
    // Voices absent from the new list fall silent from the next mix.
    voices_ = std::move(voices);
}

void AudioMixer::mix(float* out, int frames) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.finished) continue;
        const std::vector<float>& s = v.clip.samples();
        const double count = double(s.size());
        // Clip samples per output frame: a clip at half of kRate with pitch 1 moves 0.5 each time.
        const double step = double(v.clip.sampleRate()) / kRate * std::max(0.0f, v.pitch);
        // The far ear keeps some of a sound, as it would in a room.
        const float pan = std::isfinite(v.pan) ? std::clamp(v.pan, -1.0f, 1.0f) : 0.0f;
        // Pan 1 gives left 0.3 and right 1; pan -0.5 gives left 1 and right 0.65; the centre
        // leaves both at 1.
        const float left = 1.0f - 0.7f * std::max(pan, 0.0f);
        const float right = 1.0f - 0.7f * std::max(-pan, 0.0f);
        for (int i = 0; i < frames; ++i) {
            if (v.position >= count) {
                if (!v.loop) {
                    v.finished = true;
                    break;
                }
                v.position = std::fmod(v.position, count);
            }
            auto at = std::size_t(v.position);
            double frac = v.position - double(at);
            // The last sample blends into the first when looping, otherwise into silence. Position
            // 10.25 takes 0.75 of sample 10 and 0.25 of sample 11.
            float next = at + 1 < s.size() ? s[at + 1] : (v.loop ? s[0] : 0.0f);
            float sample = float(s[at] * (1 - frac) + next * frac) * v.volume;
            out[2 * i] += sample * left;
            out[2 * i + 1] += sample * right;
            v.position += step;
        }
    }
    // Limits the finished sum, not each step: 0.8 + 0.7 - 0.6 comes out as 0.9, where clamping
    // along the way would give 0.4.
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace wh
