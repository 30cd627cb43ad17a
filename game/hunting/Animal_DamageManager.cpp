#include "game/hunting/Animal_DamageManager.h"

namespace wh {}  // namespace wh
