#include "content/animals/AnimalBodies.h"

namespace wh::content::animals {}  // namespace wh::content::animals
