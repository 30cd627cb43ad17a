#pragma once
// Chooses a level button's picture from a list when the button starts: the last
// entry flagged to show wins; with none flagged the picture stays.
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {

class LevelButtonImageReplacerScript : public Component {
    WH_COMPONENT(LevelButtonImageReplacerScript)
public:
    LevelButtonImageReplacerScript() = default;

    /// One candidate picture.
    struct LevelImage {
        /// True when this picture should show.
        bool ThisImageWillShow = false;
        /// The picture's name ("ui/level_locked").
        std::string ImageToReplace;
    };

    /// Candidates, in order.
    std::vector<LevelImage> LevelImages;
    /// The Image of this object (taken when the component starts).
    Ref<Image> replacingImage;

    /// Takes the own Image and shows the last flagged picture.
    void onStart() override;
};

}  // namespace wh
