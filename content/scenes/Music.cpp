/*
 * Puts a looping tune at 0.55 volume and a BgMusic on one new parentless object, so a scene needs
 * a single call for its music.
 */
#include "content/scenes/Music.h"

#include "content/menu/MenuAudio.h"
#include "game/menu/BgMusic.h"
#include "platform/audio.h"

namespace wh::content {

GameObject& buildMusic(std::string name) {
    GameObject& music = CreateObject(std::move(name));
    auto& source = music.addComponent<AudioSource>();
    source.clip = menu::MenuTune();
    source.loop = true;
    source.playOnAwake = true;
    source.volume = 0.55f;
    music.addComponent<BgMusic>();
    return music;
}

}  // namespace wh::content
