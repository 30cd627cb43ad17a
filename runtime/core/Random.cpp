/*
 * Draws random numbers from one shared 64-bit Mersenne Twister, so integer draws, float draws and
 * reseeding all act on the same sequence.
 */
#include "platform/engine/random.h"

#include <random>

namespace wh::Random {
namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 e(20261223);
    return e;
}
}  // namespace

int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution's upper bound is inclusive, hence the minus one: Range(0, 3) draws 0, 1 or
    // 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(engine());
}
float Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    return d(engine());
}
float Value() {
    return Range(0.0f, 1.0f);
}
void Seed(std::uint64_t seed) {
    engine().seed(seed);
}

}  // namespace wh::Random
