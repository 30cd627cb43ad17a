/*
 * Makes the full set of clips once and hands it out to trucks and panels. GameSounds::get builds
 * the set on its first call, FitTruckSounds wires clips into a truck's components, and CueOnShow
 * attaches a clip to a panel.
 */
#include "content/sounds/GameSounds.h"

#include <algorithm>
#include <cmath>

#include "content/menu/MenuAudio.h"
#include "content/sounds/AnimalCalls.h"
#include "content/sounds/Chimes.h"
#include "content/sounds/EngineSound.h"
#include "content/sounds/ImpactSound.h"
#include "content/sounds/PlayOnShow.h"
#include "game/transport/BackTrailerrController.h"
#include "game/transport/FinalDestination.h"

namespace wh::content::sounds {

namespace {

GameSounds make() {
    GameSounds set;
    set.engine = EngineClip();
    for (int i = 0; i < 3; ++i)
        set.thuds[std::size_t(i)] = ThudClip(i);
    set.doorOpen = DoorOpenClip();
    set.doorShut = DoorShutClip();
    set.loading = LoadingClip();
    set.checkpoint = CheckpointChime();
    set.complete = CompletionJingle();
    set.fail = FailSting();
    set.click = menu::ClickClip();
    // The array is sized by CallKind::Count, so a kind added before Count gets both a slot and a
    // CallClip call here.
    for (int i = 0; i < int(CallKind::Count); ++i)
        set.calls[std::size_t(i)] = CallClip(CallKind(i));
    return set;
}

}  // namespace

// The local static is initialised exactly once, even if several threads make the first call
// together.
const GameSounds& GameSounds::get() {
    // A few seconds of samples in all: made once, shared by every run of the process.
    static const GameSounds set = make();
    return set;
}

void FitTruckSounds(GameObject& truck) {
    // Source and clip are set before EngineSound is added, since its onCreate looks the source up
    // and its onEnable fills in a clip only when there is none.
    auto& source = truck.addComponent<AudioSource>();
    source.loop = true;
    source.playOnAwake = false;
    source.spatialBlend = 0.0f;
    source.clip = GameSounds::get().engine;
    truck.addComponent<EngineSound>();
    truck.addComponent<ImpactSound>();
    const GameSounds& set = GameSounds::get();
    // A truck without this controller, or whose loading target is unset or has no
    // FinalDestination, simply goes without those sounds.
    if (auto* door = truck.getComponentInChildren<BackTrailerrController>(true)) {
        door->doorOpenSound = set.doorOpen;
        door->doorShutSound = set.doorShut;
        // The trailer's loading target: parking there is the animal climbing aboard.
        if (GameObject* target = door->finalDestination_Trailer.get())
            if (auto* load = target->getComponent<FinalDestination>())
                load->reachedSound = set.loading;
    }
}

void CueOnShow(GameObject* panel, const AudioClip& clip) {
    if (!panel) return;
    panel->addComponent<PlayOnShow>().clip = clip;
}

}  // namespace wh::content::sounds
