#pragma once
// The menu's synthesised sounds: the looping background tune, the button click, the
// denied buzz of a failed purchase and the shot of the gun panel. The tune is made once
// and shared by every call; the short clips are made fresh on each call.
#include "platform/audio.h"

namespace wh::content::menu {

/// A calm looping tune of 8 seconds (two bars of an arpeggio over a bass line); every
/// call returns the same samples.
AudioClip MenuTune();
/// A short click, 0.05 seconds.
AudioClip ClickClip();
/// A low two-tone buzz, 0.3 seconds, for "not enough cash".
AudioClip DeniedClip();
/// A rifle shot: a noise burst with a fast decay, 0.4 seconds.
AudioClip ShotClip(int seed);

}  // namespace wh::content::menu
