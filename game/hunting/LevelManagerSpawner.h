#pragma once
// The older level spawner: one fixed block of fields per species (spawn flag, count,
// template, spawn points). It copies a smaller part of the spawn point's settings than
// the organized spawner and does not list its animals in the mission.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace wh {

class LevelManagerSpawner : public Component {
    WH_COMPONENT(LevelManagerSpawner)
public:
    LevelManagerSpawner() = default;

    /// The player and the level's start point (both must be wired).
    Ref<GameObject> Player;
    Ref<GameObject> PlayerPosition;
    /// Path template; each animal gets a copy.
    Ref<GameObject> WaypointSystem;
    /// Seconds of scaled time between two animals of one species.
    float SpawnDelay = 1.0f;

    bool SpawnBuffalo = false;
    int NumberOfBuffaloSpawn = 0;
    Ref<GameObject> BuffaloObject;
    std::vector<Ref<GameObject>> SpawnPositionBuffalo;

    bool SpawnCheetah = false;
    int NumberOfCheetahSpawn = 0;
    Ref<GameObject> CheetahObject;
    std::vector<Ref<GameObject>> SpawnPositionCheetah;

    bool Spawndromader = false;
    int NumberOfDromaderSpawn = 0;
    Ref<GameObject> DromaderObject;
    std::vector<Ref<GameObject>> SpawnPositionDromader;

    bool SpawnGazelle = false;
    int NumberOfGazelleSpawn = 0;
    Ref<GameObject> GazelleObject;
    std::vector<Ref<GameObject>> SpawnPositionGazelle;

    bool SpawnGiraffe = false;
    int NumberOfGiraffeSpawn = 0;
    Ref<GameObject> GiraffeObject;
    std::vector<Ref<GameObject>> SpawnPositionGiraffe;

    bool SpawnHyena = false;
    int NumberOfHyenaSpawn = 0;
    Ref<GameObject> HyenaObject;
    std::vector<Ref<GameObject>> SpawnPositionHyena;

    bool SpawnTiger = false;
    int NumberOfTigerSpawn = 0;
    Ref<GameObject> TigerObject;
    std::vector<Ref<GameObject>> SpawnPositionTiger;

    bool SpawnGorilla = false;
    int NumberOfGorillaSpawn = 0;
    Ref<GameObject> GorillaObject;
    std::vector<Ref<GameObject>> SpawnPositionGorilla;

    bool SpawnVelociraptor_SV = false;
    int NumberOfVelociraptor_SV_Spawn = 0;
    Ref<GameObject> Velociraptor_SV_Object;
    std::vector<Ref<GameObject>> SpawnPositionVelociraptor_SV;

    bool SpawnVelociraptor = false;
    int NumberOfVelociraptorSpawn = 0;
    Ref<GameObject> VelociraptorObject;
    std::vector<Ref<GameObject>> SpawnPositionVelociraptor;

    bool SpawnTyannosaurusRex = false;
    int NumberOfTyannosaurusRexSpawn = 0;
    Ref<GameObject> TyannosaurusRexObject;
    std::vector<Ref<GameObject>> SpawnPositionTyannosaurusRex;

    bool SpawnTriceratops = false;
    int NumberOfTriceratopsSpawn = 0;
    Ref<GameObject> TriceratopsObject;
    std::vector<Ref<GameObject>> SpawnPositionTriceratops;

    void onStart() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    Routine spawnRoutine(std::string species, int number, Ref<GameObject> animal,
                         std::vector<Ref<GameObject>> points);
};

}  // namespace wh
