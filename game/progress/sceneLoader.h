#pragma once
// A button helper that loads a scene by build index.
#include "platform/engine.h"

namespace wh {

class sceneLoader : public Component {
    WH_COMPONENT(sceneLoader)
public:
    sceneLoader() = default;

    /// Loads the scene at build index value, replacing the current one.
    void loadScene(int value);
};

}  // namespace wh
