#pragma once
// Small inline scenes for the animal and creature tests: a ground plane, walkers on
// character controllers, plain colliders and input feeds. step(n) runs n frames of
// exactly one 0.02 s physics step each.
#include <string>

#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "runtime/input/InputService.h"
#include "support/TestWorld.h"

namespace wh::test {

class AnimalsFixture : public TestWorld {
protected:
    void SetUp() override { boot(); }
    /// A fresh Application and an empty log, for tables of cases.
    void reboot() {
        app_.reset();
        boot();
        log.clear();
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i)
            app().frame(0.02f);
    }
    InputService& input() { return InputService::get(); }

    GameObject& ground() {
        GameObject& g = CreateObject("Ground");
        g.addComponent<GroundCollider>();
        return g;
    }
    /// A 2 m tall capsule walker whose feet are at feet.
    GameObject& walker(const std::string& name, Vec3 feet, float yaw = 0) {
        GameObject& o = CreateObject(name);
        o.transform().setPosition(feet + Vec3(0, 1, 0));
        o.transform().setRotation(math::AngleAxis(yaw, kUp));
        o.addComponent<CharacterController>();
        return o;
    }
    GameObject& box(const std::string& name, Vec3 position, Vec3 size = {1, 1, 1}, int layer = 0,
                    const std::string& tag = "Untagged") {
        GameObject& o = CreateObject(name);
        o.transform().setPosition(position);
        o.setLayer(layer);
        o.setTag(tag);
        o.addComponent<BoxCollider>(Vec3(0), size);
        return o;
    }
    /// An Animator whose controller declares the given parameters.
    static AnimatorController parameters(std::initializer_list<std::string> floats,
                                         std::initializer_list<std::string> triggers) {
        AnimatorController c;
        c.addState("Idle");
        for (const std::string& f : floats)
            c.addFloat(f);
        for (const std::string& t : triggers)
            c.addTrigger(t);
        return c;
    }
};

}  // namespace wh::test
