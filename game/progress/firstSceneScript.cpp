#include "game/progress/firstSceneScript.h"

#include <algorithm>

namespace wh {

void firstSceneScript::onCreate() {
    // Levels are often left from a pause or result panel with time nearly frozen.
    Time::setTimeScale(1);
    once = true;
}

void firstSceneScript::onUpdate() {
    if (once) LoadingMethod();
}

void firstSceneScript::LoadingMethod() {
    if (timeElapsed <= lerpDuration) {
        // A zero or negative duration from scene data means "already full".
        const float t =
            lerpDuration > 0 ? std::clamp(timeElapsed / lerpDuration, 0.0f, 1.0f) : 1.0f;
        valueToLerp = startValue + (endValue - startValue) * t;
        if (Image* bar = loadImage.get()) bar->setFillAmount(valueToLerp);
        timeElapsed += Time::deltaTime();
        return;
    }
    once = false;
    // The fixed frames add up to just under the duration at the last drawn step, so
    // the bar would stop at 99 %: it reads full as the load starts.
    valueToLerp = endValue;
    if (Image* bar = loadImage.get()) bar->setFillAmount(valueToLerp);
    Scenes::LoadAsync(1);
}

}  // namespace wh
