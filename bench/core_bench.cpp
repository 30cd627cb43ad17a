// Costs of the runtime core: a frame of many updating components, copying a
// template, and a frame with many pending delayed calls.
//
//   FindTaggedAmongObjects/N  one FindGameObjectsWithTag for the 1,000 tagged objects
//                             among N others (the cost should follow the 1,000, not N)
//   WalkForTaggedAmongObjects/N the same answer by a walk over every object, as searches
//                             by tag went before the index (for comparison)
//   ChildPlacementReads/N     N animals of a root and three parts each: every root moves,
//                             then every part's world position and rotation is read
//                             twice (the second read of a step is the kept one)
//   PhysicsStepDispatch/N     one 0.02 s frame (one physics step) over N listed components
//                             that each sit among an animal's other parts in memory (a
//                             few more components on its object, a few child objects):
//                             the cost of one hook call by the pass, in ns per item
//   RestingStepDispatch/N     the same with three in four of them resting (each wakes every
//                             fourth step and rests again): the walk past a resting one
#include <benchmark/benchmark.h>

#include "bench/BenchApp.h"

#include "platform/engine.h"
#include "runtime/core/Application.h"

namespace wh {
namespace {

class Spinner : public Component {
    WH_COMPONENT(Spinner)
public:
    float angle = 0;
    void onUpdate() override { angle += Time::deltaTime() * 90.0f; }
};

class Wired : public Component {
    WH_COMPONENT(Wired)
public:
    Ref<GameObject> a, b;
};

using bench::makeApp;

void FrameWithUpdatingComponents(benchmark::State& state) {
    auto app = makeApp();
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i)
        CreateObject("Spinner").addComponent<Spinner>();
    app->frames(1);
    for (auto _ : state)
        app->frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(FrameWithUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A component with no per-frame hook of its own.
class Idle : public Component {
    WH_COMPONENT(Idle)
public:
    int value = 0;
};

// A frame with N idle components: after their first frame they are on no pass's list,
// so 100,000 of them should cost what none do.
void FrameWithIdleComponents(benchmark::State& state) {
    auto app = makeApp();
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i)
        CreateObject("Idle").addComponent<Idle>();
    app->frames(2);
    for (auto _ : state)
        app->frame(1.0f / 60.0f);
}
BENCHMARK(FrameWithIdleComponents)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond);

void CopyTemplate(benchmark::State& state) {
    auto app = makeApp();
    // 50 objects in a chain of small subtrees; each carries a component with two
    // references into the tree: 100 internal references in all.
    GameObject& root = CreateTemplate("Truck");
    std::vector<GameObject*> all{&root};
    for (int i = 1; i < 50; ++i)
        all.push_back(&CreateObject("Part", &all[std::size_t(i / 3)]->transform()));
    for (int i = 0; i < 50; ++i) {
        auto& w = all[std::size_t(i)]->addComponent<Wired>();
        w.a = *all[std::size_t((i + 1) % 50)];
        w.b = *all[std::size_t((i + 7) % 50)];
    }
    std::vector<GameObject*> copies;
    for (auto _ : state) {
        GameObject& c = Instantiate(root);
        benchmark::DoNotOptimize(&c);
        state.PauseTiming();
        DestroyImmediate(c);
        app->frames(1);  // frees the destroyed copy
        state.ResumeTiming();
    }
}
BENCHMARK(CopyTemplate)->Unit(benchmark::kMicrosecond);

void FrameWithPendingCalls(benchmark::State& state) {
    auto app = makeApp();
    const int pending = int(state.range(0));
    auto& owner = CreateObject("Timers").addComponent<Spinner>();
    int fired = 0;
    // Ten calls fall due each frame; each one re-arms itself far ahead so the pending
    // count stays constant while the benchmark runs.
    const float frame = 1.0f / 60.0f;
    const float span = float(pending / 10) * frame;
    std::function<void()> rearm;
    rearm = [&] {
        ++fired;
        owner.CallAfter("tick", span, rearm);
    };
    for (int i = 0; i < pending; ++i)
        owner.CallAfter("tick", float(i / 10 + 1) * frame, rearm);
    for (auto _ : state)
        app->frame(frame);
    state.counters["fired_per_frame"] =
        benchmark::Counter(double(fired) / double(state.iterations()));
}
BENCHMARK(FrameWithPendingCalls)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// n untagged objects and 1,000 tagged "Deer" among them.
std::unique_ptr<Application> deerAmongGrass(int n) {
    auto app = makeApp();
    for (int i = 0; i < n; ++i)
        CreateObject("Grass");
    for (int i = 0; i < 1000; ++i)
        CreateObject("Deer").setTag("Deer");
    return app;
}

void FindTaggedAmongObjects(benchmark::State& state) {
    auto app = deerAmongGrass(int(state.range(0)));
    std::size_t found = 0;
    for (auto _ : state) {
        std::vector<GameObject*> deer = FindGameObjectsWithTag("Deer");
        found = deer.size();
        benchmark::DoNotOptimize(deer.data());
    }
    state.counters["found"] = double(found);
}
BENCHMARK(FindTaggedAmongObjects)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond);

