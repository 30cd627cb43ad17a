/*
 * Plays a clip when its object is enabled, except in the frame the component was constructed or
 * copied.
 */
#include "content/sounds/PlayOnShow.h"

namespace wh::content::sounds {

PlayOnShow::PlayOnShow() : madeFrame_(Time::frameCount()) {}

// The frame is stamped afresh, so cloning an older template stays silent too.
PlayOnShow::PlayOnShow(const PlayOnShow& other)
    : Component(other), clip(other.clip), volume(other.volume), madeFrame_(Time::frameCount()) {}

void PlayOnShow::onEnable() {
    if (Time::frameCount() == madeFrame_) return;
    PlayFlat(clip, volume);
}

}  // namespace wh::content::sounds
