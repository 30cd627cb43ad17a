#pragma once
// Every in-play sound of the game, synthesised once per process the first time a scene
// asks for one (clips never change their samples, so one set serves every run). Sounds
// that belong to no object in the world play through PlayFlat (platform/audio.h).
#include <array>

#include "platform/audio.h"
#include "platform/engine.h"

namespace wh::content::sounds {

/// Species with a call of their own (the hunting species and the walkable animals).
enum class CallKind : int {
    Buffalo = 0,
    Cheetah,
    Dromedary,
    Gazelle,
    Giraffe,
    Hyena,
    Tiger,
    Gorilla,
    Velociraptor,
    Triceratops,
    Tyrannosaurus,
    Elephant,
    Count
};

/// The set of clips, made once.
struct GameSounds {
    /// The truck's looping engine hum (pitched and faded by EngineSound).
    AudioClip engine;
    /// Three variants of the impact thud, light to heavy.
    std::array<AudioClip, 3> thuds;
    AudioClip doorOpen;
    AudioClip doorShut;
    /// An animal climbing aboard (hooves on the ramp and a low bump).
    AudioClip loading;
    /// A checkpoint passed or the delivery point reached.
    AudioClip checkpoint;
    /// Level complete.
    AudioClip complete;
    /// Level failed or time up.
    AudioClip fail;
    /// A button press.
    AudioClip click;
    /// One call per CallKind.
    std::array<AudioClip, std::size_t(CallKind::Count)> calls;

    /// The shared set (made on the first call, then reused).
    static const GameSounds& get();
};

/// Gives a truck template its engine hum and impact thuds (a looping AudioSource that
/// starts silent, an EngineSound and an ImpactSound), its door sounds and the loading
/// sound of its trailer's loading target.
void FitTruckSounds(GameObject& truck);
/// Plays clip each time panel is shown (nothing when panel is nullptr).
void CueOnShow(GameObject* panel, const AudioClip& clip);

}  // namespace wh::content::sounds
