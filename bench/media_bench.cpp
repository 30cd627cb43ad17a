// Costs of the media services per frame: advancing many sounding sources, a heavy
// rain emitter, and a camera brain choosing among many virtual cameras.
#include <benchmark/benchmark.h>

#include "bench/BenchApp.h"

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/virtual_camera.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/core/Application.h"

namespace wh {
namespace {

using bench::makeApp;

// Calls the audio system's advance directly instead of running whole frames, so the rest of the
// frame is not in the figure. The sources share one looping clip and keep sounding however many
// iterations run.
void AudioFrameWithSources(benchmark::State& state) {
    auto app = makeApp();
    const int n = int(state.range(0));
    AudioClip loop = AudioClip::engineLoop("engine", 60, 1.0f);
    for (int i = 0; i < n; ++i) {
        auto& s = CreateObject("Source").addComponent<AudioSource>();
        s.clip = loop;
        s.loop = true;
        s.play();
    }
    app->frames(1);
    for (auto _ : state) {
        AudioSystem::get().advance(1.0f / 60.0f);
        benchmark::DoNotOptimize(AudioSystem::get().voices());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(AudioFrameWithSources)->Arg(64)->Unit(benchmark::kMicrosecond);

void RainFrame(benchmark::State& state) {
    auto app = makeApp();
    auto& rain = CreateObject("Rain").addComponent<ParticleSystem>();
    // At 800 particles a second living 1 to 2 seconds, between 800 and 1,600 are alive at once, so
    // the cap of 5,000 does not limit the emitter.
    rain.emission.rateOverTime = float(state.range(0));
    rain.startLifetime = MinMaxFloat(1.0f, 2.0f);
    rain.maxParticles = 5000;
    // Three seconds is longer than the longest lifetime of 2, so births and deaths already balance
    // when timing starts.
    rain.simulate(3.0f);
    for (auto _ : state)
        rain.simulate(1.0f / 60.0f, true, false);
    state.counters["particles"] = rain.particleCount();
}
BENCHMARK(RainFrame)->Arg(800)->Unit(benchmark::kMicrosecond);

void BrainFrameWithVirtualCameras(benchmark::State& state) {
    auto app = makeApp();
    GameObject& cam = CreateObject("Camera");
    cam.addComponent<Camera>();
    cam.addComponent<CameraBrain>();
    GameObject& target = CreateObject("Target");
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto& v = CreateObject("Virtual").addComponent<VirtualCamera>();
        // Priorities repeat from 0 to 6. With 32 cameras the top value is shared by four of them
        // (6, 13, 20 and 27), so priority alone does not single one out.
        v.priority = i % 7;
        v.follow = target;
        v.lookAt = target;
        v.followOffset = {0, 2, -6};
    }
    app->frames(1);
    for (auto _ : state)
        app->frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BrainFrameWithVirtualCameras)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wh
