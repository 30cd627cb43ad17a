#pragma once
// The start options of one transport level template: spawn points, the truck templates
// of the store, which controls the level starts with and the rear door's state.
#include <vector>

#include "platform/engine.h"

namespace wh {

class GameManager_DinoTransport;

/// Which controls a level starts with.
enum class levelStartPlayerType : int { None = 0, VehilceType = 1, AnimalType = 2 };
/// State of the truck's rear door at level start.
enum class DoorStatusAtStart : int { None = 0, OpenDoor = 1, CloseDoor = 2 };

/// On each level template. Its creation picks the truck of "SelectedVehicle"; its first
/// frame repeats the start controls, hands its intro camera to the level controller and
/// sets the rear door 0.5 s later.
class LevelElements : public Component {
    WH_COMPONENT(LevelElements)
public:
    LevelElements() = default;
    /// Truck templates, one per vehicle of the store, in store order.
    std::vector<Ref<GameObject>> Trucks;
    bool yes_SpawnTruck = false;
    bool yes_SpawnAnimal = false;
    /// Truck spawn point (position and rotation).
    Ref<GameObject> truck_PlayerPosition;
    /// The truck template to spawn, chosen from Trucks on creation.
    Ref<GameObject> Truck_Player;
    /// Animal spawn point.
    Ref<GameObject> animal_PlayerPosition;
    /// The animal template to spawn.
    Ref<GameObject> animal_Player;
    levelStartPlayerType LevelplayerType = levelStartPlayerType::None;
    DoorStatusAtStart doorStatusAtStart = DoorStatusAtStart::None;
    /// The level's own intro camera; optional.
    Ref<GameObject> Starter_virutalCamera;

    /// Seconds after the first frame at which the rear door is set.
    static constexpr float kDoorDelaySeconds = 0.5f;

    /// The truck spawn point's transform (nullptr when not set).
    Transform* getTruck_PlayerPosition() const;
    /// The chosen truck template's transform (nullptr when none).
    Transform* getPlayer_Truck() const;
    /// The animal spawn point's transform (nullptr when not set).
    Transform* getAnimal_PlayerPosition() const;
    /// The animal template's transform (nullptr when not set).
    Transform* getAnimal() const;

    /// Opens or closes the spawned truck's rear door as doorStatusAtStart says.
    void BackTrailerControles();

    void onCreate() override;
    void onStart() override;

private:
    Ref<GameManager_DinoTransport> gameManager;
};

}  // namespace wh
