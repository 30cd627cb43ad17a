/*
 * Enabling raises a flag that the next update consumes, so repeated enables before it give one
 * clip; playing needs the source fetched in onStart.
 */
#include "game/menu/SoundManager.h"

namespace wh {

void SoundManager::onStart() {
    audioSource = getComponent<AudioSource>();
}

void SoundManager::onEnable() {
    soundEnabled = true;
}

void SoundManager::onUpdate() {
    if (!soundEnabled) return;
    soundEnabled = false;
    if (sounds.empty()) {
        Log::warning("No sounds in the array.");
        return;
    }
    audioSource->playOneShot(sounds[Random::Range(0, int(sounds.size()))]);
}

}  // namespace wh
