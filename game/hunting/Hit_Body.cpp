#include "game/hunting/Hit_Body.h"

namespace wh {}  // namespace wh
