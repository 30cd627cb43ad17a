#pragma once
// The level spawner driven by a list of animal configurations: places the player at
// the level's start point and creates each configuration's animals, one every
// SpawnDelay seconds, configured from the settings record on their spawn point.
//
// Design note: counts and spawn-point lists are scene data, so a configuration is
// checked before it runs: a negative count spawns nothing, a count beyond the points
// stops at the last point (one warning line each), a missing template skips the entry.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace wh {

class VirtualCamera;

/// One kind of animal a level spawns.
struct AnimalSpawnConfiguration {
    /// Use this entry.
    bool Spawn = false;
    /// Every animal at the first spawn point.
    bool SpawnOnSamePoint = false;
    /// How many animals (0..1000).
    int NumberOAnimals = 0;
    /// Label only.
    std::string AnimalName;
    /// The animal template.
    Ref<GameObject> AnimalObject;
    /// Spawn-point objects (each may carry an AnimalBehaviour settings record).
    std::vector<Ref<GameObject>> SpawnPosition;
    /// The animals count as mission targets.
    bool IsTarget = false;
};

class LevelManagerSpawnerOrganized : public Component {
    WH_COMPONENT(LevelManagerSpawnerOrganized)
public:
    LevelManagerSpawnerOrganized() = default;

    /// Most animals one configuration may ask for; beyond it the count is clamped.
    static constexpr int kMaxAnimalsPerConfiguration = 1000;

    /// The player and the level's start point.
    Ref<GameObject> Player;
    Ref<GameObject> PlayerPosition;
    /// What to spawn.
    std::vector<AnimalSpawnConfiguration> animConfig;
    /// Seconds of scaled time between two animals of one configuration.
    float SpawnDelay = 1.0f;
    /// Path template for the animals' waypoint following.
    Ref<GameObject> WaypointSystem;
    /// Use WaypointSystem itself instead of a copy per animal.
    bool SceneBased_Waypoint = false;
    /// The level's intro cameras; their priority drops to 0 when play starts.
    std::vector<Ref<VirtualCamera>> vrCameras;

    /// Animals created so far by this spawner (still alive or not).
    int spawnedCount() const { return spawned_; }

    void onStart() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    Routine spawnRoutine(AnimalSpawnConfiguration config);
    void spawnOne(const AnimalSpawnConfiguration& config, const GameObject& animalTemplate,
                  GameObject& point);
    int spawned_ = 0;
};

}  // namespace wh
