/*
 * Waits two seconds after start, then reads the mission's objective flags and leaves at most one
 * species picture active.
 */
#include "game/hunting/GamePlayTargetImage.h"

#include "game/hunting/LevelTargetManager.h"

namespace wh {

void GamePlayTargetImage::onStart() {
    targetImage = getComponent<Image>();
    CallAfter("showTargetImage", 2, [this] { showTargetImage(); });
}

void GamePlayTargetImage::showTargetImage() {
    // No picture has index -1, so without a mission or a required slot all are hidden. With flags
    // {false, true, true} the search stops at 1 and only animalObject[1] shows.
    int first = -1;
    if (LevelTargetManager* mission = LevelTargetManager::instance->get()) {
        const std::vector<bool>& required = mission->ListOfLevelObjetives;
        for (std::size_t i = 0; i < required.size(); ++i) {
            if (required[i]) {
                first = static_cast<int>(i);
                break;
            }
        }
    }
    for (std::size_t i = 0; i < animalObject.size(); ++i) {
        if (GameObject* picture = animalObject[i].AnimalImage.get())
            picture->setActive(static_cast<int>(i) == first);
    }
}

void GamePlayTargetImage::describe(std::vector<std::string>& lines) const {
    lines.push_back("pictures: " + std::to_string(animalObject.size()));
}

}  // namespace wh
