// Headless simulation speed of the real level scenes: how many seconds of game
// time one wall-clock second simulates (the "sim_x" counter). A transport level
// runs with its countdown going, the truck and the animal idle on the ground; free
// mode runs after its briefing. Each iteration advances one second of game time.
#include <benchmark/benchmark.h>

#include "content/BuildList.h"
#include "game/progress/SaveKeys.h"
#include "platform/engine.h"
#include "platform/save_store.h"
#include "runtime/core/Application.h"

namespace wh {
namespace {

std::unique_ptr<Application> startIn(const char* scene, int transportLevel) {
    Log::setEcho(false);
    AppConfig config;
    config.buildList = content::buildList();
    auto app = std::make_unique<Application>(config);
    SaveStore::WriteInt(keys::FirstTime, 1);
    SaveStore::WriteInt(keys::Vehicle(0), 1);
    SaveStore::WriteInt(keys::DinoTransport_Total_Levels, 10);
    SaveStore::WriteInt(keys::DinoTransport_Mode_CurrentLevel, transportLevel);
    app->start(scene);
    // Past the loading cover and the briefing, so play is running.
    app->advance(12.0);
    return app;
}

void simulate(benchmark::State& state, const char* scene, int level) {
    auto app = startIn(scene, level);
    for (auto _ : state)
        app->advance(1.0);
    state.counters["sim_x"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void TransportLevel(benchmark::State& state) {
    simulate(state, "ProtoType_DinoTransportaion", int(state.range(0)));
}
BENCHMARK(TransportLevel)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);

void FreeMode(benchmark::State& state) {
    simulate(state, "FreeMode", 0);
}
BENCHMARK(FreeMode)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wh
