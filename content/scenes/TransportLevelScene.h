#pragma once
// The transport scene: the level controller with its HUD and panels, the level
// set-up with the ten level templates and their briefings, the truck and animal
// templates and the vehicle camera. The shared environment scene is loaded on top
// by the controller.
#include "platform/engine.h"

namespace wh::content {

/// Builds "ProtoType_DinoTransportaion" into the scene being loaded.
void buildTransportLevel();

}  // namespace wh::content
