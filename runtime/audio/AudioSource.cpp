/*
 * Holds the playback state of one source: a main voice that can be paused, sought and looped, plus
 * any number of overlapping one-shots. Starting or unpausing a voice lists the source with
 * AudioSystem, which then moves the positions forward. Pausing and stopping only change state
 * here; AudioSystem drops the silent source on a later advance. Disabling and destroying take it
 * off the list at once.
 */
#include <algorithm>
#include <cmath>

#include "platform/audio.h"
#include "platform/engine/game_object.h"
#include "platform/log.h"
#include "runtime/audio/AudioSystem.h"

namespace wh {

// Copies settings only, not playback state. A copied listed_ flag would make AudioSystem::add skip
// the new source although it is not in the list.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      mute(other.mute),
      spatialBlend(other.spatialBlend),
      ignoreListenerPause(other.ignoreListenerPause),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance) {}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        Log::warning(gameObject().path() + ": AudioSource.play on a disabled source; ignored.");
        return;
    }
    if (!clip) {
        Log::warning(gameObject().path() + ": AudioSource.play without a clip; nothing plays.");
        return;
    }
    // The voice keeps its own clip, so assigning another to the clip field does not change what is
    // already sounding. One-shots in flight carry on.
    main_ = Voice{clip, 0.0, 1.0f};
    playing_ = true;
    paused_ = false;
    AudioSystem& audio = AudioSystem::get();
    audio.add(*this);
    audio.record("play " + gameObject().path() + " " + clip.name());
}

// Freezes the main voice where it is; one-shots do not look at paused_ and play on.
void AudioSource::pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    AudioSystem::get().record("pause " + gameObject().path());
}

void AudioSource::unPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    AudioSystem& audio = AudioSystem::get();
    audio.add(*this);
    audio.record("unpause " + gameObject().path());
}

void AudioSource::stop() {
    // Read before the state is cleared, so stopping a silent source leaves no journal line. A
    // paused source still counts, as playing_ stays true.
    bool wasSounding = playing_ || !oneShots_.empty();
    playing_ = false;
    paused_ = false;
    main_.position = 0;
    oneShots_.clear();
    if (wasSounding) AudioSystem::get().record("stop " + gameObject().path());
}

void AudioSource::playOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::warning(gameObject().path() +
                     ": AudioSource.playOneShot on a disabled source; ignored.");
        return;
    }
    if (!oneShot) {
        Log::warning(gameObject().path() + ": AudioSource.playOneShot without a clip; ignored.");
        return;
    }
    // Each one-shot has its own position and scale; a scale of 1.5 is stored as 1.
    oneShots_.push_back(Voice{oneShot, 0.0, std::clamp(volumeScale, 0.0f, 1.0f)});
    AudioSystem& audio = AudioSystem::get();
    audio.add(*this);
    audio.record("oneshot " + gameObject().path() + " " + oneShot.name());
}

float AudioSource::time() const {
    if (!playing_ || !main_.clip) return 0.0f;
    // Positions count samples: 22050 at 44100 Hz is 0.5 s.
    return float(main_.position / main_.clip.sampleRate());
}

void AudioSource::setTime(float seconds) {
    if (!main_.clip) main_.clip = clip;
    if (!main_.clip) return;
    double max = double(main_.clip.sampleCount());
    // Seeking to 2 s in a 1 s clip lands on its end, where the next advance of a playing voice
    // ends or wraps it.
    main_.position = std::clamp(double(seconds) * main_.clip.sampleRate(), 0.0, max);
}

float AudioSource::effectiveVolume() const {
    if (mute) return 0.0f;
    // Clamping each factor first keeps one from making up for the other: volume 2 with listener
    // volume 0.5 gives 0.5, not 1.
    return std::clamp(volume, 0.0f, 1.0f) * std::clamp(AudioListener::volume.get(), 0.0f, 1.0f);
}

void AudioSource::onEnable() {
    // A quiet source is listed only once it plays.
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    // A disabled source falls silent like one that was stopped.
    playing_ = false;
    paused_ = false;
    oneShots_.clear();
    // Uses find() because get() would create an audio system just to leave it, possibly during
    // shutdown.
    if (AudioSystem* audio = AudioSystem::find()) audio->remove(*this);
}

void AudioSource::onDestroy() {
    if (AudioSystem* audio = AudioSystem::find()) audio->remove(*this);
}

void AudioSource::describe(std::vector<std::string>& lines) const {
    lines.push_back("clip: " + (clip ? clip.name() : std::string("none")));
    lines.push_back(std::string("playing: ") + (isPlaying() ? "true" : "false"));
    lines.push_back("time: " + std::to_string(time()));
    lines.push_back("volume: " + std::to_string(volume));
}

}  // namespace wh
