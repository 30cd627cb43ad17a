// Costs of physics: a burst of ray casts in a furnished scene, and one simulation step
// of a busy scene (falling crates passing through trigger zones).
#include <benchmark/benchmark.h>

#include "bench/BenchApp.h"

#include <random>
#include <vector>

#include "platform/engine.h"
#include "platform/physics.h"
#include "runtime/core/Application.h"

namespace wh {
namespace {

using bench::makeApp;

void addGround() {
    CreateObject("Ground").addComponent<GroundCollider>();
}

// 10,000 rays from random points in random directions among 100 colliders (boxes,
// spheres and capsules on mixed layers) standing on a 100 m square of ground. The
// argument is the ray length in metres: 10 is a line-of-sight check, 100 crosses the
// whole scene and walks most of the broad-phase tree.
void BM_TenThousandRaycasts(benchmark::State& state) {
    auto app = makeApp();
    const float length = float(state.range(0));
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> across(-50, 50), up(0, 10), unit(-1, 1);
    addGround();
    for (int i = 0; i < 99; ++i) {
        GameObject& o = CreateObject("Thing");
        o.transform().setPosition({across(rng), up(rng), across(rng)});
        o.setLayer(i % 4);
        if (i % 3 == 0)
            o.addComponent<BoxCollider>(Vec3(0), Vec3(2, 3, 2));
        else if (i % 3 == 1)
            o.addComponent<SphereCollider>(Vec3(0), 1.5f);
        else
            o.addComponent<CapsuleCollider>();
    }
    struct Ray {
        Vec3 origin, direction;
    };
    std::vector<Ray> rays;
    for (int i = 0; i < 10000; ++i)
        rays.push_back({{across(rng), up(rng), across(rng)}, {unit(rng), unit(rng), unit(rng)}});
    app->frame(0.02f);
    int hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        for (const Ray& r : rays)
            hits += Physics::raycast(r.origin, r.direction, hit, length) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hitRate"] = double(hits) / double(rays.size() * state.iterations());
}
BENCHMARK(BM_TenThousandRaycasts)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// One physics step with 500 dynamic crates falling, tumbling and landing, and 50 trigger
// zones they pass through. Every 100 steps (untimed) the crates are thrown again.
void BM_StepFiveHundredBodies(benchmark::State& state) {
    auto app = makeApp();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> across(-40, 40), height(2, 12), spin(-3, 3);
    addGround();
    for (int i = 0; i < 50; ++i) {
        GameObject& zone = CreateObject("Zone");
        zone.transform().setPosition({across(rng), 1.5f, across(rng)});
        zone.addComponent<BoxCollider>(Vec3(0), Vec3(6, 3, 6)).isTrigger = true;
    }
    std::vector<Rigidbody*> bodies;
    std::vector<Vec3> starts;
    for (int i = 0; i < 500; ++i) {
        GameObject& crate = CreateObject("Crate");
        Vec3 p{across(rng), height(rng), across(rng)};
        crate.transform().setPosition(p);
        crate.addComponent<BoxCollider>();
        bodies.push_back(&crate.addComponent<Rigidbody>());
        starts.push_back(p);
    }
    auto throwAll = [&] {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            bodies[i]->transform().setPosition(starts[i]);
            bodies[i]->setVelocity({spin(rng), 0, spin(rng)});
            bodies[i]->setAngularVelocity({spin(rng), spin(rng), spin(rng)});
        }
    };
    throwAll();
    int n = 0;
    for (auto _ : state) {
        app->frame(0.02f);
        if (++n % 100 == 0) {
            state.PauseTiming();
            throwAll();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_StepFiveHundredBodies)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wh
