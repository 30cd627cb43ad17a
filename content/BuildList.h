#pragma once
// The game's build list: build index, scene name and the builder of each scene.
#include "runtime/core/Application.h"

namespace wh::content {

/// Every scene of the game in build order (index 0 is the first scene at start).
BuildList buildList();

}  // namespace wh::content
