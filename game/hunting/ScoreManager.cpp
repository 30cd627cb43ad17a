#include "game/hunting/ScoreManager.h"

namespace wh {}  // namespace wh
