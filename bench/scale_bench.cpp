// The animal curve: one frame of the real hunting scene with N animals (AI, crowd, hit
// zones, physics, animation, the rifle's sight test) in herds of 100 spread over the
// map, for N = 100, 1,000, 3,000 and 10,000.
//
//   AnimalCurve/N   counters: frame_ms (wall time of one 1/60 s frame), per_animal_us,
//                   and the frame split by system, in ms per frame:
//                     ai_ms        components' physics-step hooks (the animals' AI)
//                     physics_ms   the physics service (collider sync, simulation,
//                                  triggers)
//                     navigation_ms the crowd
//                     animation_ms animators
//                     update_ms    components' update hooks
//                     late_ms      components' late-update hooks
//                     timers_ms    timed calls and routines
//                     rest_ms      everything else (other services, starts, frees)
//                   synced_per_step colliders the physics sync looked at per step (still,
//                                parked ones are not), parked: colliders parked at the end
//                   sweeps_per_step character-controller sweeps per step
//                   trigger_tests_per_step trigger contact tests per step
#include <benchmark/benchmark.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content/BuildList.h"
#include "content/hunting/HuntingScene.h"
#include "game/hunting/LevelManagerSpawnerOrganized.h"
#include "game/menu/MainMenuControllerScript.h"
#include "game/progress/SaveKeys.h"
#include "platform/engine.h"
#include "platform/save_store.h"
#include "runtime/core/Application.h"
#include "runtime/physics/PhysicsWorld.h"

namespace wh {
namespace {

using content::hunting::Herd;
using content::hunting::HuntingLevel;
using content::hunting::Mood;
using content::hunting::Species;

// Herds of 100 on a grid 45 m apart around the map's middle (10 x 10 for 10,000), every
// species and mood in turn; the hunter stands south of them all.
HuntingLevel spreadCrowd(int animals) {
    HuntingLevel row;
    row.briefing = "Benchmark herds.";
    row.start = {0, -300, 0};
    row.goals = {{Species::Gazelle, 1}};
    row.pathRadius = 10;
    row.intro = {};
    const Mood moods[8] = {Mood::Roam,  Mood::Roam,  Mood::Roam, Mood::Roam,
                           Mood::Graze, Mood::Graze, Mood::Flee, Mood::Stalk};
    int left = animals, index = 0;
    while (left > 0) {
        const int n = left < 100 ? left : 100;
        Herd h;
        h.species = Species(index % 12);
        h.count = n;
        h.mood = moods[index % 8];
        h.detect = 5;
        h.spread = 4;
        h.x = -202.5f + 45.0f * float(index % 10);
        h.z = -202.5f + 45.0f * float((index / 10) % 10);
        row.herds.push_back(h);
        left -= n;
        ++index;
    }
    return row;
}

std::unique_ptr<Application> startHunt(HuntingLevel level) {
    Log::setEcho(false);
    AppConfig config;
    config.buildList = content::buildList();
    for (auto& entry : config.buildList)
        if (entry.name == "Level_Vistarig")
            entry.build = [level] {
                content::buildHuntingLevel({level});
                for (auto* s : FindObjectsOfType<LevelManagerSpawnerOrganized>(true))
                    s->SpawnDelay = 0;
            };
    auto app = std::make_unique<Application>(config);
    SaveStore::WriteInt(keys::FirstTime, 1);
    app->start("Level_Vistarig");
    MainMenuControllerScript::Carrier_LevelIndex = 1;
    app->advance(12.0);
    return app;
}

std::string plainName(const std::string& mangled) {
    int status = 0;
    char* s = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    std::string out = status == 0 && s ? s : mangled;
    std::free(s);
    return out;
}

void AnimalCurve(benchmark::State& state) {
    const int animals = int(state.range(0));
    auto app = startHunt(spreadCrowd(animals));
    app->setProfiling(true);
    const PhysicsWorld* physicsWorld = PhysicsWorld::find();
    const std::uint64_t visits0 = physicsWorld ? physicsWorld->colliderVisits() : 0;
    const std::uint64_t steps0 = physicsWorld ? physicsWorld->stepCount() : 0;
    const std::uint64_t sweeps0 = physicsWorld ? physicsWorld->sweepCount() : 0;
    const std::uint64_t tests0 = physicsWorld ? physicsWorld->triggerTestCount() : 0;
    for (auto _ : state)
        app->frames(1);
    const Application::FrameProfile p = app->profile();
    if (physicsWorld && physicsWorld->stepCount() > steps0) {
        state.counters["synced_per_step"] = double(physicsWorld->colliderVisits() - visits0) /
                                            double(physicsWorld->stepCount() - steps0);
        state.counters["parked"] = double(physicsWorld->parkedCount());
        state.counters["sweeps_per_step"] = double(physicsWorld->sweepCount() - sweeps0) /
                                            double(physicsWorld->stepCount() - steps0);
        state.counters["trigger_tests_per_step"] =
            double(physicsWorld->triggerTestCount() - tests0) /
            double(physicsWorld->stepCount() - steps0);
    }
    app->setProfiling(false);
    const double frames = double(state.iterations());
    auto ms = [&](double seconds) { return seconds * 1e3 / frames; };
    double physics = 0, navigation = 0, animation = 0, otherServices = 0;
    for (const auto& [name, seconds] : p.services) {
        const std::string plain = plainName(name);
        if (plain == "wh::PhysicsWorld")
            physics += seconds;
        else if (plain == "wh::NavigationWorld")
            navigation += seconds;
        else if (plain == "wh::AnimationSystem")
            animation += seconds;
        else
            otherServices += seconds;
    }
    state.counters["frame_ms"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
    state.counters["per_animal_us"] = benchmark::Counter(
        frames * double(animals), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
    state.counters["ai_ms"] = ms(p.physicsHooks);
    state.counters["physics_ms"] = ms(physics);
    state.counters["navigation_ms"] = ms(navigation);
    state.counters["animation_ms"] = ms(animation);
    state.counters["update_ms"] = ms(p.updateHooks);
    state.counters["late_ms"] = ms(p.lateHooks);
    state.counters["timers_ms"] = ms(p.timersAndRoutines);
    state.counters["rest_ms"] = ms(otherServices + p.starts + p.destructions);
    state.counters["objects"] = double(app->objectCount());
}
BENCHMARK(AnimalCurve)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
}  // namespace wh
