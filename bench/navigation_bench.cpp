// Cost of one crowd update (the per-frame navigation work, Transform writes
// included) for crowds of agents walking to random points of a flat square,
// at each avoidance quality; and the bake of a 100 m plane with obstacles.
//
//   CrowdUpdate/agents/avoidance   every agent near the camera (or no camera)
//   CrowdUpdateFar/agents/away     the camera `away` metres off: 300 puts every agent in
//                                  the far crowds (each stepping every fourth frame),
//                                  1000 in the farthest ones (every sixteenth frame)
//   CrowdUpdateStanding/agents/away every agent standing (a grazing herd), the camera
//                                  `away` metres off (30 near, 300 far, 1000 farthest)
//   CrowdUpdateMixed/agents/away  a quarter of the agents standing (grazing), the rest
//                                  walking; the camera `away` metres off: 30 puts every
//                                  agent in the near band, 100 in the middle band
//   AgentChurn/agents              agents joining and leaving the crowd, per agent
//   AgentQueries/agents            remainingDistance, velocity and the same destination
//                                  again for every agent, once per frame
//   CrowdFrameScattered/agents     a large map's frame: herds of 100 on a grid 45 m apart,
//                                  the camera 300 m south of the middle (about 800 near,
//                                  the rest far and farthest); every agent sits among other
//                                  objects, and the caches are swept between frames as the
//                                  rest of a game frame would (only the crowd's step is
//                                  timed)
#include <benchmark/benchmark.h>

#include "bench/BenchApp.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/engine.h"
#include "platform/navigation.h"
#include "platform/render.h"
#include "runtime/core/Application.h"
#include "runtime/navigation/NavBakeCache.h"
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

struct Herd {
    std::unique_ptr<Application> app;
    std::vector<NavMeshAgent*> agents;
    std::vector<Vec3> goals;
};

// n agents on a grid 3 m apart walking to random points (every standEvery-th one
// standing instead when not 0); the camera stands `away` metres from the square's middle.
Herd herd(int n, float away, int standEvery = 0) {
    Herd h;
    h.app = makeApp();
    NavigationWorld& nav = NavigationWorld::current();
    const int side = int(std::ceil(std::sqrt(float(n))));
    const float half = side * 1.5f + 10.0f;
    NavGeometry g;
    g.addFloor(-half, -half, half, half, 0, true);
    nav.addGeometry(g);
    nav.rebuild(true);
    GameObject& cam = CreateObject("Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    cam.transform().setPosition({0, 2, away});
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-half + 2, half - 2);
    for (int i = 0; i < n; ++i) {
        GameObject& o = CreateObject("Agent");
        o.transform().setPosition({(i % side - side / 2) * 3.0f, 0, (i / side - side / 2) * 3.0f});
        auto& a = o.addComponent<NavMeshAgent>();
        h.goals.push_back({coord(rng), 0, coord(rng)});
        if (standEvery == 0 || i % standEvery != 0) a.setDestination(h.goals.back());
        h.agents.push_back(&a);
    }
    for (int i = 0; i < 30; ++i)
        nav.step(1.0f / 60.0f);
    return h;
}

