// Costs of animation per frame: many animators with a typical creature state
// machine, many running tweens, and one flock step.
//
//   FrameWithHerdAnimators/N  N copies of one animal template (one shared controller) in a
//                             line from 0 to 600 m in front of the camera, far ones stepping
//                             less often: the frame a hunting level's herds cost
//   CopyAnimalTemplate        copying a template that carries a creature animator
#include <benchmark/benchmark.h>

#include "bench/BenchApp.h"

#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "platform/visual_extras.h"
#include "runtime/core/Application.h"

namespace wh {
namespace {

using bench::makeApp;

// The parameters and states are declared before the transitions that name them. Idle and Walk swap
// around a MoveVelocity of 0.1, while Walk and Run swap on State alone. A creature that stops
// while in Run therefore stays there until State is 0, and reaches Idle only by way of Walk.
// Attack and Die can be entered from any state through their triggers.
AnimatorController creature() {
    AnimatorController c;
    c.addFloat("MoveVelocity").addInt("State").addBool("EatFood").addTrigger("Attack");
    c.addTrigger("Hit").addTrigger("Dead");
    c.addState("Idle", 2).addState("Walk", 1).addState("Run", 0.6f);
    c.addState("Attack", 0.8f, false).addState("Eat", 3).addState("Die", 2, false);
    c.addTransition("Idle", "Walk", {AnimatorCondition::greater("MoveVelocity", 0.1f)});
    c.addTransition("Walk", "Idle", {AnimatorCondition::less("MoveVelocity", 0.1f)});
    c.addTransition("Walk", "Run", {AnimatorCondition::equals("State", 1)});
    c.addTransition("Run", "Walk", {AnimatorCondition::equals("State", 0)});
    c.addTransition("Idle", "Eat", {AnimatorCondition::isTrue("EatFood")});
    c.addAnyStateTransition("Attack", {AnimatorCondition::trigger("Attack")});
    c.addAnyStateTransition("Die", {AnimatorCondition::trigger("Dead")});
    AnimatorEvent step;
    step.normalizedTime = 0.5f;
    step.message = "FootStep";
    c.addEvent("Walk", step);
    return c;
}

// Drives its animator the way an animal's AI does: a float and an int every frame.
class Driver : public Component {
    WH_COMPONENT(Driver)
public:
    // Must be set before the first frame, since onUpdate uses it without a null check.
    Animator* animator = nullptr;
    int frame = 0;
    void onUpdate() override {
        ++frame;
        // Integer division makes the speed flip every 90 frames: 0 through frame 89, 2 from 90 to
        // 179, 0 again from 180. Both values lie well clear of the 0.1 threshold.
        animator->setFloat("MoveVelocity", (frame / 90) % 2 ? 2.0f : 0.0f);
        // State flips every 200 frames, out of step with the speed. Frames 270 to 359 are the
        // first with speed 2 and State 1 together, which opens Walk to Run; State drops back at
        // frame 400, opening Run to Walk.
        animator->setInteger("State", (frame / 200) % 2);
    }
};

void FrameWithAnimators(benchmark::State& state) {
    auto app = makeApp();
    const int n = int(state.range(0));
    const AnimatorController c = creature();
    for (int i = 0; i < n; ++i) {
        GameObject& o = CreateObject("Animal");
        auto& a = o.addComponent<Animator>(c);
        o.addComponent<Driver>().animator = &a;
    }
    // One frame runs untimed so that first-frame work of the new components stays out of the
    // measurement.
    app->frames(1);
    for (auto _ : state)
        app->frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(FrameWithAnimators)->Arg(100)->Arg(1000);

void FrameWithHerdAnimators(benchmark::State& state) {
    auto app = makeApp();
    const int n = int(state.range(0));
    GameObject& eye = CreateObject("Main Camera");
    eye.setTag("MainCamera");
    eye.addComponent<Camera>().farClipPlane = 1500.0f;
    GameObject& animal = CreateTemplate("Animal");
    // Set on the template before any copy is made, so the herd gets it through Instantiate.
    animal.addComponent<Animator>(creature()).distanceRates = true;
    animal.addComponent<Driver>();
    for (int i = 0; i < n; ++i) {
        // Spacing shrinks as n grows, so the herd always fills the same stretch: 0.6 m apart for
        // 1,000 animals, 0.06 m for 10,000. The last one stands just short of 600 m, well inside
        // the far plane at 1500.
        GameObject& o = Instantiate(animal, {0, 0, 600.0f * float(i) / float(n)}, Quat(1, 0, 0, 0));
        // The template's Driver has no animator set, so each copy is pointed at its own Animator
        // before the first frame.
        o.getComponent<Driver>()->animator = o.getComponent<Animator>();
    }
    app->frames(1);
    for (auto _ : state)
        app->frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(FrameWithHerdAnimators)->Arg(1000)->Arg(10000);

void CopyAnimalTemplate(benchmark::State& state) {
    auto app = makeApp();
    GameObject& animal = CreateTemplate("Animal");
    animal.addComponent<Animator>(creature());
    for (auto _ : state) {
        GameObject& o = Instantiate(animal);
        // Only the copying is timed. Each copy is destroyed at once with the clock stopped, so
        // copies don't pile up over the iterations.
        state.PauseTiming();
        DestroyImmediate(o);
        state.ResumeTiming();
    }
}
BENCHMARK(CopyAnimalTemplate);

void FrameWithTweens(benchmark::State& state) {
    auto app = makeApp();
    const int n = int(state.range(0));
    GameObject& owner = CreateObject("Panel");
    // Every tween's callback adds to this one float, which gives the callbacks a visible result;
    // DoNotOptimize after the loop keeps that result in use.
    float sink = 0;
    // Long tweens, so none finishes during the run.
    for (int i = 0; i < n; ++i)
        Tween::value(owner, 0, 1, 1e6f, [&sink](float v) { sink += v; }).ease(Ease::OutBack);
    for (auto _ : state)
        app->frame(1.0f / 60.0f);
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(FrameWithTweens)->Arg(100)->Arg(1000);

void FlockStep(benchmark::State& state) {
    auto app = makeApp();
    const int n = int(state.range(0));
    GameObject& root = CreateObject("Flock");
    for (int i = 0; i < n; ++i) {
        GameObject& b = CreateObject("Bird", &root.transform());
        // Fills a block 8 by 8 birds per layer, one unit apart, so no two start at the same point.
        // Bird 77 gets x = 5, y = 1, z = 1.
        b.transform().setLocalPosition({float(i % 8), float(i / 64), float((i / 8) % 8)});
    }
    Flock& f = root.addComponent<Flock>();
    app->frames(1);
    for (auto _ : state)
        f.step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(FlockStep)->Arg(20)->Arg(100);

}  // namespace
}  // namespace wh
