#pragma once
// Small helpers every scenario command family uses to read its words and word its
// failures, and the limits a script runs within. The limits sit far above anything a
// real scenario needs and low enough that a mistyped or hostile script ends in
// seconds with one error naming its line, instead of allocating or running for hours.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <sstream>
#include <string>

#include "runtime/scenario/ScenarioRunner.h"

namespace wh::scenario {

/// The limits every script runs within.
namespace limit {
/// Bytes of one scenario file or script text (1 MiB).
inline constexpr std::size_t kScriptBytes = std::size_t(1) << 20;
/// Seconds of real time one `advance` may run (one hour).
inline constexpr double kAdvanceSeconds = 3600;
/// Frames one `frames` may run (one hour at 60 frames a second).
inline constexpr int kFrames = 216000;
/// Seconds of frames a whole script may run in all, across restarts (one hour).
inline constexpr double kScriptSeconds = 3600;
/// `start` and `restart` lines one script may run (each builds a whole game).
inline constexpr int kStarts = 200;
/// Fingers `touches` may hold down at once.
inline constexpr int kTouches = 10;
/// Highest key code `key` takes (every key the game knows is below 512).
inline constexpr int kKeyCode = 511;
/// Largest magnitude an `axis` value may have (sticks read -1..1, mouse axes more).
inline constexpr double kAxis = 1000;
/// Largest magnitude of a `pointer` coordinate, in pixels.
inline constexpr double kPointerPixels = 100000;
/// Largest magnitude of a `teleport` coordinate, in metres.
inline constexpr double kTeleportMetres = 100000;
/// Largest `set memory`, in megabytes (1 TiB).
inline constexpr int kMemoryMB = 1 << 20;
/// Largest `set screen` side, in pixels.
inline constexpr int kScreenPixels = 16384;
/// Largest time scale `expect timescale` may ask for.
inline constexpr double kTimeScale = 100;
}  // namespace limit

/// The whole word as a finite number ("2.5", "-1", "3"); nullopt when any of it is
/// not a number, or it is NaN or infinite ("nan", "inf", "1e999").
inline std::optional<double> number(const std::string& s) {
    try {
        std::size_t used = 0;
        double v = std::stod(s, &used);
        if (used != s.size() || !std::isfinite(v)) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

/// The whole word as a whole number that fits an int ("3", "-12"); nullopt for a
/// fraction or decimal point ("2.5", "2.0"), an exponent, a leading "+", blanks, or
/// anything outside -2147483648..2147483647. Every command reads integers this way.
inline std::optional<int> integer(const std::string& s) {
    int v = 0;
    const char* end = s.data() + s.size();
    const auto [at, error] = std::from_chars(s.data(), end, v);
    if (s.empty() || error != std::errc() || at != end) return std::nullopt;
    return v;
}

/// A number as failure texts show it (shortest form: 0.5, 3).
inline std::string fmt(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

/// Reads word as a finite number from lo to hi into out; otherwise the failure text,
/// which names what the word stands for (what: "SECONDS") and the range.
inline std::optional<std::string> numberIn(const std::string& word, double lo, double hi,
                                           const char* what, double& out) {
    const std::optional<double> v = number(word);
    if (v && *v >= lo && *v <= hi) {
        out = *v;
        return std::nullopt;
    }
    return std::string("found '") + word + "': " + what + " must be a finite number from " +
           fmt(lo) + " to " + fmt(hi);
}

/// Reads word as a whole number from lo to hi into out; otherwise the failure text,
/// which names what the word stands for (what: "N") and the range.
inline std::optional<std::string> integerIn(const std::string& word, int lo, int hi,
                                            const char* what, int& out) {
    const std::optional<int> v = integer(word);
    if (v && *v >= lo && *v <= hi) {
        out = *v;
        return std::nullopt;
    }
    return std::string("found '") + word + "': " + what + " must be a whole number from " +
           std::to_string(lo) + " to " + std::to_string(hi);
}

/// The failure of a command that needs a running game, or nothing.
inline std::optional<std::string> needApp(ScenarioRunner::Call c) {
    if (!c.runner.app()) return std::string("the game has not started: put 'start' first");
    return std::nullopt;
}

/// The failure text for a command used with the wrong words.
inline std::optional<std::string> usage(const char* u) {
    return std::string("usage: ") + u;
}

}  // namespace wh::scenario
