#include "game/hunting/LevelSpawnValueManager.h"

namespace wh {}  // namespace wh
