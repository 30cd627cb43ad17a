#pragma once
// The menu scene (build index 1): the main panel, mode choice, the three level lists,
// the gun and truck stores, settings, store, exit and the two loading bars, over a 3D
// backdrop with a wandering stag and an orbiting camera.
namespace wh::content {

/// Builds the menu scene's objects.
void buildMainMenu();

}  // namespace wh::content
