#pragma once
// Free mode's start: spawns the truck at a drawn spawn point and the animal
// (hidden) from the FreeModeManager on the same object, and forwards control
// switches to the level controller.
#include "platform/engine.h"

namespace wh {

class GameManager_DinoTransport;

class FreeModeLevelManager : public Component {
    WH_COMPONENT(FreeModeLevelManager)
public:
    FreeModeLevelManager() = default;

    /// The level controller, taken from its Instance on the first frame.
    Ref<GameManager_DinoTransport> gameManager;

    /// 1 driving controls, 2 animal controls; other codes do nothing.
    void getPlayerControles(int code);
    /// Driving controls, when a level controller is known.
    void ActivateVehicleControls();
    /// Animal controls, when a level controller is known.
    void ActivateAnimalControls();

    void onStart() override;

private:
    /// Copies a template at a spawn point as the player's truck (vehicle) or as the
    /// hidden animal; logs one error and spawns nothing when either is missing.
    void spawn(GameObject* prefab, GameObject* spawnPoint, bool vehicle);
};

}  // namespace wh
