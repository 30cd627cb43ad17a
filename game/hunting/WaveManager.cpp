#include "game/hunting/WaveManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/animals/AnimalAIScript.h"
#include "game/hunting/LevelManagerSpawnerOrganized.h"
#include "game/hunting/LevelTargetManager.h"

namespace wh {

namespace {

// Species objective slots (0..11); the slots after them (cash, health, destination)
// name nothing a spawner could create.
constexpr int kSpeciesSlots = 12;

// Asks configuration index of spawner for one animal, if the spawner lists that many
// configurations; returns false (with one warning) when it does not.
bool askForOne(LevelManagerSpawnerOrganized& spawner, int index, bool target) {
    if (index < 0 || index >= int(spawner.animConfig.size())) {
        Log::warning("WaveManager: " + spawner.gameObject().path() + " has " +
                     std::to_string(spawner.animConfig.size()) +
                     " animal configurations, none for species " + std::to_string(index) +
                     "; no animal asked of it");
        return false;
    }
    AnimalSpawnConfiguration& entry = spawner.animConfig[std::size_t(index)];
    entry.Spawn = true;
    entry.NumberOAnimals = 1;
    entry.IsTarget = target;
    return true;
}

}  // namespace

void WaveManager::setNewWaveTime(float value) {
    if (!std::isfinite(value) || value < 0) {
        Log::warning("WaveManager: " + gameObject().path() + " wave interval " +
                     std::to_string(value) + " is not a delay; keeping " +
                     std::to_string(newWaveTime) + " s");
        return;
    }
    newWaveTime = value;
}

std::vector<int> WaveManager::SelectRandomWaypoints(int count) const {
    const int total = int(waypoints.size());
    const int wanted = std::max(0, std::min(count, total));
    std::vector<int> picked;
    picked.reserve(std::size_t(wanted));
    while (int(picked.size()) < wanted) {
        const int index = Random::Range(0, total);
        if (std::find(picked.begin(), picked.end(), index) == picked.end()) picked.push_back(index);
    }
    return picked;
}

void WaveManager::onStart() {
    if (!std::isfinite(newWaveStartTime) || newWaveStartTime < 0) {
        Log::warning("WaveManager: " + gameObject().path() +
                     " newWaveStartTime is not a delay; using 5 s");
        newWaveStartTime = 5.0f;
    }
    if (!std::isfinite(newWaveTime) || newWaveTime < 0) {
        Log::warning("WaveManager: " + gameObject().path() +
                     " newWaveTime is not a delay; using 0 s");
        newWaveTime = 0.0f;
    }
    StartRoutine(waveRoutine());
    if (!instantiat_One_time) StartRoutine(topUpRoutine());
}

Routine WaveManager::waveRoutine() {
    for (;;) {
        // A wait of 0 still lets one frame pass, so the first test runs on the frame after
        // start rather than inside it.
        if (newWaveTime > 0)
            co_await waitSeconds(newWaveTime);
        else
            co_await nextFrame();
        const std::vector<int> picked = SelectRandomWaypoints(kPointsPerWave);
        if (int(LevelTargetManager::All_instaitedAnimal->size()) <= kWaveThreshold)
            launchWave(picked);
    }
}

Routine WaveManager::topUpRoutine() {
    for (;;) {
        co_await waitSeconds(kTopUpInterval);
        topUp(SelectRandomWaypoints(kPointsPerWave));
    }
}

void WaveManager::launchWave(const std::vector<int>& picked) {
    newWaveTime = newWaveStartTime;
    ++waves_;
    Log::info("WaveManager: wave " + std::to_string(waves_) + " at " +
              std::to_string(picked.size()) + " wave points");
    for (const Ref<GameObject>& point : waypoints)
        if (GameObject* o = point.get()) o->setActive(false);
    for (std::size_t i = 0; i < picked.size(); ++i) {
        GameObject* point = waypoints[std::size_t(picked[i])].get();
        if (!point) continue;
        point->setActive(true);
        // The first point spawns what it was authored with; each later one adds one
        // random animal that does not count towards the mission.
        if (i == 0) continue;
        const int species = Random::Range(0, kWaveSpeciesCount);
        if (LevelManagerSpawnerOrganized* spawner = spawnerOf(picked[i]))
            askForOne(*spawner, species, false);
    }
}

void WaveManager::topUp(const std::vector<int>& picked) {
    for (const Ref<AnimalAIScript>& entry : LevelTargetManager::All_instaitedAnimal.get()) {
        const AnimalAIScript* ai = entry.get();
        if (ai && !ai->isDead && ai->IsTarget) return;
    }
    LevelTargetManager* mission = LevelTargetManager::instance->get();
    if (!mission || picked.empty()) return;
    // Only a species slot names an animal to spawn: a level whose first requirement is
    // cash or a destination is topped up with its first required species instead.
    const std::vector<bool>& required = mission->ListOfLevelObjetives;
    int slot = -1;
    const int last = std::min(int(required.size()), kSpeciesSlots);
    for (int s = 0; s < last && slot < 0; ++s)
        if (required[std::size_t(s)]) slot = s;
    if (slot < 0) return;
    GameObject* point = waypoints[std::size_t(picked.front())].get();
    if (!point) return;
    point->setActive(false);
    point->setActive(true);
    if (LevelManagerSpawnerOrganized* spawner = spawnerOf(picked.front()))
        if (askForOne(*spawner, slot, true)) ++topUps_;
}

LevelManagerSpawnerOrganized* WaveManager::spawnerOf(int index) const {
    GameObject* point = waypoints[std::size_t(index)].get();
    if (!point) return nullptr;
    auto* spawner = point->getComponent<LevelManagerSpawnerOrganized>();
    if (!spawner)
        Log::warning("WaveManager: wave point " + point->path() +
                     " carries no LevelManagerSpawnerOrganized; skipped");
    return spawner;
}

void WaveManager::describe(std::vector<std::string>& lines) const {
    lines.push_back("waypoints: " + std::to_string(waypoints.size()));
    lines.push_back("newWaveStartTime: " + std::to_string(newWaveStartTime));
    lines.push_back("newWaveTime: " + std::to_string(newWaveTime));
    lines.push_back("instantiat_One_time: " + std::string(instantiat_One_time ? "true" : "false"));
    lines.push_back("waves: " + std::to_string(waves_));
    lines.push_back("topUps: " + std::to_string(topUps_));
}

}  // namespace wh
