#pragma once
// Where a run's random seed comes from. Play draws a new one from the clock at each
// launch so the "random" next level, spawn point and terrain differ between runs;
// scenarios and tests keep AppConfig's fixed seed so they replay exactly; `--seed N`
// replays a given play run (the game prints the seed it used).
#include <cstdint>
#include <optional>
#include <string_view>

namespace wh {

/// A seed from the clock and the system's entropy source: different on every launch.
std::uint64_t ClockSeed();

/// The seed a `--seed` option names: decimal digits only, 0 .. 18446744073709551615.
/// Nullopt for anything else (a sign, a fraction, blanks, an empty word, or a number
/// too large for 64 bits).
std::optional<std::uint64_t> ParseSeed(std::string_view text);

}  // namespace wh
