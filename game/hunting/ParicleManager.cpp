#include "game/hunting/ParicleManager.h"

namespace wh {}  // namespace wh
