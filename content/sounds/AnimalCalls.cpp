#include "content/sounds/AnimalCalls.h"

#include <algorithm>
#include <cmath>

#include "content/sounds/Synth.h"
#include "platform/log.h"
#include "platform/render.h"

namespace wh::content::sounds {

using namespace synth;

namespace {

// One voice per species: where the pitch starts and ends, how long, how much it
// wavers and how buzzy it is. Big animals are low and slow, cats growl, birds of
// prey... the raptor screeches.
struct Voice {
    float hz0, hz1, seconds, vibrato, vibratoHz, harmonics, breath;
    int syllables;
};
// clang-format off
constexpr Voice kVoices[] = {
    /* Buffalo       */ {95,  70,  1.1f, 0.03f, 5,  0.9f, 0.10f, 1},
    /* Cheetah       */ {620, 480, 0.25f, 0.05f, 30, 0.3f, 0.05f, 3},
    /* Dromedary     */ {180, 120, 0.6f, 0.10f, 9,  0.8f, 0.20f, 2},
    /* Gazelle       */ {700, 900, 0.18f, 0.02f, 8,  0.2f, 0.05f, 2},
    /* Giraffe       */ {140, 110, 0.8f, 0.04f, 4,  0.5f, 0.25f, 1},
    /* Hyena         */ {420, 900, 0.3f, 0.08f, 12, 0.3f, 0.05f, 3},
    /* Tiger         */ {140, 90,  1.2f, 0.12f, 25, 1.0f, 0.25f, 1},
    /* Gorilla       */ {160, 130, 0.16f, 0.0f, 1,  0.6f, 0.15f, 4},
    /* Velociraptor  */ {900, 1400, 0.5f, 0.06f, 40, 0.7f, 0.20f, 1},
    /* Triceratops   */ {80,  60,  1.2f, 0.05f, 6,  1.0f, 0.20f, 1},
    /* Tyrannosaurus */ {70,  45,  1.4f, 0.10f, 14, 1.0f, 0.35f, 1},
    /* Elephant      */ {420, 560, 0.9f, 0.03f, 7,  0.8f, 0.10f, 1},
};
// clang-format on
static_assert(std::size(kVoices) == std::size_t(CallKind::Count), "one voice per CallKind");

const char* kNames[] = {"Buffalo",      "Cheetah",     "Dromedary",     "Gazelle",
                        "Giraffe",      "Hyena",       "Tiger",         "Gorilla",
                        "Velociraptor", "Triceratops", "Tyrannosaurus", "Elephant"};
static_assert(std::size(kNames) == std::size_t(CallKind::Count), "one name per CallKind");

}  // namespace

AudioClip CallClip(CallKind kind) {
    int k = int(kind);
    if (k < 0 || k >= int(CallKind::Count)) k = 0;
    const Voice& v = kVoices[k];
    const float gap = v.syllables > 1 ? v.seconds * 0.35f : 0.0f;
    const float total = v.syllables * v.seconds + (v.syllables - 1) * gap + 0.05f;
    std::vector<float> s = silence(total);
    for (int i = 0; i < v.syllables; ++i) {
        const float at = float(i) * (v.seconds + gap);
        addGlide(s, at, v.seconds, v.hz0, v.hz1, 0.45f, v.vibrato, v.vibratoHz, v.harmonics);
        addNoise(s, at, v.seconds, v.breath, 0.15f, 1.5f, std::uint32_t(101 + k * 7 + i));
    }
    limit(s);
    return AudioClip(std::string("Call") + kNames[k], kRate, std::move(s));
}

CallKind CallKindOfSlot(int slot) {
    if (slot == 11) return CallKind::Velociraptor;
    if (slot < 0 || slot > int(CallKind::Tyrannosaurus)) return CallKind::Buffalo;
    return CallKind(slot);
}

void GiveCall(GameObject& animal, CallKind kind) {
    AudioSource* source = animal.getComponent<AudioSource>();
    if (!source) {
        source = &animal.addComponent<AudioSource>();
        source->playOnAwake = false;
    }
    source->spatialBlend = 1.0f;
    source->minDistance = 8.0f;
    source->maxDistance = 200.0f;
    animal.addComponent<AnimalCaller>().kind = kind;
}

void AnimalCaller::onCreate() {
    if (AudioSource* own = getComponent<AudioSource>()) source_ = Ref<AudioSource>(*own);
}

void AnimalCaller::onEnable() {
    schedule();
}

void AnimalCaller::schedule() {
    float lo = std::isfinite(minInterval) ? std::max(0.5f, minInterval) : 8.0f;
    float hi = std::isfinite(maxInterval) ? std::max(lo, maxInterval) : lo;
    wait_ = Random::Range(lo, hi);
}

void AnimalCaller::onUpdate() {
    wait_ -= Time::deltaTime();
    if (wait_ > 0) return;
    schedule();
    AudioSource* source = source_.get();
    if (!source || !source->isActiveAndEnabled()) return;
    // Nobody hears a call beyond the source's reach; a crowded map would otherwise fill
    // the mixer and the audio journal with calls no one can hear.
    if (const Camera* ear = Camera::main()) {
        const float d = glm::length(ear->transform().position() - transform().position());
        if (d > source->maxDistance) return;
    }
    const GameSounds& set = GameSounds::get();
    int k = std::clamp(int(kind), 0, int(CallKind::Count) - 1);
    source->playOneShot(set.calls[std::size_t(k)], std::clamp(volume, 0.0f, 1.0f));
}

}  // namespace wh::content::sounds
