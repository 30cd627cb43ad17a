/*
 * Pauses and resumes through BgMusic::Find, which can reach the music even before its own start.
 */
#include "game/menu/BgMusicOnOff.h"

#include "game/menu/BgMusic.h"

namespace wh {

void BgMusicOnOff::onEnable() {
    if (BgMusic* music = BgMusic::Find()) music->setBgMusicPause();
}

void BgMusicOnOff::onDisable() {
    if (BgMusic* music = BgMusic::Find()) music->setBgMusicResume();
}

}  // namespace wh
