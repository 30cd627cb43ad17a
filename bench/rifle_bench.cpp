// The rifle kit's per-frame costs with a herd of 1,000 tagged animals on the ground:
// one sight test (the gun handler runs it every frame), and a registry lookup (every
// animal's AI makes one per physics step).
#include <benchmark/benchmark.h>

#include "bench/BenchApp.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/rifle_kit.h"

namespace wh {
namespace {

struct Herd {
    std::unique_ptr<Application> app = bench::makeApp();
    GunHandler* handler = nullptr;

    explicit Herd(int animals) {
        CreateObject("Ground").addComponent<GroundCollider>();
        GameObject& hunter = CreateObject("Hunter");
        hunter.transform().setPosition({0, 1, 0});
        hunter.addComponent<CharacterController>();
        GameObject& view = CreateObject("View", &hunter.transform());
        view.transform().setLocalPosition({0, 0.6f, 0});
        auto& body = hunter.addComponent<FirstPersonBody>();
        body.cameraObject = Ref<GameObject>(view);
        handler = &hunter.addComponent<GunHandler>();
        handler->body = Ref<FirstPersonBody>(body);
        handler->guns.push_back(
            Ref<Gun>(CreateObject("Rifle", &view.transform()).addComponent<Gun>()));
        for (int i = 0; i < animals; ++i) {
            GameObject& a = CreateObject("Animal" + std::to_string(i));
            a.setTag(i % 2 ? "Nonaggressive" : "Player");
            a.transform().setPosition(
                {float(i % 40) * 6.0f - 120.0f, 1.0f, 30.0f + float(i / 40) * 6.0f});
            GameObject& zone = CreateObject("Body", &a.transform());
            zone.setLayer(kSightTargetLayer);
            zone.addComponent<BoxCollider>().size = {0.8f, 1.0f, 1.6f};
        }
        TargetRegistry::enable();
        app->frames(2);
    }
};

void SightTestInAHerd(benchmark::State& state) {
    Herd herd(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(herd.handler->runSightTest());
}
BENCHMARK(SightTestInAHerd)->Arg(1000);

void RegistryLookupsPerStep(benchmark::State& state) {
    Herd herd(int(state.range(0)));
    TargetRegistry* registry = TargetRegistry::find();
    for (auto _ : state) {
        // One step of the whole herd: every animal looks up its two target tags.
        std::size_t seen = 0;
        for (int i = 0; i < state.range(0); ++i) {
            if (const auto* l = registry->lookup("Player")) seen += l->size();
            if (const auto* l = registry->lookup("food")) seen += l->size();
        }
        benchmark::DoNotOptimize(seen);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RegistryLookupsPerStep)->Arg(1000);

void RegistryRefresh(benchmark::State& state) {
    Herd herd(int(state.range(0)));
    TargetRegistry* registry = TargetRegistry::find();
    registry->setRefreshSeconds(0.02f);
    for (auto _ : state) {
        registry->lookup("Player");
        registry->lookup("Nonaggressive");
        herd.app->frames(2);  // the refresh falls in these frames
    }
}
BENCHMARK(RegistryRefresh)->Arg(1000);

}  // namespace
}  // namespace wh
