#pragma once
// The picture of the level's first required species, shown 2 s after start.
#include <string>
#include <vector>

#include "game/hunting/KillNotification.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {

class GamePlayTargetImage : public Component {
    WH_COMPONENT(GamePlayTargetImage)
public:
    GamePlayTargetImage() = default;
    /// Pictures in objective-slot order.
    std::vector<AnimalPictureEntry> animalObject;
    /// The picture component of this object, taken at start.
    Ref<Image> targetImage;

    /// Hides every picture and shows the one of the first required slot (none when the
    /// mission requires no slot with a picture).
    void showTargetImage();

    void onStart() override;
    void describe(std::vector<std::string>& lines) const override;
};

}  // namespace wh
