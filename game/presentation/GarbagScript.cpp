#include "game/presentation/GarbagScript.h"

#include <cmath>

namespace wh {

void GarbagScript::onEnable() {
    float delay = timeToDestory;
    if (std::isinf(delay) && delay > 0) {
        Log::warning(gameObject().path() +
                     ": GarbagScript timeToDestory is endless, the object stays");
        return;
    }
    if (!(delay >= 0.0f)) {
        Log::warning(gameObject().path() + ": GarbagScript timeToDestory " + std::to_string(delay) +
                     " is out of range, removing at once");
        delay = 0.0f;
    }
    // Each enabling schedules its own removal (timed calls run on a hidden object
    // too), so a later enabling never postpones an earlier one.
    CallAfter("DestroyOwnObject", delay, [this] { Destroy(gameObject()); });
}

}  // namespace wh
