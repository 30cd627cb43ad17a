#include "game/hunting/BloodSplatterScript.h"

namespace wh {}  // namespace wh
