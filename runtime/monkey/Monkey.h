#pragma once
// The monkey: a headless soak that plays random valid input across every scene
// (presses active buttons, moves axes, holds keys and buttons, touches, loads
// scenes) on the fixed frame step, and stops at the first error line or crash.
// The same seed plays the same game, so a fault it finds is replayed by its seed.
#include <cstdint>
#include <string>

#include "runtime/core/Application.h"

namespace wh {

struct MonkeyOptions {
    double seconds = 60;
    std::uint64_t seed = 0;
};

/// Plays random input for options.seconds of unscaled game time (fixed frames of
/// config.frameDelta, so a run does not depend on the machine's speed) from build
/// index 0. report receives the seed, the scenes visited in order, the frames run,
/// resident memory at the start, the end and its peak (kB), and the first fault.
/// Returns 0 when no error line was logged, 1 when one was (report names it).
int RunMonkey(AppConfig config, const MonkeyOptions& options, std::string& report);

}  // namespace wh
