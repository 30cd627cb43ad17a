#pragma once
// Builds the transport level on scene load: places the template of the saved level,
// spawns the truck and the animal, registers them with the level controller, briefs
// and picks the start controls.
#include <vector>

#include "platform/engine.h"

namespace wh {

class GameManager_DinoTransport;

/// A scene component (the same object carries the DescriptionManager).
class LevelManager : public Component {
    WH_COMPONENT(LevelManager)
public:
    LevelManager() = default;
    /// The level controller, taken from its Instance on the first frame.
    Ref<GameManager_DinoTransport> gameManager;
    /// Level templates by level index.
    std::vector<Ref<GameObject>> level;
    /// Level to build; read from "DinoTransport_Mode_CurrentLevel" unless TestLevel.
    int currentLevelIndex = 0;
    /// Keep the scene's currentLevelIndex instead of the saved one.
    bool TestLevel = false;

    /// 2 → animal controls, 1 → vehicle controls, anything else changes nothing.
    void getPlayerControles(int playerType);
    /// The vehicle controls, when a level controller is known (for buttons).
    void ActivateVehicleControls();
    /// The animal controls, when a level controller is known (for buttons).
    void ActivateAnimalControls();

    /// The placed copy of the level template (nullptr before the first frame or when the
    /// index selected nothing).
    GameObject* placedLevel() const { return placed_.get(); }

    void onCreate() override;
    void onStart() override;

private:
    void spawn(Transform* templ, Transform* spawnPoint, bool asVehicle);
    Ref<GameObject> placed_;
};

}  // namespace wh
