#pragma once
// A runtime service (physics, navigation, animation, audio, UI, ...) plugs into
// the frame through these hooks. Order within a frame:
//   onFrameBegin, [per physics step: components' onPhysicsStep, onPhysicsStep],
//   components' onUpdate, onUpdate, timed calls and routines, components'
//   onLateUpdate, onLateUpdate, destructions, onRender.
//
// Order among services, in every one of those passes: by phase, lowest first (the
// table below), and services of the same phase in the order they were created. A
// service declares its phase; one that does not is a Gameplay service.
//   Input       0  reads the platform's events for this frame (InputService)
//   Interface  10  routes pointer and key changes to the UI (UiService)
//   Gameplay   20  game-rule services (vehicle inputs, target registry, pointer lock)
//   Simulation 30  physics and navigation move the world (PhysicsWorld, NavigationWorld)
//   Motion     40  tweens and animation pose what moved (TweenSystem, AnimationSystem)
//   Camera     50  cameras follow the posed world (VirtualCameraSystem)
//   Audio      60  sound follows sources and listener (AudioSystem)
//   Render     70  the picture is prepared last (RenderWorld)
// A service created during a pass still runs in that pass.
#include <cstdint>

#include "runtime/core/FixedStep.h"

namespace wh {

using SceneId = std::uint32_t;

/// Where a service runs within each pass of the frame; see the table above.
enum class ServicePhase : int {
    Input = 0,
    Interface = 10,
    Gameplay = 20,
    Simulation = 30,
    Motion = 40,
    Camera = 50,
    Audio = 60,
    Render = 70,
};

class Service {
public:
    virtual ~Service() = default;
    /// The service's place in each pass (Gameplay unless a service says otherwise).
    virtual ServicePhase phase() const { return ServicePhase::Gameplay; }
    /// Start of the frame, after scene loads and onStart calls.
    virtual void onFrameBegin() {}
    /// One fixed physics step of dt seconds (kFixedStep), after the components' step hooks.
    virtual void onPhysicsStep(float /*dt*/) {}
    /// After the components' onUpdate; dt is the frame's scaled delta.
    virtual void onUpdate(float /*dt*/) {}
    /// After the components' onLateUpdate.
    virtual void onLateUpdate(float /*dt*/) {}
    /// A scene finished building and its objects got onCreate/onEnable.
    virtual void onSceneBuilt(SceneId /*scene*/) {}
    /// End of the frame: draw (the desktop backend) or nothing (headless).
    virtual void onRender() {}
};

}  // namespace wh
