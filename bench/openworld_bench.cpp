// The open world's wandering population under load.
//
//   OpenWorldFrame/N        one frame (1/60 s) with N animals held around the hunter by the
//                           population keeper, wandering to random mesh points, plus the
//                           herds, predators, hares and birds; counters: per_animal_us
//   OpenWorldSpawnDespawn/N the hunter jumps 509 m: the keeper removes the N animals left
//                           behind and places N new ones out of sight around him, and the
//                           next frame starts them; counters: per_animal_us
//   OpenWorldPopulationBuild  building the map and the population, without the mesh
//   OpenWorldMapBake        baking the navigation mesh of the 720 m map from nothing (the
//                           build and the bake together have a target of 100 ms)
//   OpenWorldMapBakeCoarse  the same at the 1 m cells the open-world scene asks for
//   OpenWorldMapBakeReused  the same map built again in the same run: the kept bake is copied
//   OpenWorldSceneBuild     starting the game's "OpenWorldLevel" scene from the build list
//                           (whatever that scene holds today) through its first frame
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchApp.h"
#include "content/BuildList.h"
#include "content/openworld/WanderingPopulation.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "runtime/core/Application.h"
#include "runtime/navigation/NavBakeCache.h"
#include "runtime/navigation/NavigationWorld.h"

namespace wh {
namespace {

using content::openworld::AddWanderingPopulation;
using content::openworld::PopulationKeeper;
using content::openworld::PopulationSettings;

// Half the side of the benchmark map, metres (as large as the hunting environment's ground).
constexpr float kMapHalf = 360.0f;

struct World {
    std::unique_ptr<Application> app;
    GameObject* player = nullptr;
    PopulationKeeper* keeper = nullptr;
};

// A flat walkable map, the hunter with his camera at its middle, and the population with
// `roaming` kept animals; the mesh is baked before the population starts.
World buildWorld(int roaming, std::unique_ptr<Application> app, bool bake = true) {
    World w;
    w.app = std::move(app);
    GameObject& ground = CreateObject("Ground");
    GroundCollider& floor = ground.addComponent<GroundCollider>();
    floor.navigationWalkable = true;
    floor.navigationSize = {kMapHalf * 2, kMapHalf * 2};
    GameObject& player = CreateObject("Player");
    player.setTag("Player");
    player.transform().setPosition({-180, 1, -180});
    player.addComponent<CharacterController>();
    GameObject& eye = CreateObject("Eye", &player.transform());
    eye.transform().setLocalPosition({0, 0.7f, 0});
    eye.addComponent<Camera>();
    w.player = &player;
    PopulationSettings s;
    s.roaming = roaming;
    s.mapHalfSize = kMapHalf - 40;
    GameObject& root = AddWanderingPopulation(CreateObject("Lobby").transform(), player, s);
    if (bake) NavigationWorld::current().rebuild(true);
    w.keeper = root.getComponentInChildren<PopulationKeeper>();
    return w;
}

// The world with every kept animal placed and started.
World filledWorld(int roaming) {
    World w = buildWorld(roaming, bench::makeApp());
    w.keeper->spawnPerTick = roaming;
    for (int i = 0; i < 20 && int(w.keeper->kept().size()) < roaming; ++i)
        w.keeper->Tick();
    w.app->frames(3);
    return w;
}

void perAnimal(benchmark::State& state, int animals) {
    state.counters["per_animal_us"] = benchmark::Counter(
        double(state.iterations()) * double(animals),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

void OpenWorldFrame(benchmark::State& state) {
    const int animals = int(state.range(0));
    World w = filledWorld(animals);
    // Past the animals' 2 s start wait, so every brain thinks.
    w.app->advance(2.5);
    state.counters["kept"] = double(w.keeper->kept().size());
    for (auto _ : state)
        w.app->frames(1);
    perAnimal(state, animals);
}
BENCHMARK(OpenWorldFrame)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

void OpenWorldSpawnDespawn(benchmark::State& state) {
    const int animals = int(state.range(0));
    World w = filledWorld(animals);
    // Two spots 509 m apart: farther than the despawn distance plus the ring, so every
    // animal left behind goes.
    const Vec3 spots[2] = {{-180, 1, -180}, {180, 1, 180}};
    int at = 0;
    w.player->transform().setPosition(spots[0]);
    w.keeper->Tick();
    w.app->frames(1);
    for (auto _ : state) {
        at = 1 - at;
        w.player->transform().setPosition(spots[at]);
        w.keeper->Tick();
        w.app->frames(1);
    }
    state.counters["removed"] = double(w.keeper->removedCount());
    perAnimal(state, animals);
}
BENCHMARK(OpenWorldSpawnDespawn)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

void OpenWorldPopulationBuild(benchmark::State& state) {
    Log::setEcho(false);
    for (auto _ : state) {
        state.PauseTiming();
        auto app = bench::makeApp();
        state.ResumeTiming();
        World w = buildWorld(24, std::move(app), false);
        state.PauseTiming();
        w.app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenWorldPopulationBuild)->Unit(benchmark::kMillisecond);

void mapBake(benchmark::State& state, float cellSize, bool reuse) {
    World w = buildWorld(24, bench::makeApp(), false);
    NavigationWorld::current().settings().build.cellSize = cellSize;
    NavigationWorld::current().rebuild(true);
    for (auto _ : state) {
        if (!reuse) {
            state.PauseTiming();
            NavBakeCache::clear();
            state.ResumeTiming();
        }
        NavigationWorld::current().rebuild(true);
    }
}

void OpenWorldMapBake(benchmark::State& state) {
    mapBake(state, NavBuildSettings{}.cellSize, false);
}
BENCHMARK(OpenWorldMapBake)->Unit(benchmark::kMillisecond);

void OpenWorldMapBakeCoarse(benchmark::State& state) {
    mapBake(state, 1.0f, false);
}
BENCHMARK(OpenWorldMapBakeCoarse)->Unit(benchmark::kMillisecond);

void OpenWorldMapBakeReused(benchmark::State& state) {
    mapBake(state, NavBuildSettings{}.cellSize, true);
}
BENCHMARK(OpenWorldMapBakeReused)->Unit(benchmark::kMillisecond);

void OpenWorldSceneBuild(benchmark::State& state) {
    Log::setEcho(false);
    AppConfig config;
    config.buildList = content::buildList();
    for (auto _ : state) {
        auto app = std::make_unique<Application>(config);
        app->start("OpenWorldLevel");
        app->frames(1);
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenWorldSceneBuild)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wh
