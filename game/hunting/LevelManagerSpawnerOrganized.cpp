#include "game/hunting/LevelManagerSpawnerOrganized.h"

namespace wh {}  // namespace wh
