// The real hunting scene under load.
//
//   HuntingFrame/N     one frame (1/60 s, its physics steps, AI, crowd, hit zones, animators,
//                      the rifle's sight test) with N animals standing, walking their loops,
//                      grazing, fleeing and stalking in herds of 100 across the clear square;
//                      counters: per_animal_us (microseconds of the frame per animal)
//   HuntingFrameGrazing/N  the same with every animal a grazing gazelle (no movement, no
//                      predator's senses): the floor of what an animal costs
//   HuntingLevel1      hunting level 1 (three gazelles) played headless: sim_x is seconds of
//                      game time per wall-clock second
//   HuntingLevel50Animals  a 50-animal level from the same herd mix, sim_x as above
//   HuntingSceneBuild  building the hunting scene with all 50 level objects, HUD and rig
#include <benchmark/benchmark.h>

#include <memory>

#include "content/BuildList.h"
#include "content/hunting/HuntingScene.h"
#include "game/hunting/LevelManagerSpawnerOrganized.h"
#include "game/hunting/MasterController.h"
#include "game/menu/MainMenuControllerScript.h"
#include "game/progress/SaveKeys.h"
#include "platform/engine.h"
#include "platform/save_store.h"
#include "runtime/core/Application.h"

namespace wh {
namespace {

using content::hunting::Herd;
using content::hunting::HuntingLevel;
using content::hunting::Mood;
using content::hunting::Species;

// A level of `animals` animals in herds of up to 100 on a grid across the clear square,
// a mix of moods (half walk their loop, a quarter graze, the rest flee or stalk), every
// species in turn; the hunter stands south and is out of every stalker's reach.
HuntingLevel crowd(int animals, bool grazing = false) {
    HuntingLevel row;
    row.briefing = "Benchmark herd.";
    row.start = {0, -165, 0};
    row.goals = {{Species::Gazelle, 1}};
    row.pathRadius = 10;
    row.intro = {};
    const Mood moods[8] = {Mood::Roam,  Mood::Roam,  Mood::Roam, Mood::Roam,
                           Mood::Graze, Mood::Graze, Mood::Flee, Mood::Stalk};
    int left = animals, index = 0;
    while (left > 0) {
        const int n = left < 100 ? left : 100;
        Herd h;
        h.species = grazing ? Species::Gazelle : Species(index % 12);
        h.count = n;
        h.mood = grazing ? Mood::Graze : moods[index % 8];
        h.detect = 5;
        h.spread = 4;
        h.x = -120.0f + 60.0f * float(index % 5);
        h.z = -100.0f + 60.0f * float((index / 5) % 5);
        row.herds.push_back(h);
        left -= n;
        ++index;
    }
    return row;
}

// The game's scenes with the hunting scene built from rows; started in the hunting scene
// and run until every animal stands and play has begun.
std::unique_ptr<Application> startHunt(std::vector<HuntingLevel> rows, int level) {
    Log::setEcho(false);
    AppConfig config;
    config.buildList = content::buildList();
    for (auto& entry : config.buildList)
        if (entry.name == "Level_Vistarig")
            entry.build = [rows] {
                content::buildHuntingLevel(rows);
                // Every animal at once, so a large herd stands before play starts.
                for (auto* s : FindObjectsOfType<LevelManagerSpawnerOrganized>(true))
                    s->SpawnDelay = 0;
            };
    auto app = std::make_unique<Application>(config);
    SaveStore::WriteInt(keys::FirstTime, 1);
    app->start("Level_Vistarig");
    MainMenuControllerScript::Carrier_LevelIndex = level;
    app->advance(12.0);
    return app;
}

void frameCost(benchmark::State& state, bool grazing) {
    const int animals = int(state.range(0));
    auto app = startHunt({crowd(animals, grazing)}, 1);
    for (auto _ : state)
        app->frames(1);
    state.counters["per_animal_us"] = benchmark::Counter(
        double(state.iterations()) * double(animals),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

void HuntingFrame(benchmark::State& state) {
    frameCost(state, false);
}
BENCHMARK(HuntingFrame)->Arg(50)->Arg(200)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

void HuntingFrameGrazing(benchmark::State& state) {
    frameCost(state, true);
}
BENCHMARK(HuntingFrameGrazing)->Arg(1000)->Unit(benchmark::kMillisecond);

void simulate(benchmark::State& state, std::unique_ptr<Application> app) {
    for (auto _ : state)
        app->advance(1.0);
    state.counters["sim_x"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void HuntingLevel1(benchmark::State& state) {
    simulate(state, startHunt(content::hunting::HuntingLevels(), 1));
}
BENCHMARK(HuntingLevel1)->Unit(benchmark::kMillisecond);

void HuntingLevel50Animals(benchmark::State& state) {
    simulate(state, startHunt({crowd(50)}, 1));
}
BENCHMARK(HuntingLevel50Animals)->Unit(benchmark::kMillisecond);

void HuntingSceneBuild(benchmark::State& state) {
    Log::setEcho(false);
    AppConfig config;
    config.buildList = content::buildList();
    config.buildList.push_back({"Empty", {}});
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<Application>(config);
        app->start("Empty");
        state.ResumeTiming();
        content::buildHuntingLevel();
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(HuntingSceneBuild)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wh