void CrowdUpdateFar(benchmark::State& state) {
    Herd h = herd(int(state.range(0)), float(state.range(1)));
    NavigationWorld& nav = NavigationWorld::current();
    for (auto _ : state)
        nav.step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(CrowdUpdateFar)
    ->ArgNames({"agents", "away"})
    ->ArgsProduct({{1000, 10000}, {300, 1000}})
    ->Unit(benchmark::kMicrosecond);

void CrowdUpdateStanding(benchmark::State& state) {
    Herd h = herd(int(state.range(0)), float(state.range(1)), 1);
    NavigationWorld& nav = NavigationWorld::current();
    for (auto _ : state)
        nav.step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(CrowdUpdateStanding)
    ->ArgNames({"agents", "away"})
    ->ArgsProduct({{10000}, {30, 300, 1000}})
    ->Unit(benchmark::kMicrosecond);

void CrowdUpdateMixed(benchmark::State& state) {
    Herd h = herd(int(state.range(0)), float(state.range(1)), 4);
    NavigationWorld& nav = NavigationWorld::current();
    std::mt19937 rng(11);
    int frame = 0;
    for (auto _ : state) {
        nav.step(1.0f / 60.0f);
        if (++frame % 60 == 0) {
            state.PauseTiming();
            // Walkers that arrived pick a new point; standers keep standing.
            for (std::size_t i = 0; i < h.agents.size(); ++i)
                if (i % 4 != 0 && h.agents[i]->remainingDistance() < 0.5f)
                    h.agents[i]->setDestination(h.goals[(i + std::size_t(frame)) % h.goals.size()]);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(CrowdUpdateMixed)
    ->ArgNames({"agents", "away"})
    ->ArgsProduct({{1000}, {30, 100}})
    ->Unit(benchmark::kMicrosecond);

void AgentChurn(benchmark::State& state) {
    Herd h = herd(int(state.range(0)), 0.0f);
    for (auto _ : state) {
        for (NavMeshAgent* a : h.agents)
            a->gameObject().setActive(false);
        for (NavMeshAgent* a : h.agents)
            a->gameObject().setActive(true);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(AgentChurn)
    ->ArgName("agents")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond);

void AgentQueries(benchmark::State& state) {
    Herd h = herd(int(state.range(0)), 0.0f);
    NavigationWorld& nav = NavigationWorld::current();
    float sum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        nav.step(1.0f / 60.0f);
        state.ResumeTiming();
        for (std::size_t i = 0; i < h.agents.size(); ++i) {
            NavMeshAgent* a = h.agents[i];
            a->setDestination(h.goals[i]);
            sum += a->remainingDistance() + a->velocity().x;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(AgentQueries)->ArgName("agents")->Arg(1000)->Unit(benchmark::kMicrosecond);

// Herds of 100 (a 10 x 10 grid of agents 1.2 m apart) on a grid of herds 45 m apart around
// the origin; three herds of eight graze (stand), the others walk to points on their own
// herd's ground and pick another on arrival. Objects made between the agents put each
// agent and its Transform where a game's many other objects would.
void CrowdFrameScattered(benchmark::State& state) {
    auto app = makeApp();
    const int n = int(state.range(0));
    NavigationWorld& nav = NavigationWorld::current();
    NavGeometry g;
    g.addFloor(-240, -240, 240, 240, 0, true);
    nav.addGeometry(g);
    nav.rebuild(true);
    GameObject& cam = CreateObject("Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    cam.transform().setPosition({0, 2, -300});
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> around(-8.0f, 8.0f);
    std::vector<NavMeshAgent*> agents;
    std::vector<Vec3> homes;
    for (int i = 0; i < n; ++i) {
        const int herd = i / 100, k = i % 100;
        const Vec3 home{-202.5f + 45.0f * float(herd % 10), 0,
                        -202.5f + 45.0f * float((herd / 10) % 10)};
        for (int f = 0; f < 24; ++f)
            CreateObject("Other");
        GameObject& o = CreateObject("Agent");
        o.transform().setPosition(home +
                                  Vec3(float(k % 10 - 5) * 1.2f, 0, float(k / 10 - 5) * 1.2f));
        auto& a = o.addComponent<NavMeshAgent>();
        const bool grazes = herd % 8 >= 5;
        if (!grazes) a.setDestination(home + Vec3(around(rng), 0, around(rng)));
        agents.push_back(grazes ? nullptr : &a);
        homes.push_back(home);
    }
    for (int i = 0; i < 64; ++i)
        nav.step(1.0f / 60.0f);
    // Larger than the last-level cache: reading it once leaves none of the crowd cached.
    std::vector<std::uint64_t> sweep(std::size_t(64) << 17, 1);
    std::uint64_t sum = 0;
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < sweep.size(); i += 8)
            sum += sweep[i];
        if (++frame % 30 == 0)
            for (std::size_t i = 0; i < agents.size(); ++i)
                if (agents[i] && agents[i]->remainingDistance() < 0.5f)
                    agents[i]->setDestination(homes[i] + Vec3(around(rng), 0, around(rng)));
        state.ResumeTiming();
        nav.step(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(CrowdFrameScattered)->ArgName("agents")->Arg(10000)->Unit(benchmark::kMillisecond);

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
        // Each bake from nothing: the kept one would answer in a copy.
        state.PauseTiming();
        NavBakeCache::clear();
        state.ResumeTiming();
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
