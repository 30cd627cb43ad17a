#pragma once
// The shared environment scene the level controllers load on top of their levels:
// the three terrain sets with their skies, the weather effects, the sun and the
// handler that picks the terrain and the lighting preset.
#include "platform/engine.h"

namespace wh::content {

/// Builds the environment scene into the scene being loaded.
void buildEnviroment();

}  // namespace wh::content
