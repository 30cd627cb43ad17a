// The flat voice is an ordinary source on an ordinary object of the active scene, so
// a scene change takes it (and the scene's button click) away with everything else
// and pause, volume and the audio journal treat it like any other source.
#include <algorithm>
#include <cmath>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/engine/app_static.h"

namespace wh {

namespace {

/// Holds the scene's button click beside the flat voice.
class FlatVoice : public Component {
    WH_COMPONENT(FlatVoice)
public:
    FlatVoice() = default;
    AudioClip buttonClick;
};

AppStatic<Ref<FlatVoice>> voice;

FlatVoice& flatVoice() {
    if (FlatVoice* v = voice.get().get()) return *v;
    GameObject& o = CreateObject("GameSounds");
    auto& source = o.addComponent<AudioSource>();
    source.playOnAwake = false;
    source.spatialBlend = 0.0f;
    auto& v = o.addComponent<FlatVoice>();
    voice = Ref<FlatVoice>(v);
    return v;
}

}  // namespace

void PlayFlat(const AudioClip& clip, float volumeScale) {
    if (!clip) return;
    AudioSource* source = flatVoice().getComponent<AudioSource>();
    if (!source || !source->isActiveAndEnabled()) return;
    const float scale = std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.0f, 1.0f) : 0.0f;
    source->playOneShot(clip, scale);
}

void SetButtonClick(const AudioClip& clip) {
    flatVoice().buttonClick = clip;
}

void PlayButtonClick() {
    FlatVoice* v = voice.get().get();
    if (v && v->buttonClick) PlayFlat(v->buttonClick, 0.6f);
}

}  // namespace wh
