#pragma once
// Free mode's player objects: the chosen truck template, its candidate spawn
// points, the animal template, and the two player switches between driving the
// truck and walking the animal (each with a short screen flash).
//
// Design note: the spawn draw never picks the last listed spawn point (a list of
// one always gives that one); the content relies on that, so it is kept.
#include <vector>

#include "platform/engine.h"

namespace wh {

class GameManager_DinoTransport;

class FreeModeManager : public Component {
    WH_COMPONENT(FreeModeManager)
public:
    FreeModeManager() = default;

    /// Truck templates, one per vehicle of the store, in store order.
    std::vector<Ref<GameObject>> Trucks;
    /// Spawn the truck on the first frame.
    bool yes_SpawnTruck = false;
    /// Spawn the animal (hidden) on the first frame.
    bool yes_SpawnAnimal = false;
    /// Candidate truck spawn points (scene objects; their transforms are used).
    std::vector<Ref<GameObject>> truck_PlayerPosition;
    /// The truck template to spawn, chosen from "SelectedVehicle" when created.
    Ref<GameObject> Truck_Player;
    /// Where the animal spawns.
    Ref<GameObject> animal_PlayerPosition;
    /// The animal template.
    Ref<GameObject> animal_Player;

    /// Player switch to the truck: flash, truck placed 3 m above the animal facing its
    /// way, truck shown, animal hidden, driving controls.
    void ActivateTruck();
    /// Player switch to the animal: flash, animal placed at the truck, truck hidden,
    /// animal shown, animal controls.
    void ActivateAnimal();

    /// A spawn point drawn uniformly from all but the last entry (the only one of a
    /// one-entry list); nullptr when the list is empty.
    GameObject* getTruck_PlayerPosition() const;
    /// The truck template (Truck_Player), or nullptr.
    GameObject* getPlayer_Truck() const;
    /// The animal spawn point, or nullptr.
    GameObject* getAnimal_PlayerPosition() const;
    /// The animal template, or nullptr.
    GameObject* getAnimal() const;

    void onCreate() override;
    void onStart() override;

private:
    Ref<GameManager_DinoTransport> gameManager;
};

}  // namespace wh
