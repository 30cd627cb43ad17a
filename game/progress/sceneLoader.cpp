/*
 * Forwards the build index unchanged to the engine's scene loader.
 */
#include "game/progress/sceneLoader.h"

namespace wh {

void sceneLoader::loadScene(int value) {
    Scenes::Load(value);
}

}  // namespace wh
