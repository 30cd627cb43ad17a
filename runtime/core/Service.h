#pragma once
// A runtime service (physics, navigation, animation, audio, UI, ...) plugs into
// the frame through these hooks. Order within a frame:
//   onFrameBegin, [per physics step: components' onPhysicsStep, onPhysicsStep],
//   components' onUpdate, onUpdate, timed calls and routines, components'
//   onLateUpdate, onLateUpdate, destructions, onRender.
#include <cstdint>

namespace wh {

using SceneId = std::uint32_t;

class Service {
public:
    virtual ~Service() = default;
    /// Start of the frame, after scene loads and onStart calls.
    virtual void onFrameBegin() {}
    /// One fixed physics step of dt seconds (0.02), after the components' step hooks.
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
