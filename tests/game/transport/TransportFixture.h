#pragma once
// Small inline scenes for the transport level components: frames of exactly 1/64 s (so
// timers add up without rounding), trigger volumes, kinematic movers and animators.
#include <string>

#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "support/TestWorld.h"

namespace wh::test {

class TransportFixture : public TestWorld {
protected:
    static constexpr float kFrame = 1.0f / 64.0f;

    void SetUp() override {
        config_.frameDelta = kFrame;
        boot();
    }
    /// Two frames: at least one physics step, so trigger events have been delivered.
    void settle() { frames(2); }

    /// A static trigger box of size metres at position.
    static GameObject& triggerBox(const std::string& name, Vec3 position, Vec3 size) {
        GameObject& o = CreateObject(name);
        o.transform().setPosition(position);
        o.addComponent<BoxCollider>(Vec3(0), size).isTrigger = true;
        return o;
    }
    /// A 1 m kinematic box tagged tag, yaw degrees about y.
    static GameObject& mover(const std::string& name, const std::string& tag, Vec3 position,
                             float yaw = 0) {
        GameObject& o = CreateObject(name);
        o.setTag(tag);
        o.transform().setPositionAndRotation(position, math::Euler({0, yaw, 0}));
        o.addComponent<BoxCollider>(Vec3(0), Vec3(1, 1, 1));
        o.addComponent<Rigidbody>().isKinematic = true;
        return o;
    }
    /// An animator with one bool parameter.
    static Animator& boolAnimator(GameObject& o, const std::string& parameter) {
        AnimatorController c;
        c.addBool(parameter).addState("Idle");
        return o.addComponent<Animator>(c);
    }
};

}  // namespace wh::test
