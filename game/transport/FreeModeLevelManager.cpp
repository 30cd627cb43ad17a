/*
 * Sets up free play at start: the FreeModeManager on the same object says whether to spawn a
 * truck, an animal or both, and each copy is registered with the shared level controller. Later
 * control switches go through that same controller. Without a controller the copies are still
 * made, but nothing is registered and switches do nothing.
 */
#include "game/transport/FreeModeLevelManager.h"

#include "game/transport/FreeModeManager.h"
#include "game/transport/GameManager_DinoTransport.h"

namespace wh {

void FreeModeLevelManager::onStart() {
    gameManager = GameManager_DinoTransport::Instance.get();
    FreeModeManager* players = getComponent<FreeModeManager>();
    if (!players) {
        Log::warning("FreeModeLevelManager: no FreeModeManager on " + gameObject().path());
        return;
    }
    if (players->yes_SpawnTruck)
        spawn(players->getPlayer_Truck(), players->getTruck_PlayerPosition(), true);
    if (players->yes_SpawnAnimal)
        spawn(players->getAnimal(), players->getTruck_PlayerPosition(), false);
}

void FreeModeLevelManager::spawn(GameObject* prefab, GameObject* spawnPoint, bool vehicle) {
    // A missing prefab or spawn point skips only this spawn; onStart still goes on to the next
    // one.
    if (!prefab || !spawnPoint) {
        Log::error("Player prefab or spawn point not set in LevelManager.");
        return;
    }
    const Vec3 position = spawnPoint->transform().position();
    const Quat rotation = spawnPoint->transform().rotation();
    GameObject& copy = Instantiate(*prefab, position, rotation);
    GameManager_DinoTransport* level = gameManager.get();
    if (level) level->EnableVehicleControls();
    if (vehicle) {
        if (level) level->CurrentTruck_Player = copy;
    } else {
        // The animal is registered although it starts hidden, because FinalDestination reads this
        // reference 0.4 s after its own start.
        if (level) level->CurrentAnimal_Player = copy;
        copy.setActive(false);
    }
    // Placed again after creation, in case the copy's own start moved it.
    copy.transform().setPositionAndRotation(position, rotation);
}

// Code 2 selects the animal and 1 the vehicle; any other code leaves the controls as they are.
void FreeModeLevelManager::getPlayerControles(int code) {
    if (code == 2)
        ActivateAnimalControls();
    else if (code == 1)
        ActivateVehicleControls();
}

void FreeModeLevelManager::ActivateVehicleControls() {
    if (GameManager_DinoTransport* level = gameManager.get()) level->EnableVehicleControls();
}

void FreeModeLevelManager::ActivateAnimalControls() {
    if (GameManager_DinoTransport* level = gameManager.get()) level->EnableAnimalControls();
}

}  // namespace wh
