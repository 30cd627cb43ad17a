/*
 * Switches the kill pictures at once and reveals their frame through a delayed call.
 */
#include "game/hunting/KillNotification.h"

namespace wh {

void KillNotification::showAnimal(int slot) {
    for (std::size_t i = 0; i < animalObject.size(); ++i) {
        if (GameObject* picture = animalObject[i].AnimalImage.get())
            picture->setActive(static_cast<int>(i) == slot);
    }
    // Scheduled even when no picture matched the slot, so the frame can appear with every picture
    // hidden.
    CallAfter("showAnimalKilled", 0.5f, [this] { showAnimalKilled(); });
}

void KillNotification::showAnimalKilled() {
    if (GameObject* frame = ShowAnimalImageParentObject.get()) frame->setActive(true);
}

void KillNotification::describe(std::vector<std::string>& lines) const {
    lines.push_back("pictures: " + std::to_string(animalObject.size()));
}

}  // namespace wh
