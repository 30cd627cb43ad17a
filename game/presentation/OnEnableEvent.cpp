/*
 * Schedules the action list on each enabling, after checking the configured delay.
 */
#include "game/presentation/OnEnableEvent.h"

#include <cmath>

namespace wh {

void OnEnableEvent::setTimeDelayValue(float value) {
    TimeDelayToExecute = value;
}

void OnEnableEvent::onEnable() {
    // The delay is read here, so setTimeDelayValue does not move a firing already scheduled. NaN,
    // infinity and negatives become 0.
    float delay = TimeDelayToExecute;
    if (!std::isfinite(delay) || delay < 0.0f) {
        Log::warning(gameObject().path() + ": OnEnableEvent TimeDelayToExecute " +
                     std::to_string(delay) + " is out of range, firing at once");
        delay = 0.0f;
    }
    CallAfter("TaskToPerform", delay, [this] { TaskToPerform.invoke(); });
}

}  // namespace wh
