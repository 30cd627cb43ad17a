/*
 * Makes 64-bit seeds in two ways: ClockSeed mixes clock ticks with random_device output, and
 * ParseSeed reads one from decimal text.
 */
#include "runtime/core/Seed.h"

#include <charconv>
#include <chrono>
#include <random>

namespace wh {

std::uint64_t ClockSeed() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::random_device entropy;
    // Two sources, so a platform whose random_device is deterministic still varies.
    const std::uint64_t mixed = (std::uint64_t(entropy()) << 32) ^ std::uint64_t(entropy());
    return std::uint64_t(ticks) ^ mixed;
}

std::optional<std::uint64_t> ParseSeed(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Only digits get this far, so what fails here is a value past the 64-bit limit, such as
    // 18446744073709551616.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace wh
