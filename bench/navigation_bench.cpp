// Cost of one crowd update (the per-frame navigation work, Transform writes
// included) for crowds of agents walking to random points of a flat square,
// at each avoidance quality; and the bake of a 100 m plane with obstacles.
#include <benchmark/benchmark.h>

#include "bench/BenchApp.h"

#include <cmath>
#include <random>

#include "platform/engine.h"
#include "platform/navigation.h"
#include "runtime/core/Application.h"
#include "runtime/navigation/NavigationWorld.h"

namespace wh {
namespace {

using bench::makeApp;

// Agents stand on a grid 3 m apart (a herd, not a stampede) on a square with
// 10 m of margin; each walks to a random point and picks a new one on arrival.
void CrowdUpdate(benchmark::State& state) {
    auto app = makeApp();
    const int n = int(state.range(0));
    NavigationWorld& nav = NavigationWorld::current();
    nav.settings().avoidance = AvoidanceQuality(state.range(1));
    const int side = int(std::ceil(std::sqrt(float(n))));
    const float half = side * 1.5f + 10.0f;
    NavGeometry g;
    g.addFloor(-half, -half, half, half, 0, true);
    nav.addGeometry(g);
    nav.rebuild(true);

    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-half + 2, half - 2);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < n; ++i) {
        GameObject& o = CreateObject("Agent");
        o.transform().setPosition({(i % side - side / 2) * 3.0f, 0, (i / side - side / 2) * 3.0f});
        auto& a = o.addComponent<NavMeshAgent>();
        a.setDestination({coord(rng), 0, coord(rng)});
        agents.push_back(&a);
    }
    // Let the path requests settle so the measure is the steady walking state.
    for (int i = 0; i < 30; ++i)
        nav.step(1.0f / 60.0f);

    int frame = 0;
    for (auto _ : state) {
        nav.step(1.0f / 60.0f);
        if (++frame % 60 == 0) {
            state.PauseTiming();
            for (NavMeshAgent* a : agents)
                if (a->remainingDistance() < 0.5f) a->setDestination({coord(rng), 0, coord(rng)});
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(CrowdUpdate)
    ->ArgNames({"agents", "avoidance"})
    ->ArgsProduct({{200, 1000}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMicrosecond);

// A square plane of the given side (metres) with 50 boxes standing on it.
void BakePlaneWithObstacles(benchmark::State& state) {
    auto app = makeApp();
    NavigationWorld& nav = NavigationWorld::current();
    const float half = float(state.range(0)) * 0.5f;
    const float spacing = half * 2.0f / 8.0f;
    NavGeometry g;
    g.addFloor(-half, -half, half, half, 0, true);
    for (int i = 0; i < 50; ++i)
        g.addBox(Mat4(1.0f), {(i % 7 - 3) * spacing, 1, (i / 7 - 3) * spacing}, {2, 2, 2}, false);
    nav.addGeometry(g);
    for (auto _ : state) {
        nav.rebuild(true);
        benchmark::DoNotOptimize(nav.hasMesh());
    }
}
BENCHMARK(BakePlaneWithObstacles)
    ->ArgName("side")
    ->Arg(20)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wh
