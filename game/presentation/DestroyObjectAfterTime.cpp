#include "game/presentation/DestroyObjectAfterTime.h"

#include <cmath>

namespace wh {

void DestroyObjectAfterTime::onStart() {
    float delay = timeToDestory;
    // An endless delay keeps the object; a negative or broken one removes it at once.
    if (std::isinf(delay) && delay > 0) {
        Log::warning(gameObject().path() +
                     ": DestroyObjectAfterTime timeToDestory is endless, the object stays");
        return;
    }
    if (!(delay >= 0.0f)) {
        Log::warning(gameObject().path() + ": DestroyObjectAfterTime timeToDestory " +
                     std::to_string(delay) + " is out of range, removing at once");
        delay = 0.0f;
    }
    Destroy(gameObject(), delay);
}

}  // namespace wh
