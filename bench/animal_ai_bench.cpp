// Cost of one 60 Hz frame of a herd on a baked ground: every animal has a navigation
// agent, a capsule character controller and an animator; with brains on, each also
// runs the animal AI (grazers roaming along a shared waypoint container, one in ten a
// predator searching the tagged-object registry every physics step). The difference
// between the two runs is what the brains cost.
//
//   BrainStep/N/metres  the animals' brains alone (their physics-step hooks; no crowd or
//                       physics service cost in the figure) for N animals whose herd's
//                       middle stands `metres` from the hunter: near (thinking every step), far
//                       (every fourth) and farthest (every sixteenth); counter ns_per_animal_step.
#include <benchmark/benchmark.h>

#include "bench/BenchApp.h"

#include <cmath>

#include "game/animals/AnimalAIScript.h"
#include "game/animals/WaypointsManager.h"
#include "game/hunting/MasterController.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/rifle_kit.h"
#include "runtime/core/Application.h"
#include "runtime/navigation/NavigationWorld.h"

namespace wh {
namespace {

using bench::makeApp;

AnimatorController herdAnimator() {
    AnimatorController c;
    c.addState("Idle");
    c.addState("Walk");
    c.addFloat("MoveVelocity");
    c.addInt("State");
    c.addTrigger("Attack");
    c.addTrigger("Hit");
    c.addBool("EatFood");
    c.addTransition("Idle", "Walk", {AnimatorCondition::greater("MoveVelocity", 0.1f)});
    c.addTransition("Walk", "Idle", {AnimatorCondition::less("MoveVelocity", 0.1f)});
    return c;
}

// A herd of n on a square grid: animals per side, and the half width in metres of the
// walkable ground around it (baked here), with 20 m to spare.
struct HerdGround {
    int side;
    float half;
};

HerdGround herdGround(int n) {
    const int side = int(std::ceil(std::sqrt(float(n))));
    const float half = side * 1.5f + 20.0f;
    GameObject& ground = CreateObject("Ground");
    GroundCollider& plane = ground.addComponent<GroundCollider>();
    plane.navigationWalkable = true;
    plane.navigationSize = {half * 2, half * 2};
    NavigationWorld::current().rebuild(true);
    return {side, half};
}

void Herd(benchmark::State& state) {
    auto app = makeApp();
    const int n = int(state.range(0));
    const bool brains = state.range(1) != 0;
    const auto [side, half] = herdGround(n);
    TargetRegistry::enable();

    GameObject& player = CreateObject("Player");
    player.setTag("Player");
    player.transform().setPosition({half - 5, 0, half - 5});

    GameObject& path = CreateObject("Waypoints");
    const float r = half - 10;
    for (Vec3 p : {Vec3(-r, 0, -r), Vec3(r, 0, -r), Vec3(r, 0, r), Vec3(-r, 0, r)})
        CreateObject("P", &path.transform()).transform().setPosition(p);
    WaypointsManager& waypoints = path.addComponent<WaypointsManager>();

    const AnimatorController controller = herdAnimator();
    for (int i = 0; i < n; ++i) {
        GameObject& o = CreateObject("Animal");
        const bool predator = i % 10 == 0;
        o.setTag(predator ? "Predator" : "Nonaggressive");
        o.transform().setPosition({(i % side - side / 2) * 3.0f, 0, (i / side - side / 2) * 3.0f});
        o.addComponent<CharacterController>().center = {0, 1, 0};
        o.addComponent<NavMeshAgent>();
        o.addComponent<Animator>(controller);
        if (!brains) continue;
        AnimalAIScript& ai = o.addComponent<AnimalAIScript>();
        ai.WaypointSystem = Ref<WaypointsManager>(waypoints);
        ai.useWaypointSystem = true;
        ai.FollowWaypointSystem = i % 2 == 0;
        ai.AiDelayMin = 0.5f;
        ai.AiDelayMax = 3.0f;
        if (predator) {
            ai.DoNotAttackAnyOne = false;
            // Close enough to find a neighbour now and then, not the whole herd at once.
            ai.DetectDistance = 2.0f;
        }
    }
    // Past the brains' start wait and the first path requests.
    app->advance(3.0);

    for (auto _ : state)
        app->frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(Herd)
    ->ArgNames({"animals", "brains"})
    ->ArgsProduct({{50, 200, 1000, 2000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BrainStep(benchmark::State& state) {
    auto app = makeApp();
    const int n = int(state.range(0));
    const float metres = float(state.range(1));
    const auto [side, half] = herdGround(n);

    GameObject& hunter = CreateObject("Hunter");
    hunter.transform().setPosition({-metres, 0, 0});
    GameObject& level = CreateObject("Level");
    level.setActive(false);
    MasterController& mc = level.addComponent<MasterController>();
    mc.LoadEnviromentScene = false;
    mc.IsDescriptionIncluded = false;
    mc.Player = Ref<GameObject>(hunter);
    level.setActive(true);

    const AnimatorController controller = herdAnimator();
    for (int i = 0; i < n; ++i) {
        GameObject& o = CreateObject("Animal");
        o.transform().setPosition({(i % side - side / 2) * 3.0f, 0, (i / side - side / 2) * 3.0f});
        o.addComponent<CharacterController>().center = {0, 1, 0};
        o.addComponent<NavMeshAgent>();
        o.addComponent<Animator>(controller);
        AnimalAIScript& ai = o.addComponent<AnimalAIScript>();
        ai.AiDelayMin = 0.5f;
        ai.AiDelayMax = 3.0f;
    }
    // Past the brains' start wait.
    app->advance(3.0);

    app->setProfiling(true);
    for (auto _ : state)
        app->frame(0.02f);
    const double hooks = app->profile().physicsHooks;
    app->setProfiling(false);
    state.counters["ns_per_animal_step"] = hooks * 1e9 / double(state.iterations()) / double(n);
}
BENCHMARK(BrainStep)
    ->ArgNames({"animals", "metres"})
    ->ArgsProduct({{2000, 10000}, {0, 200, 500}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wh
