#pragma once
// Advances every playing source in real time and keeps the journal of audio calls.
// There is no sound device here: the desktop front end reads voices() each frame and
// mixes them; headless runs only keep the state and the journal.
//
// Design note: only sources that sound are listed. A source joins when it starts a clip
// or a one-shot (or is unpaused) and leaves on the first frame it has nothing left to
// play, so a map of ten thousand quiet animals costs a frame nothing here. A far source
// that plays keeps its place in the clip like a near one: walking into its range, the
// listener hears it where it has got to.
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/engine/math.h"
#include "runtime/core/Service.h"

namespace wh {

class AudioSystem : public Service {
public:
    /// Runs in the Audio phase of each pass (runtime/core/Service.h).
    ServicePhase phase() const override { return ServicePhase::Audio; }
    /// The current Application's audio system, created on first use.
    static AudioSystem& get();
    /// The current Application's audio system if it exists (never creates one).
    static AudioSystem* find();
    /// Every audio call of this run, oldest first: "play <path> <clip>", "pause <path>",
    /// "unpause <path>", "stop <path>", "oneshot <path> <clip>", "end <path> <clip>".
    static const std::vector<std::string>& journal();

    /// One voice that sounds now (frozen and finished voices are left out).
    struct VoiceView {
        Ref<AudioSource> source;
        AudioClip clip;
        /// Position in samples of clip.
        double position = 0;
        /// 0..1 after the source volume, one-shot scale, mute and listener volume.
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool oneShot = false;
        /// World position of the source and how positional it is (0..1).
        Vec3 worldPosition{0, 0, 0};
        float spatialBlend = 0;
        /// -1 all left .. 1 all right, from where a positional source stands around the
        /// listener (0 for flat sources or without a listener).
        float pan = 0;
    };
    /// Gain 0..1 of a positional source distance metres from the listener: 1 within
    /// minDistance, minDistance / distance beyond, faded to 0 at maxDistance.
    static float distanceGain(float distance, float minDistance, float maxDistance);
    /// The voices the mixer should play this frame.
    std::vector<VoiceView> voices() const;

    /// Advances every sounding source by seconds of real time (the frame does this itself).
    void advance(float seconds);
    void onFrameBegin() override;

    /// Appends one line to the journal.
    void record(std::string line) { journal_.push_back(std::move(line)); }
    /// Lists source as sounding (play, one-shots and unpause call it); a source already
    /// listed stays where it is.
    void add(AudioSource& source);
    /// Takes source off the list (it fell silent: disabled or destroyed).
    void remove(AudioSource& source);
    /// Sources listed as sounding now (a source leaves on the frame after it went quiet).
    std::size_t soundingCount() const { return sources_.size(); }

private:
    // Sounding sources, in the order they started sounding.
    std::vector<Ref<AudioSource>> sources_;
    std::vector<std::string> journal_;
};

}  // namespace wh
