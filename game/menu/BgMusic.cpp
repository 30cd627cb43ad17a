#include "game/menu/BgMusic.h"

namespace wh {

BgMusic* BgMusic::Find() {
    if (BgMusic* music = instance->get()) return music;
    BgMusic* found = FindObjectOfType<BgMusic>();
    if (found) {
        instance = Ref<BgMusic>(found);
        // Found before its own start: give it its source now so pausing works at once.
        if (!found->bgMusicInstance) found->bgMusicInstance = found->getComponent<AudioSource>();
    }
    return found;
}

void BgMusic::onStart() {
    Device::setCursorVisible(true);
    Device::setCursorLocked(false);
    BgMusic* registered = instance->get();
    if (!registered || registered == this) {
        instance = Ref<BgMusic>(this);
        KeepAcrossLoads(transform().root().gameObject());
        registered = this;
    } else {
        // The copy's own source may have started on enable; silence it before it goes.
        if (AudioSource* own = getComponent<AudioSource>()) own->stop();
        Destroy(gameObject());
    }
    bgMusicInstance = registered->getComponent<AudioSource>();
}

void BgMusic::setBgMusicPause() {
    if (AudioSource* source = bgMusicInstance.get()) source->pause();
}

void BgMusic::setBgMusicResume() {
    if (AudioSource* source = bgMusicInstance.get()) source->unPause();
}

}  // namespace wh
