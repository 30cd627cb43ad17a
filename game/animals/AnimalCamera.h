#pragma once
// Switches a player-steered animal's own camera on and off.
#include "platform/engine.h"

namespace wh {

class AnimalCamera : public Component {
    WH_COMPONENT(AnimalCamera)
public:
    AnimalCamera() = default;

    /// The camera object to show or hide (optional).
    Ref<GameObject> _animalCamera;

    /// Shows (true) or hides (false) _animalCamera when it is set.
    void ActivateCamera(bool active);
};

}  // namespace wh
