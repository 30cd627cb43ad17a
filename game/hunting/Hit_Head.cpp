#include "game/hunting/Hit_Head.h"

namespace wh {}  // namespace wh
