/*
 * Synthesises short clips in code. Each function makes a silent buffer of fixed length, adds
 * notes, glides or noise to it at set start times, then limits the result and moves it into a
 * clip. Layers may overlap and add up, so limit has to follow the last of them.
 */
#include "content/sounds/Chimes.h"

#include "content/sounds/Synth.h"

namespace wh::content::sounds {

using namespace synth;

AudioClip CheckpointChime() {
    std::vector<float> s = silence(0.5f);
    // E6 then B6: a bright fifth that reads as "got it" over the engine.
    addNote(s, 0.0f, 0.2f, noteHz(19), 0.35f, 6.0f);
    // Starts 0.08 s before the first note ends and stops at 0.5 s, exactly the buffer's length.
    addNote(s, 0.12f, 0.38f, noteHz(26), 0.35f, 5.0f);
    limit(s);
    return AudioClip("CheckpointChime", kRate, std::move(s));
}

AudioClip CompletionJingle() {
    std::vector<float> s = silence(1.6f);
    const int steps[4] = {3, 7, 10, 15};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i)
        addNote(s, 0.13f * float(i), 0.3f, noteHz(steps[i]), 0.28f, 4.0f);
    // The same four notes return together as a chord, each at half the earlier level because they
    // sound at once.
    for (int n : {3, 7, 10, 15})
        addNote(s, 0.55f, 1.05f, noteHz(n), 0.14f, 1.8f);
    limit(s);
    return AudioClip("CompletionJingle", kRate, std::move(s));
}

AudioClip FailSting() {
    std::vector<float> s = silence(1.1f);
    addNote(s, 0.0f, 0.35f, noteHz(-14), 0.4f, 2.0f);  // G3
    addNote(s, 0.3f, 0.8f, noteHz(-15), 0.4f, 1.5f);   // F#3: the half-step drop sounds lost
    // Runs under the second note, starting an octave below it and sliding down two more semitones.
    addGlide(s, 0.3f, 0.8f, noteHz(-27), noteHz(-29), 0.18f);
    limit(s);
    return AudioClip("FailSting", kRate, std::move(s));
}

AudioClip DoorOpenClip() {
    std::vector<float> s = silence(0.6f);
    addNoise(s, 0.0f, 0.05f, 0.6f, 0.6f, 40.0f, 11);                      // latch
    addGlide(s, 0.06f, 0.5f, 180.0f, 240.0f, 0.12f, 0.08f, 23.0f, 0.9f);  // hinge creak
    addNoise(s, 0.06f, 0.5f, 0.2f, 0.05f, 3.0f, 12);                      // the ramp sliding
    limit(s);
    return AudioClip("DoorOpen", kRate, std::move(s));
}

AudioClip DoorShutClip() {
    std::vector<float> s = silence(0.5f);
    addNoise(s, 0.0f, 0.25f, 0.2f, 0.05f, 4.0f, 21);
    // Begins at 0.25 s, just as the sliding noise ends.
    addGlide(s, 0.25f, 0.25f, 90.0f, 55.0f, 0.5f, 0.0f, 1.0f, 0.2f);  // the clunk
    addNoise(s, 0.25f, 0.08f, 0.5f, 0.3f, 30.0f, 22);
    limit(s);
    return AudioClip("DoorShut", kRate, std::move(s));
}

AudioClip LoadingClip() {
    std::vector<float> s = silence(0.9f);
    for (int i = 0; i < 4; ++i) {
        const float at = 0.14f * float(i);
        // The four knocks start at 160, 150, 140 and 130 Hz, and each falls to 120.
        addGlide(s, at, 0.1f, 160.0f - 10.0f * float(i), 120.0f, 0.3f, 0.0f, 1.0f, 0.6f);
        addNoise(s, at, 0.04f, 0.25f, 0.4f, 50.0f, std::uint32_t(31 + i));
    }
    addGlide(s, 0.6f, 0.3f, 70.0f, 50.0f, 0.45f, 0.0f, 1.0f, 0.2f);
    limit(s);
    return AudioClip("Loading", kRate, std::move(s));
}

}  // namespace wh::content::sounds
