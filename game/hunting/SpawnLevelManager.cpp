#include "game/hunting/SpawnLevelManager.h"

namespace wh {}  // namespace wh
