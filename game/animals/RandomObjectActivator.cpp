/*
 * Each enable activates one randomly drawn object and starts a routine that turns it about its own
 * up axis at a random rate. Nothing here deactivates it again, so a later enable can add a second
 * active object.
 */
#include "game/animals/RandomObjectActivator.h"

#include <string>

namespace wh {

void RandomObjectActivator::onEnable() {
    if (objectsToActivate.empty()) {
        Log::warning("No objects assigned to objectsToActivate array.");
        return;
    }
    // The upper bound is excluded: three entries give 0 to 2. An empty list has no valid index,
    // hence the earlier return.
    const int index = Random::Range(0, int(objectsToActivate.size()));
    GameObject* target = objectsToActivate[std::size_t(index)].get();
    if (!target) {
        Log::warning("RandomObjectActivator: " + gameObject().path() + " entry " +
                     std::to_string(index) + " of objectsToActivate is missing; nothing activated");
        return;
    }
    target->setActive(true);
    chosen_ = Ref<GameObject>(target);
    speed_ = Random::Range(kMinSpin, kMaxSpin);
    StartRoutine(spin(chosen_, speed_));
}

Routine RandomObjectActivator::spin(Ref<GameObject> target, float degreesPerSecond) {
    while (isActiveAndEnabled()) {
        // Resolved again every frame, since the object may be destroyed between frames; the
        // routine then ends.
        GameObject* o = target.get();
        if (!o) co_return;
        o->transform().rotate(kUp, degreesPerSecond * Time::deltaTime(), Space::Self);
        co_await nextFrame();
    }
}

void RandomObjectActivator::describe(std::vector<std::string>& lines) const {
    lines.push_back("objectsToActivate: " + std::to_string(objectsToActivate.size()));
    lines.push_back("spin: " + std::to_string(speed_));
}

}  // namespace wh
