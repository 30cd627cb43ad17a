#include "game/hunting/OpenworldLoadingPanel.h"

#include <algorithm>
#include <cmath>

namespace wh {

namespace {

/// Seconds a bar takes when its scene-set duration is not usable.
constexpr float kFallbackDuration = 10.0f;

}  // namespace

void OpenworldLoadingPanel::StartLoading() {
    Start_Loading = true;
}

void OpenworldLoadingPanel::onUpdate() {
    if (Start_Loading) LoadingMethod();
}

void OpenworldLoadingPanel::LoadingMethod() {
    if (!checked_) {
        checked_ = true;
        // A zero, negative or damaged duration would divide by nothing or never end.
        if (!std::isfinite(lerpDuration) || lerpDuration <= 0 || lerpDuration > 3600) {
            Log::warning("OpenworldLoadingPanel: duration " + std::to_string(lerpDuration) +
                         " s is not usable, using 10 s");
            lerpDuration = kFallbackDuration;
        }
    }
    if (timeElapsed <= lerpDuration) {
        if (GameObject* panel = LoadingPanel.get(); panel && !panel->activeSelf())
            panel->setActive(true);
        const float t = std::clamp(timeElapsed / lerpDuration, 0.0f, 1.0f);
        valueToLerp = startValue + (endValue - startValue) * t;
        if (Image* image = loadImage.get()) image->setFillAmount(valueToLerp);
        // Game time adds up frame by frame in float, so exactly half the duration can
        // land a hair below it; the small allowance keeps "50%" at the half.
        const int percent = std::clamp(int(std::floor(t * 100.0f + 1e-3f)), 0, 100);
        if (Text* label = loadText.get()) label->setText(std::to_string(percent) + "%");
        timeElapsed += Time::deltaTime();
        return;
    }
    Start_Loading = false;
    LoadLevelScene();
}

void OpenworldLoadingPanel::LoadLevelScene() {
    Scenes::LoadAsync(kLevelSceneIndex);
}

void OpenworldLoadingPanel::describe(std::vector<std::string>& lines) const {
    lines.push_back(std::string("Start_Loading: ") + (Start_Loading ? "true" : "false"));
    lines.push_back("timeElapsed: " + std::to_string(timeElapsed));
    lines.push_back("lerpDuration: " + std::to_string(lerpDuration));
}

}  // namespace wh
