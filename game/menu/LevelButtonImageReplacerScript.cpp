/*
 * Walks the whole list at start without stopping, so flags on entries 0 and 2 leave entry 2's
 * picture.
 */
#include "game/menu/LevelButtonImageReplacerScript.h"

namespace wh {

void LevelButtonImageReplacerScript::onStart() {
    replacingImage = getComponent<Image>();
    for (const LevelImage& entry : LevelImages)
        if (entry.ThisImageWillShow) replacingImage->sprite = entry.ImageToReplace;
}

}  // namespace wh
