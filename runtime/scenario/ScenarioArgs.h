#pragma once
// Small helpers every scenario command family uses to read its words and word its
// failures.
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>

#include "runtime/scenario/ScenarioRunner.h"

namespace wh::scenario {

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
