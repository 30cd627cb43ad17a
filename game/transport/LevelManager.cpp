#include "game/transport/LevelManager.h"

#include <string>

#include "game/presentation/DescriptionManager.h"
#include "game/progress/SaveKeys.h"
#include "game/transport/GameManager_DinoTransport.h"
#include "game/transport/LevelElements.h"
#include "game/transport/PlayerScript.h"

namespace wh {

void LevelManager::onCreate() {
    if (!TestLevel) currentLevelIndex = SaveStore::ReadInt(keys::DinoTransport_Mode_CurrentLevel);
}

void LevelManager::onStart() {
    gameManager = GameManager_DinoTransport::Instance;

    LevelElements* elements = nullptr;
    // The saved index is written by the menu and the next-level button; a damaged save
    // or a scene with fewer templates must not read past the list, so such an index
    // builds no level and the rest of the set-up carries on.
    if (currentLevelIndex < 0 || currentLevelIndex >= int(level.size()) ||
        !level[std::size_t(currentLevelIndex)]) {
        Log::warning("LevelManager: level index " + std::to_string(currentLevelIndex) +
                     " selects no level template (" + std::to_string(level.size()) +
                     " listed); no level placed.");
    } else {
        Transform& here = transform();
        GameObject& copy = Instantiate(*level[std::size_t(currentLevelIndex)], here.position(),
                                       here.rotation(), &here);
        // A template kept inactive in the scene is copied inactive; activating it runs
        // the copy's creation step now, which picks the truck.
        if (!copy.activeSelf()) copy.setActive(true);
        placed_ = copy;
        elements = copy.getComponent<LevelElements>();
    }

    if (elements) {
        if (elements->yes_SpawnTruck) {
            spawn(elements->getPlayer_Truck(), elements->getTruck_PlayerPosition(), true);
        }
        if (elements->yes_SpawnAnimal) {
            spawn(elements->getAnimal(), elements->getAnimal_PlayerPosition(), false);
        }
        getPlayerControles(int(elements->LevelplayerType));
    }

    if (auto* description = getComponent<DescriptionManager>()) {
        description->ShowcurrentMessage(currentLevelIndex);
    }
}

void LevelManager::spawn(Transform* templ, Transform* spawnPoint, bool asVehicle) {
    if (!templ || !spawnPoint) {
        Log::error("Player prefab or spawn point not set in LevelManager.");
        return;
    }
    const Vec3 position = spawnPoint->position();
    const Quat rotation = spawnPoint->rotation();
    GameObject& copy = Instantiate(templ->gameObject(), position, rotation);
    if (!copy.activeSelf()) copy.setActive(true);
    if (auto* marker = copy.getComponent<PlayerScript>()) {
        getPlayerControles(int(marker->playerType));
    }
    if (GameManager_DinoTransport* gm = gameManager.get()) {
        if (asVehicle) {
            gm->CurrentTruck_Player = copy;
        } else {
            gm->CurrentAnimal_Player = copy;
        }
    }
    // Components of the copy may have moved it while being created; the spawn point wins.
    copy.transform().setPositionAndRotation(position, rotation);
}

void LevelManager::getPlayerControles(int playerType) {
    GameManager_DinoTransport* gm = gameManager.get();
    if (!gm) return;
    if (playerType == int(PlayerType::Animal)) {
        gm->EnableAnimalControls();
    } else if (playerType == int(PlayerType::Vehicle)) {
        gm->EnableVehicleControls();
    }
}

void LevelManager::ActivateVehicleControls() {
    if (GameManager_DinoTransport* gm = gameManager.get()) gm->EnableVehicleControls();
}

void LevelManager::ActivateAnimalControls() {
    if (GameManager_DinoTransport* gm = gameManager.get()) gm->EnableAnimalControls();
}

}  // namespace wh
