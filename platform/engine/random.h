#pragma once
// Gameplay randomness from one seeded generator per Application run, so a
// headless run with the same seed replays the same draws.
#include <cstdint>

namespace wh::Random {

/// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
/// A float in [minInclusive, maxInclusive].
float Range(float minInclusive, float maxInclusive);
/// A float in [0, 1].
float Value();
/// Restarts the generator from seed.
void Seed(std::uint64_t seed);

}  // namespace wh::Random
