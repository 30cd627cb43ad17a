#include "game/hunting/HealthBarManager.h"

namespace wh {}  // namespace wh
