#pragma once
// Small scene builders for the physics tests; steps run exactly one physics step each.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/physics.h"
#include "support/TestWorld.h"

namespace wh::test {

class PhysicsFixture : public TestWorld {
protected:
    void SetUp() override { boot(); }
    /// A fresh Application (for tables of cases that each need an empty scene).
    void reboot() {
        app_.reset();
        boot();
    }

    /// One frame of exactly one 0.02 s physics step, n times.
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            app().frame(0.02f);
    }
    GameObject& ground(float y = 0) {
        GameObject& g = CreateObject("Ground");
        g.transform().setPosition({0, y, 0});
        g.addComponent<GroundCollider>();
        return g;
    }
    GameObject& box(const std::string& name, Vec3 position, Vec3 size = {1, 1, 1}) {
        GameObject& o = CreateObject(name);
        o.transform().setPosition(position);
        o.addComponent<BoxCollider>(Vec3(0), size);
        return o;
    }
    GameObject& dynamicBox(const std::string& name, Vec3 position, Vec3 size = {1, 1, 1}) {
        GameObject& o = box(name, position, size);
        o.addComponent<Rigidbody>();
        return o;
    }
};

// Runs a callback in its object's physics-step hook (before the physics service's step).
class StepHook : public Component {
    WH_COMPONENT(StepHook)
public:
    StepHook() = default;
    explicit StepHook(std::function<void()> fn) : run(std::move(fn)) {}
    std::function<void()> run;
    void onPhysicsStep() override {
        if (run) run();
    }
};

}  // namespace wh::test
