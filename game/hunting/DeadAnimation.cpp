#include "game/hunting/DeadAnimation.h"

namespace wh {}  // namespace wh
