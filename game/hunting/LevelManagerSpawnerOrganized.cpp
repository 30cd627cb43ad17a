#include "game/hunting/LevelManagerSpawnerOrganized.h"

#include <cmath>
#include <string>

#include "game/animals/AnimalAIScript.h"
#include "game/animals/AnimalBehaviour.h"
#include "game/animals/WaypointsManager.h"
#include "game/hunting/DamageManager.h"
#include "game/hunting/LevelTargetManager.h"
#include "platform/virtual_camera.h"
#include "platform/visual_extras.h"

namespace wh {

namespace {

// Seconds a scheduled spawn may come early, so a frame that lands a hair short of the
// due time (float frame steps) does not wait a whole extra frame.
constexpr double kScheduleSlack = 1e-4;

// How many animals of a configuration can really be placed: the count from scene data,
// checked against its range and the spawn points it has.
int plannedCount(const GameObject& level, const AnimalSpawnConfiguration& c) {
    const int asked = c.NumberOAnimals;
    const int points = int(c.SpawnPosition.size());
    const int cap = LevelManagerSpawnerOrganized::kMaxAnimalsPerConfiguration;
    int n = asked < 0 ? 0 : asked > cap ? cap : asked;
    const char* why = asked < 0 ? "a negative count" : asked > cap ? "more than the cap" : "";
    if (n > 0 && points == 0) {
        n = 0;
        why = "no spawn points";
    } else if (!c.SpawnOnSamePoint && n > points) {
        n = points;
        why = "fewer spawn points";
    }
    if (n != asked)
        Log::warning("LevelManagerSpawnerOrganized: " + level.path() + " \"" + c.AnimalName +
                     "\" asks for " + std::to_string(asked) + " animals at " +
                     std::to_string(points) + " spawn points (" + why + "); spawning " +
                     std::to_string(n));
    return n;
}

}  // namespace

void LevelManagerSpawnerOrganized::onStart() {
    GameObject* player = Player.get();
    GameObject* start = PlayerPosition.get();
    if (player && start) {
        player->transform().setPositionAndRotation(start->transform().position(),
                                                   start->transform().rotation());
    } else {
        Log::warning("Please Drage Player and Player Position First");
    }
    if (!std::isfinite(SpawnDelay) || SpawnDelay < 0) {
        Log::warning("LevelManagerSpawnerOrganized: " + gameObject().path() +
                     " SpawnDelay is not a delay; using 1 s");
        SpawnDelay = 1.0f;
    }
    for (const AnimalSpawnConfiguration& config : animConfig) {
        if (!config.Spawn) continue;
        // A bad entry is skipped on its own: the level's other animals still come.
        if (!config.AnimalObject) {
            Log::error("LevelManagerSpawnerOrganized: " + gameObject().path() + " \"" +
                       config.AnimalName + "\" has no animal template; skipped");
            continue;
        }
        StartRoutine(spawnRoutine(config));
    }
}

Routine LevelManagerSpawnerOrganized::spawnRoutine(AnimalSpawnConfiguration config) {
    const int number = plannedCount(gameObject(), config);
    int count = 0;
    // Spawn times are kept on one schedule from the first animal, so frame rounding in one
    // wait does not push every later animal back.
    double due = Time::time();
    while (count < number) {
        if (!config.SpawnOnSamePoint) {
            const GameObject* point = config.SpawnPosition[std::size_t(count)].get();
            const AnimalBehaviour* record =
                point ? point->getComponent<AnimalBehaviour>() : nullptr;
            if (record && record->thisIsAccopied) {
                // A taken point is skipped together with the one after it.
                count += 2;
                continue;
            }
        }
        GameObject* point =
            config.SpawnPosition[config.SpawnOnSamePoint ? 0 : std::size_t(count)].get();
        GameObject* animalTemplate = config.AnimalObject.get();
        if (!animalTemplate) co_return;  // the template went away mid-level
        if (!point) {
            Log::warning("LevelManagerSpawnerOrganized: " + gameObject().path() + " \"" +
                         config.AnimalName + "\" spawn point " + std::to_string(count) +
                         " is missing; skipped");
        } else {
            spawnOne(config, *animalTemplate, *point);
        }
        due += SpawnDelay;
        co_await waitUntil([due] { return Time::time() >= due - kScheduleSlack; });
        count += 1;
    }
}

void LevelManagerSpawnerOrganized::spawnOne(const AnimalSpawnConfiguration& config,
                                            const GameObject& animalTemplate, GameObject& point) {
    const Vec3 position = point.transform().position();
    const Quat rotation = point.transform().rotation();
    GameObject& animal = Instantiate(animalTemplate, position, rotation);
    ++spawned_;
    AnimalAIScript* ai = animal.getComponent<AnimalAIScript>();
    if (!ai) {
        Log::warning("LevelManagerSpawnerOrganized: " + animal.path() +
                     " has no AnimalAIScript; placed unconfigured");
        return;
    }
    if (GameObject* path = WaypointSystem.get())
        ai->WaypointSystem =
            WaypointsManager::ForSpawnedAnimal(path, SceneBased_Waypoint, position, rotation);
    const AnimalBehaviour* record = point.getComponent<AnimalBehaviour>();
    if (record) {
        record->CopyMovementAndTargeting(*ai);
        ai->DetectDistance = float(record->DetectDistance);
        Outline* outline = ai->outlineFillShare.get();
        if (!outline) outline = animal.getComponentInChildren<Outline>(true);
        if (outline) {
            outline->setEnabled(record->EnableOutLine);
            ai->outlineFillShare = outline;
        }
        ai->EatingFood = record->EatFood;
        ai->ReverseFromLastIndex = record->EnimalCanGoInReverse;
    }
    ai->IsTarget = config.IsTarget;
    if (record)
        if (DamageManager* health = animal.getComponent<DamageManager>()) {
            // At 1 hit point or less an animal dies in its first frame and counts as a kill.
            if (record->Health > 1)
                health->hp = record->Health;
            else
                Log::warning("LevelManagerSpawnerOrganized: spawn point " + point.path() +
                             " gives " + std::to_string(record->Health) +
                             " hit points; the animal keeps its own " + std::to_string(health->hp));
        }
    if (LevelTargetManager::instance->get())
        LevelTargetManager::All_instaitedAnimal->push_back(Ref<AnimalAIScript>(ai));
}

void LevelManagerSpawnerOrganized::describe(std::vector<std::string>& lines) const {
    lines.push_back("animConfig: " + std::to_string(animConfig.size()));
    lines.push_back("SpawnDelay: " + std::to_string(SpawnDelay));
    lines.push_back("spawned: " + std::to_string(spawned_));
}

}  // namespace wh
