#include "game/hunting/SandHitParticle.h"

namespace wh {}  // namespace wh
