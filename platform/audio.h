#pragma once
// Sound as the game sees it: clips, sources on objects and the one listener.
//
// Clips are shared values made by content code (there are no sound files): copy an
// AudioClip freely, every copy plays the same samples. A source plays its own clip
// as its main voice and any number of overlapping one-shots on top. Playback runs
// in real (unscaled) time, so sounds go on while the game is frozen; pausing the
// listener freezes every source except those told to ignore it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/app_static.h"
#include "platform/engine/component.h"

namespace wh {

/// Mono float samples (-1..1) at a sample rate, shared between copies.
class AudioClip {
public:
    /// No clip: plays nothing.
    AudioClip() = default;
    /// A clip of samples (mono, -1..1) at sampleRate samples per second (usually 22050).
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    /// A sine tone of hz hertz lasting seconds, peak amplitude 0..1.
    static AudioClip tone(std::string name, float hz, float seconds, float amplitude = 0.5f,
                          int sampleRate = 22050);
    /// White noise lasting seconds; the same seed gives the same samples.
    static AudioClip noise(std::string name, float seconds, float amplitude = 0.5f,
                           std::uint32_t seed = 1, int sampleRate = 22050);
    /// A short decaying click (buttons), seconds long (usually 0.03..0.1).
    static AudioClip click(std::string name, float seconds = 0.05f, float amplitude = 0.8f,
                           int sampleRate = 22050);
    /// A seamless engine-like hum around baseHz hertz (usually 40..120) lasting seconds;
    /// meant to be looped.
    static AudioClip engineLoop(std::string name, float baseHz = 60.0f, float seconds = 1.0f,
                                float amplitude = 0.5f, int sampleRate = 22050);

    /// True when this holds samples (an empty clip plays nothing).
    bool valid() const { return data_ != nullptr && !data_->samples.empty(); }
    explicit operator bool() const { return valid(); }
    /// The clip's name ("" for no clip).
    const std::string& name() const;
    /// Length in seconds.
    float length() const;
    /// Samples per second (0 for no clip).
    int sampleRate() const { return data_ ? data_->sampleRate : 0; }
    /// Number of samples.
    int sampleCount() const { return data_ ? int(data_->samples.size()) : 0; }
    /// The samples, mono, -1..1.
    const std::vector<float>& samples() const;
    /// True when both refer to the same samples.
    bool operator==(const AudioClip& other) const { return data_ == other.data_; }

private:
    struct Data {
        std::string name;
        int sampleRate = 0;
        std::vector<float> samples;
    };
    std::shared_ptr<const Data> data_;
};

/// The listener's global switches; they return to "not paused, volume 1" each run.
struct AudioListener {
    /// When true every source is frozen except those with ignoreListenerPause.
    static inline AppStatic<bool> pause{false};
    /// Master volume 0..1 multiplying every source.
    static inline AppStatic<float> volume{1.0f};
};

/// Plays a clip from an object.
class AudioSource : public Component {
    WH_COMPONENT(AudioSource)
public:
    AudioSource() = default;
    /// Copies the settings only; a copy starts silent.
    AudioSource(const AudioSource& other);

    /// The clip play() uses.
    AudioClip clip;
    /// Loudness 0..1 (values outside are clamped when mixed).
    float volume = 1.0f;
    /// Playback speed factor (1 normal, 2 an octave up); 0 or less holds the position.
    float pitch = 1.0f;
    /// Starts again from the beginning at the end of the clip.
    bool loop = false;
    /// Plays the clip each time the source becomes enabled.
    bool playOnAwake = true;
    /// Silences the source while it keeps playing.
    bool mute = false;
    /// 0 flat (2D) to 1 fully positional (3D).
    float spatialBlend = 0.0f;
    /// Keeps playing while the listener is paused (menu clicks on a pause panel).
    bool ignoreListenerPause = false;
    /// Metres from the listener within which a positional source plays at full volume.
    float minDistance = 5.0f;
    /// Metres beyond which a positional source is silent; between the two it fades as
    /// minDistance / distance does, reaching 0 at maxDistance.
    float maxDistance = 150.0f;

    /// Plays clip from its start (restarts it when already playing).
    void play();
    /// Holds the main voice where it is.
    void pause();
    /// Continues a paused main voice.
    void unPause();
    /// Same as unPause.
    void resume() { unPause(); }
    /// Stops the main voice and every one-shot of this source.
    void stop();
    /// Plays clip once on top of whatever plays, at volume × volumeScale (0..1).
    void playOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
    /// True while the main voice plays (also while the listener is paused; false when paused).
    bool isPlaying() const { return playing_ && !paused_; }
    /// Seconds into the main voice's clip.
    float time() const;
    /// Moves the main voice to seconds into its clip.
    void setTime(float seconds);
    /// Volume the mixer uses for the main voice: volume × listener volume, 0 when muted.
    float effectiveVolume() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void describe(std::vector<std::string>& lines) const override;

    /// One sounding clip of a source.
    struct Voice {
        AudioClip clip;
        /// Position in samples of the clip (fractional with pitch).
        double position = 0;
        /// volumeScale of a one-shot, 1 for the main voice.
        float scale = 1.0f;
    };
    /// The main voice (meaningful while playing) and the one-shots still sounding.
    const Voice& mainVoice() const { return main_; }
    const std::vector<Voice>& oneShots() const { return oneShots_; }

private:
    friend class AudioSystem;
    Voice main_;
    std::vector<Voice> oneShots_;
    bool playing_ = false;
    bool paused_ = false;
    // On the audio service's list of sources that sound (or may, once unpaused).
    bool listed_ = false;
};

/// Plays clip once at volumeScale (0..1) on the active scene's shared flat (2D) voice,
/// an object named "GameSounds" made on first use and gone with its scene: for sounds
/// that belong to no object in the world (chimes, jingles, clicks, the player's own
/// knocks). It obeys the listener's pause and volume like every other source.
void PlayFlat(const AudioClip& clip, float volumeScale = 1.0f);
/// The click every button of the active scene makes; an empty clip (the default, and
/// again after the scene is replaced) leaves buttons to sound on their own.
void SetButtonClick(const AudioClip& clip);
/// Plays the active scene's button click, if it has one (a clicked button calls it).
void PlayButtonClick();

}  // namespace wh
