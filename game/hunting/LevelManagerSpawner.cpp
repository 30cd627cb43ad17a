/*
 * Places the player at the level's start point and fills the level with animals, species by
 * species. At start, the per-species fields are gathered into one table, and each enabled row gets
 * its own routine, so the species spawn side by side. A routine walks its spawn points in order,
 * creates an animal at each, gives it a path and the point's settings, then waits SpawnDelay. Bad
 * scene data is logged and limited to the entry it affects.
 */
#include "game/hunting/LevelManagerSpawner.h"

#include <cmath>
#include <string>

#include "game/animals/AnimalAIScript.h"
#include "game/animals/AnimalBehaviour.h"
#include "game/animals/WaypointsManager.h"

namespace wh {

namespace {

// Most animals one species block may ask for.
constexpr int kMaxAnimalsPerSpecies = 1000;

}  // namespace

void LevelManagerSpawner::onStart() {
    // Checked before any routine starts, since each one passes this value to waitSeconds. The
    // isfinite test is needed for NaN, which the comparison with 0 would let through.
    if (!std::isfinite(SpawnDelay) || SpawnDelay < 0) {
        Log::warning("LevelManagerSpawner: " + gameObject().path() +
                     " SpawnDelay is not a delay; using 1 s");
        SpawnDelay = 1.0f;
    }
    struct Block {
        const char* species;
        bool spawn;
        int number;
        // Animal and points are references to this component's own fields, so building the table
        // copies no spawn-point lists.
        const Ref<GameObject>& animal;
        const std::vector<Ref<GameObject>>& points;
    };
    const Block blocks[] = {
        {"Buffalo", SpawnBuffalo, NumberOfBuffaloSpawn, BuffaloObject, SpawnPositionBuffalo},
        {"Cheetah", SpawnCheetah, NumberOfCheetahSpawn, CheetahObject, SpawnPositionCheetah},
        {"Dromader", Spawndromader, NumberOfDromaderSpawn, DromaderObject, SpawnPositionDromader},
        {"Gazelle", SpawnGazelle, NumberOfGazelleSpawn, GazelleObject, SpawnPositionGazelle},
        {"Giraffe", SpawnGiraffe, NumberOfGiraffeSpawn, GiraffeObject, SpawnPositionGiraffe},
        {"Hyena", SpawnHyena, NumberOfHyenaSpawn, HyenaObject, SpawnPositionHyena},
        {"Tiger", SpawnTiger, NumberOfTigerSpawn, TigerObject, SpawnPositionTiger},
        {"Gorilla", SpawnGorilla, NumberOfGorillaSpawn, GorillaObject, SpawnPositionGorilla},
        {"Velociraptor_SV", SpawnVelociraptor_SV, NumberOfVelociraptor_SV_Spawn,
         Velociraptor_SV_Object, SpawnPositionVelociraptor_SV},
        {"Velociraptor", SpawnVelociraptor, NumberOfVelociraptorSpawn, VelociraptorObject,
         SpawnPositionVelociraptor},
        {"TyannosaurusRex", SpawnTyannosaurusRex, NumberOfTyannosaurusRexSpawn,
         TyannosaurusRexObject, SpawnPositionTyannosaurusRex},
        {"Triceratops", SpawnTriceratops, NumberOfTriceratopsSpawn, TriceratopsObject,
         SpawnPositionTriceratops},
    };
    // The table is gone once onStart returns, while the routines go on across many frames;
    // spawnRoutine therefore takes its arguments by value and keeps its own copies.
    for (const Block& b : blocks)
        if (b.spawn) StartRoutine(spawnRoutine(b.species, b.number, b.animal, b.points));

    GameObject* player = Player.get();
    GameObject* start = PlayerPosition.get();
    if (player && start) {
        player->transform().setPositionAndRotation(start->transform().position(),
                                                   start->transform().rotation());
    } else {
        Log::warning("LevelManagerSpawner: " + gameObject().path() +
                     " needs Player and PlayerPosition; the player stays where it is");
    }
}

Routine LevelManagerSpawner::spawnRoutine(std::string species, int number, Ref<GameObject> animal,
                                          std::vector<Ref<GameObject>> points) {
    const std::string what = gameObject().path() + " " + species;
    if (!animal) {
        Log::error("LevelManagerSpawner: " + what + " has no animal template; skipped");
        co_return;
    }
    // Count and points are scene data: never read past the points there are.
    int n = number < 0 ? 0 : number > kMaxAnimalsPerSpecies ? kMaxAnimalsPerSpecies : number;
    // One animal per point: a request for 5 with 3 points gives 3, one for -2 gives 0, and one for
    // 1500 with 1200 points gives 1000.
    if (n > int(points.size())) n = int(points.size());
    if (n != number)
        Log::warning("LevelManagerSpawner: " + what + " asks for " + std::to_string(number) +
                     " animals at " + std::to_string(points.size()) + " spawn points; spawning " +
                     std::to_string(n));
    for (int count = 0; count < n; ++count) {
        // Point and template are looked up again on every pass, because either object may have
        // gone away during the wait. A lost template ends the routine; a lost point costs only its
        // own animal.
        GameObject* point = points[std::size_t(count)].get();
        GameObject* animalTemplate = animal.get();
        if (!animalTemplate) co_return;
        if (point) {
            const Vec3 position = point->transform().position();
            const Quat rotation = point->transform().rotation();
            GameObject& copy = Instantiate(*animalTemplate, position, rotation);
            AnimalAIScript* ai = copy.getComponent<AnimalAIScript>();
            if (ai) {
                // Each animal gets its own path copy, placed at the spawn point's position and
                // rotation like the animal itself. Without a path template, the AI keeps the
                // WaypointSystem it came with.
                if (GameObject* path = WaypointSystem.get()) {
                    GameObject& pathCopy = Instantiate(*path, position, rotation);
                    ai->WaypointSystem = pathCopy.getComponentInChildren<WaypointsManager>(true);
                }
                // The settings record sits on the spawn point, not on the animal; a point without
                // one leaves the template's settings in place.
                if (const AnimalBehaviour* record = point->getComponent<AnimalBehaviour>())
                    record->CopyMovementAndTargeting(*ai);
            } else {
                Log::warning("LevelManagerSpawner: " + copy.path() +
                             " has no AnimalAIScript; placed unconfigured");
            }
        } else {
            Log::warning("LevelManagerSpawner: " + what + " spawn point " + std::to_string(count) +
                         " is missing; skipped");
        }
        // Reached after a missing point too, so the later animals keep their places in time: with
        // a delay of 1 s and the second of three points missing, the third animal still comes
        // about 2 s after the first.
        co_await waitSeconds(SpawnDelay);
    }
}

void LevelManagerSpawner::describe(std::vector<std::string>& lines) const {
    lines.push_back("SpawnDelay: " + std::to_string(SpawnDelay));
}

}  // namespace wh
