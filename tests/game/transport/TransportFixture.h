#pragma once
// Small inline scenes for the transport level components: frames of exactly 1/64 s (so
// timers add up without rounding), trigger volumes, kinematic movers and animators.
#include <string>

#include "game/transport/GameManager_DinoTransport.h"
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
    /// An animator with one bool parameter starting at value.
    static Animator& boolAnimator(GameObject& o, const std::string& parameter, bool value = false) {
        AnimatorController c;
        c.addBool(parameter, value).addState("Idle");
        return o.addComponent<Animator>(c);
    }

    /// The scene's level controller with its control groups, cameras, parking sign and
    /// complete panel as plain objects; ten minutes on the clock, no briefing, no
    /// environment scene.
    GameManager_DinoTransport& levelController() {
        GameObject& o = CreateObject("LevelController");
        o.setActive(false);
        auto& gm = o.addComponent<GameManager_DinoTransport>();
        gm.LoadEnviromentScene = false;
        gm.IsDescriptionIncluded = false;
        gm.seconds = 600;
        gm.vehicleControls = CreateObject("VehicleControls");
        gm.AnimalControls = CreateObject("AnimalControls");
        gm._vehicleCamera = CreateObject("VehicleCamera");
        gm.Starter_virutalCamera = CreateObject("StarterCamera");
        gm.LevelComplete_Panel = CreateObject("LevelCompletePanel");
        gm.LevelComplete_Panel->setActive(false);
        gm.Parkingsign = CreateObject("ParkingSign").addComponent<Image>();
        o.setActive(true);
        return gm;
    }
    /// "vehicle", "animal" or "unchanged" (both groups still shown) for the controller's
    /// control groups.
    static std::string controls(const GameManager_DinoTransport& gm) {
        const bool v = gm.vehicleControls->activeSelf();
        const bool a = gm.AnimalControls->activeSelf();
        if (v && !a) return "vehicle";
        if (a && !v) return "animal";
        return v ? "unchanged" : "none";
    }
};

}  // namespace wh::test
