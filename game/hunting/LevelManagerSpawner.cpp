#include "game/hunting/LevelManagerSpawner.h"

namespace wh {}  // namespace wh
