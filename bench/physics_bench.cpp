// Costs of physics: a burst of ray casts in a furnished scene, one simulation step of a
// busy scene (falling crates passing through trigger zones), and one step of a far herd.
#include <benchmark/benchmark.h>

#include "bench/BenchApp.h"

#include <algorithm>
#include <random>
#include <vector>

#include "platform/engine.h"
#include "platform/physics.h"
#include "runtime/core/Application.h"
#include "runtime/physics/PhysicsWorld.h"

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

// One frame (one physics step) of N characters on a grid 3 m apart, each carrying four
// hit zones on a part and a bite zone at its jaws, of which one in sixteen takes half a
// metre's step (a far herd between its thoughts, its bite zones tested every 16th step),
// each its own way back and forth.
//   counters: visits_per_step (colliders the sync looked at), parked, placements_per_step
//             (broad-phase boxes given), group_visits_per_step, trigger_tests_per_step
void BM_FarHerdStep(benchmark::State& state) {
    auto app = makeApp();
    addGround();
    const int n = int(state.range(0));
    std::vector<CharacterController*> herd;
    for (int i = 0; i < n; ++i) {
        GameObject& animal = CreateObject("Animal");
        animal.transform().setPosition({3.0f * float(i % 100), 1.0f, 3.0f * float(i / 100)});
        herd.push_back(&animal.addComponent<CharacterController>());
        GameObject& torso = CreateObject("Torso", &animal.transform());
        for (int z = 0; z < 4; ++z) {
            GameObject& zone = CreateObject("Zone", &torso.transform());
            zone.transform().setLocalPosition({0, 0.5f, -0.6f + 0.4f * float(z)});
            zone.addComponent<BoxCollider>(Vec3(0), Vec3(0.4f));
        }
        GameObject& jaws = CreateObject("Jaws", &animal.transform());
        jaws.transform().setLocalPosition({0, 0.5f, 1.0f});
        auto& bite = jaws.addComponent<SphereCollider>(Vec3(0), 0.3f);
        bite.isTrigger = true;
        bite.triggerTestEvery = 16;  // as a far animal's
    }
    for (int i = 0; i < 30; ++i)
        app->frame(0.02f);
    PhysicsWorld& world = PhysicsWorld::get();
    const std::uint64_t visits0 = world.colliderVisits(), places0 = world.placementCount(),
                        groups0 = world.groupVisits(), tests0 = world.triggerTestCount(),
                        steps0 = world.stepCount();
    std::uint64_t step = 0;
    for (auto _ : state) {
        const float way = (step / 16) % 2 == 0 ? 0.5f : -0.5f;
        for (std::size_t i = step % 16; i < herd.size(); i += 16)
            herd[i]->move({way, -0.05f, 0});
        app->frame(0.02f);
        ++step;
    }
    const double steps = double(std::max<std::uint64_t>(1, world.stepCount() - steps0));
    state.counters["visits_per_step"] = double(world.colliderVisits() - visits0) / steps;
    state.counters["parked"] = double(world.parkedCount());
    state.counters["placements_per_step"] = double(world.placementCount() - places0) / steps;
    state.counters["group_visits_per_step"] = double(world.groupVisits() - groups0) / steps;
    state.counters["trigger_tests_per_step"] = double(world.triggerTestCount() - tests0) / steps;
}
BENCHMARK(BM_FarHerdStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wh
