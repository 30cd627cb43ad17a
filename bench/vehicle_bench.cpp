// Cost of driving: one or several primitive trucks on a ground plane, each physics
// step casting four suspension rays per truck. Reported as simulated seconds per
// wall-clock second ("sim_s_per_s").
#include <benchmark/benchmark.h>

#include "bench/BenchApp.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/vehicle.h"
#include "runtime/core/Application.h"

namespace wh {
namespace {

using bench::makeApp;

void TrucksDriving(benchmark::State& state) {
    auto app = makeApp();
    CreateObject("Ground").addComponent<GroundCollider>();
    const int n = int(state.range(0));
    std::vector<VehicleController*> trucks;
    for (int i = 0; i < n; ++i) {
        TruckOptions o;
        o.position = {float(i) * 6.0f, 0.6f, 0};
        o.withVisuals = false;
        trucks.push_back(MakePrimitiveTruck(o).getComponent<VehicleController>());
    }
    app->frames(50);
    int step = 0;
    for (auto _ : state) {
        // Weaving at part throttle keeps every tyre working.
        float steer = std::sin(float(step++) * 0.01f);
        for (VehicleController* t : trucks)
            t->setInputOverride({.throttle = 0.5f, .steer = steer});
        app->frame(0.02f);
    }
    state.counters["sim_s_per_s"] =
        benchmark::Counter(double(state.iterations()) * 0.02, benchmark::Counter::kIsRate);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(TrucksDriving)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wh
