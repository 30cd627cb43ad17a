#pragma once
// A proximity spawner: when an object tagged "Player" enters its trigger volume, it
// creates each used configuration's animals at their spawn points, one every
// SpawnDelay seconds per configuration, and fills every new brain from the settings
// record on its spawn point.
//
// Design note: a configuration's routine walks its spawn points in order and ends at
// the first taken point; it also ends at the end of the point list, so a count larger
// than the list never reads past it. Counts and delays are scene data, checked once per
// entry of the player (one warning line each).
#include <string>
#include <vector>

#include "platform/engine.h"

namespace wh {

class AnimalAIScript;

class SpawnWonderingAnimals : public Component {
    WH_COMPONENT(SpawnWonderingAnimals)
public:
    SpawnWonderingAnimals() = default;

    /// Most animals one configuration may ask for; beyond it the count is clamped.
    static constexpr int kMaxAnimalsPerConfiguration = 1000;

    /// One kind of animal this spawner places.
    struct AnimalSpawnConfiguration {
        /// Use this entry.
        bool Spawn = false;
        /// How many animals (0..1000; never more than the spawn points).
        int NumberOAnimals = 0;
        /// Label only.
        std::string AnimalName;
        /// The animal template (carries an AnimalAIScript).
        Ref<GameObject> AnimalObject;
        /// Spawn-point objects, each carrying an AnimalBehaviour settings record.
        std::vector<Ref<GameObject>> SpawnPosition;
    };

    /// True: every animal shares WaypointSystem; false: each gets its own copy of it.
    bool SceneBased_Waypoint = false;
    /// An object carrying (or holding below it) a WaypointsManager; optional.
    Ref<GameObject> WaypointSystem;
    /// What to spawn.
    std::vector<AnimalSpawnConfiguration> animConfig;
    /// Seconds of scaled time after each spawned animal (usually 1).
    float SpawnDelay = 1.0f;
    /// Emptied when the player enters; not otherwise used.
    std::vector<Ref<AnimalAIScript>> List_animalAIScripts;

    /// Animals created so far by this spawner (alive or not).
    int spawnedCount() const { return spawned_; }

    void onTriggerEnter(Collider& other) override;
    void describe(std::vector<std::string>& lines) const override;

private:
    Routine spawnRoutine(AnimalSpawnConfiguration config, float delay);
    void spawnOne(const GameObject& animalTemplate, GameObject& point);
    int spawned_ = 0;
};

}  // namespace wh
