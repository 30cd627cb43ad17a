#pragma once
// The free-mode scene: the level controller with the transport HUD and panels, the
// briefing, the map with its spawn points, every store truck as a template, the
// player animal, the intro and vehicle cameras, the two buttons that switch between
// driving and walking, and a first-time hint for each. The shared environment scene
// is loaded on top by the controller.
#include "platform/engine.h"

namespace wh::content {

/// Seconds on the free-mode clock at load (a long roam before time runs out).
inline constexpr float kFreeModeTimeLimit = 1200.0f;

/// The one briefing text of free mode.
inline constexpr const char* kFreeModeBriefing =
    "Roam the map freely. Tap ANIMAL to walk on foot, TRUCK to drive again.";

/// Builds "FreeMode" into the scene being loaded.
void buildFreeMode();

}  // namespace wh::content
