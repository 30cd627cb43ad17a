#include "game/transport/LevelElements.h"

#include <string>

#include "game/progress/SaveKeys.h"
#include "game/transport/BackTrailerrController.h"
#include "game/transport/GameManager_DinoTransport.h"

namespace wh {

namespace {
Transform* transformOf(const Ref<GameObject>& object) {
    GameObject* o = object.get();
    return o ? &o->transform() : nullptr;
}
}  // namespace

Transform* LevelElements::getTruck_PlayerPosition() const {
    return transformOf(truck_PlayerPosition);
}
Transform* LevelElements::getPlayer_Truck() const {
    return transformOf(Truck_Player);
}
Transform* LevelElements::getAnimal_PlayerPosition() const {
    return transformOf(animal_PlayerPosition);
}
Transform* LevelElements::getAnimal() const {
    return transformOf(animal_Player);
}

void LevelElements::onCreate() {
    int vehicle = SaveStore::ReadInt(keys::SelectedVehicle);
    // The saved index comes from a store list that may hold more vehicles than this
    // level has templates (or a damaged save). Without a truck the level could not be
    // won, so outside the list the first truck, which every player owns, is driven.
    if ((vehicle < 0 || vehicle >= int(Trucks.size())) && !Trucks.empty()) {
        Log::warning("LevelElements: \"SelectedVehicle\" = " + std::to_string(vehicle) +
                     " is outside the level's " + std::to_string(Trucks.size()) +
                     " truck templates; using truck 0.");
        vehicle = 0;
    }
    if (vehicle < 0 || vehicle >= int(Trucks.size())) {
        Truck_Player.reset();
        return;
    }
    Truck_Player = Trucks[std::size_t(vehicle)];
}

void LevelElements::onStart() {
    gameManager = GameManager_DinoTransport::Instance;
    if (GameManager_DinoTransport* gm = gameManager.get()) {
        if (LevelplayerType == levelStartPlayerType::AnimalType) {
            gm->EnableAnimalControls();
        } else if (LevelplayerType == levelStartPlayerType::VehilceType) {
            gm->EnableVehicleControls();
        }
        // The level controller hides its intro camera when play starts; pointing it at
        // this level's own camera makes that the one hidden.
        if (Starter_virutalCamera) gm->Starter_virutalCamera = Starter_virutalCamera;
    }
    CallAfter("BackTrailerControles", kDoorDelaySeconds, [this] { BackTrailerControles(); });
}

void LevelElements::BackTrailerControles() {
    GameManager_DinoTransport* gm = gameManager.get();
    if (!gm) return;
    GameObject* truck = gm->CurrentTruck_Player.get();
    if (!truck) return;
    if (doorStatusAtStart == DoorStatusAtStart::None) return;
    auto* door = truck->getComponent<BackTrailerrController>();
    if (!door) return;
    door->DoorControlerMethod(doorStatusAtStart == DoorStatusAtStart::OpenDoor);
}

}  // namespace wh
