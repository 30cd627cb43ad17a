#include "game/transport/FreeModeManager.h"

#include "game/progress/SaveKeys.h"
#include "game/transport/GameManager_DinoTransport.h"

namespace wh {

void FreeModeManager::onCreate() {
    int selected = SaveStore::ReadInt(keys::SelectedVehicle);
    // The saved choice may name a vehicle this scene has no truck for (an older save, a
    // shorter list or a damaged file). TRUCK must still bring a truck, so outside the
    // list the first one, which every player owns, is chosen.
    if ((selected < 0 || selected >= static_cast<int>(Trucks.size())) && !Trucks.empty()) {
        Log::warning("FreeModeManager: no truck for SelectedVehicle " + std::to_string(selected) +
                     " (" + std::to_string(Trucks.size()) + " trucks); using truck 0");
        selected = 0;
    }
    if (selected < 0 || selected >= static_cast<int>(Trucks.size())) {
        Truck_Player = nullptr;
        return;
    }
    Truck_Player = Trucks[static_cast<std::size_t>(selected)];
}

void FreeModeManager::onStart() {
    gameManager = GameManager_DinoTransport::Instance.get();
}

GameObject* FreeModeManager::getTruck_PlayerPosition() const {
    const int count = static_cast<int>(truck_PlayerPosition.size());
    if (count == 0) return nullptr;
    // The upper bound excludes the last spawn point; Range gives 0 for a list of one.
    const int index = Random::Range(0, count - 1);
    return truck_PlayerPosition[static_cast<std::size_t>(index)].get();
}

GameObject* FreeModeManager::getPlayer_Truck() const {
    return Truck_Player.get();
}

GameObject* FreeModeManager::getAnimal_PlayerPosition() const {
    return animal_PlayerPosition.get();
}

GameObject* FreeModeManager::getAnimal() const {
    return animal_Player.get();
}

void FreeModeManager::ActivateTruck() {
    GameManager_DinoTransport* level = gameManager.get();
    if (!level) {
        Log::warning("FreeModeManager: no level controller to switch to the truck");
        return;
    }
    level->FadeIn_Out_Panel();
    GameObject* truck = level->CurrentTruck_Player.get();
    GameObject* animal = level->CurrentAnimal_Player.get();
    if (!truck || !animal) {
        Log::warning("FreeModeManager: truck or animal missing, cannot switch to the truck");
        return;
    }
    // Raised so the truck drops onto the ground instead of inside the animal's slope.
    truck->transform().setPosition(animal->transform().position() + Vec3(0, 3, 0));
    truck->transform().setRotation(animal->transform().rotation());
    truck->setActive(true);
    animal->setActive(false);
    level->EnableVehicleControls();
}

void FreeModeManager::ActivateAnimal() {
    GameManager_DinoTransport* level = gameManager.get();
    if (!level) {
        Log::warning("FreeModeManager: no level controller to switch to the animal");
        return;
    }
    level->FadeIn_Out_Panel();
    GameObject* truck = level->CurrentTruck_Player.get();
    GameObject* animal = level->CurrentAnimal_Player.get();
    if (!truck || !animal) {
        Log::warning("FreeModeManager: truck or animal missing, cannot switch to the animal");
        return;
    }
    animal->transform().setPosition(truck->transform().position());
    animal->transform().setRotation(truck->transform().rotation());
    truck->setActive(false);
    animal->setActive(true);
    level->EnableAnimalControls();
}

}  // namespace wh
