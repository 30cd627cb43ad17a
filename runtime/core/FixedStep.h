#pragma once
// The length of one physics step. Physics, character motion, drag and the
// fixed-step clock all work in these steps, so it is written once.

namespace wh {

/// Seconds of scaled game time in one physics step (50 steps per second).
inline constexpr float kFixedStep = 0.02f;

}  // namespace wh
