/*
 * Turns the player's entry into timed spawns. The trigger handler checks the delay and starts one
 * routine per usable configuration; that routine walks the spawn points by index and passes
 * template and point to a placing step, which copies the template and sets up its brain. The
 * routines run side by side and share the spawn counter, the waypoint object and the level's
 * animal list. Another entry starts new routines without stopping earlier ones.
 */
#include "game/animals/SpawnWonderingAnimals.h"

#include <cmath>
#include <string>

#include "game/animals/AnimalAIScript.h"
#include "game/animals/AnimalBehaviour.h"
#include "game/animals/WaypointsManager.h"
#include "game/hunting/LevelTargetManager.h"
#include "platform/physics.h"
#include "platform/visual_extras.h"

namespace wh {

namespace {

// Seconds a scheduled spawn may come early, so a frame that lands a hair short of the
// due time (float frame steps) does not wait a whole extra frame.
constexpr double kScheduleSlack = 1e-4;

}  // namespace

void SpawnWonderingAnimals::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != "Player") return;
    List_animalAIScripts.clear();
    float delay = SpawnDelay;
    // NaN needs the finite test because NaN < 0 is false. A NaN delay would make the due time NaN,
    // and the wait would never end after the first animal.
    if (!std::isfinite(delay) || delay < 0) {
        Log::warning("SpawnWonderingAnimals: " + gameObject().path() +
                     " SpawnDelay is not a delay; using 1 s");
        delay = 1.0f;
    }
    for (const AnimalSpawnConfiguration& config : animConfig) {
        if (!config.Spawn) continue;
        if (!config.AnimalObject) {
            Log::error("SpawnWonderingAnimals: " + gameObject().path() + " \"" + config.AnimalName +
                       "\" has no animal template; skipped");
            continue;
        }
        StartRoutine(spawnRoutine(config, delay));
    }
}

// The configuration is taken by value so that the suspended routine owns its copy; a reference
// into animConfig could dangle if that list changed during a wait.
Routine SpawnWonderingAnimals::spawnRoutine(AnimalSpawnConfiguration config, float delay) {
    int number = config.NumberOAnimals;
    if (number < 0 || number > kMaxAnimalsPerConfiguration) {
        // A request for 1500 becomes 1000, and -3 becomes 0, so the loop below does not run at
        // all.
        const int clamped = number < 0 ? 0 : kMaxAnimalsPerConfiguration;
        Log::warning("SpawnWonderingAnimals: " + gameObject().path() + " \"" + config.AnimalName +
                     "\" asks for " + std::to_string(number) + " animals; spawning at most " +
                     std::to_string(clamped));
        number = clamped;
    }
    // With a start at 12.0 s and a delay of 1, the animals fall due at 12, 13 and 14 s. If a frame
    // lands at 13.02, the third is still due at 14.
    double due = Time::time();
    for (int count = 0; count < number; ++count) {
        // The point list ends the routine like a taken point does: later counts have
        // nowhere to go.
        if (count >= int(config.SpawnPosition.size())) {
            Log::warning("SpawnWonderingAnimals: " + gameObject().path() + " \"" +
                         config.AnimalName + "\" has " +
                         std::to_string(config.SpawnPosition.size()) + " spawn points for " +
                         std::to_string(number) + " animals; stopping at the last point");
            co_return;
        }
        GameObject* point = config.SpawnPosition[std::size_t(count)].get();
        if (!point) {
            Log::warning("SpawnWonderingAnimals: " + gameObject().path() + " \"" +
                         config.AnimalName + "\" spawn point " + std::to_string(count) +
                         " is missing; stopping there");
            co_return;
        }
        const AnimalBehaviour* record = point->getComponent<AnimalBehaviour>();
        // A taken point ends the whole routine instead of being skipped, so points after it stay
        // unused. A point without a record counts as free.
        if (record && record->thisIsAccopied) co_return;
        GameObject* animalTemplate = config.AnimalObject.get();
        if (!animalTemplate) co_return;  // the template went away meanwhile
        spawnOne(*animalTemplate, *point);
        // One schedule from the first animal, so rounding in one wait does not push every
        // later animal back.
        due += delay;
        co_await waitUntil([due] { return Time::time() >= due - kScheduleSlack; });
    }
}

void SpawnWonderingAnimals::spawnOne(const GameObject& animalTemplate, GameObject& point) {
    const Vec3 position = point.transform().position();
    const Quat rotation = point.transform().rotation();
    GameObject& animal = Instantiate(animalTemplate, position, rotation);
    // Counted before the brain is looked up, so an animal placed unconfigured is included too.
    ++spawned_;
    AnimalAIScript* ai = animal.getComponent<AnimalAIScript>();
    if (!ai) {
        Log::warning("SpawnWonderingAnimals: " + animal.path() +
                     " has no AnimalAIScript; placed unconfigured");
        return;
    }
    // Without a waypoint object the brain keeps whatever loop its template had. A shared loop
    // stays where it is, while a private copy is placed at the spawn point's position and
    // rotation.
    if (GameObject* path = WaypointSystem.get())
        ai->WaypointSystem =
            WaypointsManager::ForSpawnedAnimal(path, SceneBased_Waypoint, position, rotation);
    if (const AnimalBehaviour* record = point.getComponent<AnimalBehaviour>()) {
        record->CopyMovementAndTargeting(*ai);
        ai->DetectDistance = float(record->DetectDistance);
        ai->EatingFood = record->EatFood;
        Outline* outline = ai->outlineFillShare.get();
        // The brain's own outline wins; the search through the animal is the fallback, and its
        // result is stored back so the brain refers to the outline that was switched here.
        if (!outline) outline = animal.getComponentInChildren<Outline>(true);
        if (outline) {
            outline->setEnabled(record->EnableOutLine);
            ai->outlineFillShare = outline;
        }
    } else {
        Log::warning("SpawnWonderingAnimals: spawn point " + point.path() +
                     " has no AnimalBehaviour; the animal keeps its own settings");
    }
    // The animal joins the level's list only while a level manager lives. DamageManager later
    // drops emptied entries from that list when an animal dies.
    if (LevelTargetManager::instance->get())
        LevelTargetManager::All_instaitedAnimal->push_back(Ref<AnimalAIScript>(ai));
}

void SpawnWonderingAnimals::describe(std::vector<std::string>& lines) const {
    lines.push_back("animConfig: " + std::to_string(animConfig.size()));
    lines.push_back("SpawnDelay: " + std::to_string(SpawnDelay));
    lines.push_back("spawned: " + std::to_string(spawned_));
}

}  // namespace wh