void WalkForTaggedAmongObjects(benchmark::State& state) {
    auto app = deerAmongGrass(int(state.range(0)));
    std::size_t found = 0;
    for (auto _ : state) {
        std::vector<GameObject*> deer;
        for (GameObject* o : detail::allSceneObjects(false))
            if (o->tag() == "Deer") deer.push_back(o);
        found = deer.size();
        benchmark::DoNotOptimize(deer.data());
    }
    state.counters["found"] = double(found);
}
BENCHMARK(WalkForTaggedAmongObjects)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond);

void ChildPlacementReads(benchmark::State& state) {
    auto app = makeApp();
    const int n = int(state.range(0));
    std::vector<Transform*> roots, parts;
    for (int i = 0; i < n; ++i) {
        GameObject& animal = CreateObject("Animal");
        animal.transform().setPosition({float(i), 0, 0});
        roots.push_back(&animal.transform());
        Transform* parent = &animal.transform();
        for (int k = 0; k < 3; ++k) {
            GameObject& part = CreateObject("Part", parent);
            part.transform().setLocalPosition({0, 0.5f, 0.3f});
            parts.push_back(&part.transform());
            parent = &part.transform();
        }
    }
    float step = 0;
    for (auto _ : state) {
        step += 0.01f;
        for (Transform* r : roots)
            r->setPosition(r->position() + Vec3(0, 0, step));
        Vec3 sum(0);
        for (int read = 0; read < 2; ++read)
            for (Transform* p : parts)
                sum += p->position() + p->rotation() * kForward;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(ChildPlacementReads)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// An animal's brain: a little state and a physics-step hook that touches it, as a far
// thinker's cheap step does. With restEvery > 1 it sits out restEvery - 1 steps after
// each one it runs.
class StepBrain : public Component {
    WH_COMPONENT(StepBrain)
public:
    float heading = 0;
    std::uint64_t lastStep = 0;
    int restEvery = 1;
    static inline std::uint64_t calls = 0;
    void onPhysicsStep() override {
        ++calls;
        const std::uint64_t now = Time::physicsStepCount();
        heading += float(now - lastStep) * 0.5f;
        lastStep = now;
        if (restEvery > 1) skipPhysicsSteps(restEvery - 1);
    }
};

// n brains, each on an object with two to six idle parts and one to three children, so
// consecutive brains lie an uneven few hundred bytes apart as in a real herd (an even
// stride would let the processor guess every next one).
std::vector<StepBrain*> herdOfBrains(int n) {
    std::vector<StepBrain*> brains;
    brains.reserve(std::size_t(n));
    std::uint32_t mix = 12345;
    for (int i = 0; i < n; ++i) {
        mix = mix * 1664525u + 1013904223u;
        GameObject& animal = CreateObject("Animal");
        for (std::uint32_t k = 0; k < 2 + (mix >> 28) % 5; ++k)
            animal.addComponent<Idle>();
        for (std::uint32_t k = 0; k < 1 + (mix >> 24) % 3; ++k)
            CreateObject("Part", &animal.transform());
        brains.push_back(&animal.addComponent<StepBrain>());
    }
    return brains;
}

void PhysicsStepDispatch(benchmark::State& state) {
    auto app = makeApp();
    const int n = int(state.range(0));
    herdOfBrains(n);
    app->frames(3);
    for (auto _ : state)
        app->frame(0.02f);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["listed"] = double(app->hookListSize(Application::HookPass::PhysicsStep));
}
BENCHMARK(PhysicsStepDispatch)->Arg(10000)->Arg(30000)->Unit(benchmark::kMicrosecond);

void RestingStepDispatch(benchmark::State& state) {
    auto app = makeApp();
    const int n = int(state.range(0));
    std::vector<StepBrain*> brains = herdOfBrains(n);
    app->frames(3);
    // Three in four rest three steps after each run, staggered by their place.
    for (std::size_t i = 0; i < brains.size(); ++i)
        if (i % 4 != 0) {
            brains[i]->restEvery = 4;
            brains[i]->skipPhysicsSteps(int(i % 4));
        }
    app->frames(8);
    const std::uint64_t before = StepBrain::calls;
    for (auto _ : state)
        app->frame(0.02f);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["calls_per_step"] =
        double(StepBrain::calls - before) / double(state.iterations());
}
BENCHMARK(RestingStepDispatch)->Arg(10000)->Arg(30000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wh
