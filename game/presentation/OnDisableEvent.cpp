#include "game/presentation/OnDisableEvent.h"

#include <cmath>

namespace wh {

void OnDisableEvent::onDisable() {
    float delay = TimeDelayToExecute;
    if (!std::isfinite(delay) || delay < 0.0f) {
        Log::warning(gameObject().path() + ": OnDisableEvent TimeDelayToExecute " +
                     std::to_string(delay) + " is out of range, firing at once");
        delay = 0.0f;
    }
    // Timed calls keep running on a hidden object, which is what lets this fire.
    CallAfter("TaskToPerform", delay, [this] { TaskToPerform.invoke(); });
}

}  // namespace wh
