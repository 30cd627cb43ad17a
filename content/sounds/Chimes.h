#pragma once
// The short musical cues of play: the checkpoint chime, the completion jingle and the
// fail sting; and the truck's door and loading sounds.
#include "platform/audio.h"

namespace wh::content::sounds {

/// Two bright rising notes, 0.5 seconds.
AudioClip CheckpointChime();
/// A rising major arpeggio ending on a held chord, about 1.6 seconds.
AudioClip CompletionJingle();
/// Two falling low notes, about 1.1 seconds.
AudioClip FailSting();
/// A latch click and a creaking slide, 0.6 seconds.
AudioClip DoorOpenClip();
/// A slide and a heavy clunk, 0.5 seconds.
AudioClip DoorShutClip();
/// Hollow knocks of hooves on a ramp and a settling bump, 0.9 seconds.
AudioClip LoadingClip();

}  // namespace wh::content::sounds
