#pragma once
// The game clock. Scaled time is real frame time multiplied by the time scale;
// physics steps are fixed 0.02 s of scaled time.
#include <cstdint>

namespace wh::Time {

namespace detail {
/// The running Application's frame delta (seconds of scaled time) and whether a physics
/// step is running, or nullptr without one: every component reads the delta every
/// frame, so it is read in place rather than through a call.
inline const float* frameDelta = nullptr;
inline const bool* inPhysicsStep = nullptr;
/// The running Application's count of physics steps begun, or nullptr without one.
inline const std::uint64_t* physicsSteps = nullptr;
/// Seconds of scaled game time per physics step.
inline constexpr float kStepSeconds = 0.02f;
}  // namespace detail

/// Seconds of scaled game time this frame (0.02 inside a physics step); 0 without a
/// running Application.
inline float deltaTime() {
    if (!detail::frameDelta) return 0.0f;
    return *detail::inPhysicsStep ? detail::kStepSeconds : *detail::frameDelta;
}
/// Seconds of real time this frame, whatever the time scale.
float unscaledDeltaTime();
/// Multiplier of game time: 1 while playing, 0 frozen, 0.0001 nearly frozen.
float timeScale();
/// Sets the time scale (negative values are treated as 0).
void setTimeScale(float scale);
/// Seconds of scaled game time since the Application started.
double time();
/// Seconds of real time since the Application started.
double unscaledTime();
/// Seconds of scaled time per physics step: 0.02.
float fixedDeltaTime();
/// Frames begun since the Application started.
std::uint64_t frameCount();
/// Physics steps begun since the Application started (inside a step, that step counts):
/// a component that rests between steps (Component::skipPhysicsSteps) multiplies the
/// steps since its last call by fixedDeltaTime() to know how much game time went by.
/// 0 without a running Application.
inline std::uint64_t physicsStepCount() {
    return detail::physicsSteps ? *detail::physicsSteps : 0;
}

}  // namespace wh::Time
