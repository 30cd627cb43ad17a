// Costs of the UI: a raycast and a draw list over a menu of many buttons (the
// trees are walked every time), a scripted click, and a frame of input reads.
#include <benchmark/benchmark.h>

#include "platform/input.h"
#include "platform/ui.h"
#include "runtime/core/Application.h"
#include "runtime/input/InputService.h"
#include "runtime/ui/UiService.h"

namespace wh {
namespace {

// Starts an application on a one-scene build list, fills a canvas with a grid of buttons and runs
// one frame before handing it over. Each benchmark builds its own application this way outside the
// timed loop and holds it until the end, while reaching the UI and input through their global
// services.
std::unique_ptr<Application> makeMenu(int buttons) {
    Log::setEcho(false);
    AppConfig config;
    config.buildList = {{"Bench", {}}};
    auto app = std::make_unique<Application>(config);
    app->start();
    Canvas& c = ui::MakeCanvas("Canvas");
    for (int i = 0; i < buttons; ++i) {
        std::string n = std::to_string(i);
        std::string name = "B";
        name += n;
        std::string label = "Item ";
        label += n;
        // The integer division picks the row, so button 399 lands in column 19, row 19, at (616,
        // 306); the steps of 64 and 34 leave gaps of 4.
        ui::MakeButton(c.transform(), name, label, {60, 30},
                       {float(i % 20) * 64 - 600, float(i / 20) * 34 - 340});
    }
    app->frames(1);
    return app;
}

void RaycastOverButtons(benchmark::State& state) {
    auto app = makeMenu(int(state.range(0)));
    UiService& ui = UiService::get();
    for (auto _ : state)
        benchmark::DoNotOptimize(ui.raycast({640, 360}));
    // Counts buttons rather than calls: 10 raycasts over 400 buttons are 4000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RaycastOverButtons)->Arg(50)->Arg(400);

void DrawListOverButtons(benchmark::State& state) {
    auto app = makeMenu(int(state.range(0)));
    UiService& ui = UiService::get();
    for (auto _ : state)
        benchmark::DoNotOptimize(ui.drawList());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(DrawListOverButtons)->Arg(50)->Arg(400);

void ClickAndFrame(benchmark::State& state) {
    auto app = makeMenu(100);
    InputService& input = InputService::get();
    input.feedPointerPosition({640, 360});
    for (auto _ : state) {
        // Press and release each get their own frame, so one iteration times two frames.
        input.feedMouseButton(0, true);
        app->frame(1.0f / 60.0f);
        input.feedMouseButton(0, false);
        app->frame(1.0f / 60.0f);
    }
}
BENCHMARK(ClickAndFrame);

void InputReads(benchmark::State& state) {
    auto app = makeMenu(0);
    InputService::get().feedKey(KeyCode::W, true);
    // No frame runs inside the loop, so the key is fed and this frame run beforehand.
    app->frames(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Input::getAxis("Vertical"));
        benchmark::DoNotOptimize(Input::getButtonDown("Jump"));
        benchmark::DoNotOptimize(Input::getKey(KeyCode::LeftShift));
    }
}
BENCHMARK(InputReads);

}  // namespace
}  // namespace wh
