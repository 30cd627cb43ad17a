#pragma once
// Small helpers every scenario command family uses to read its words and word its
// failures.
#include <optional>
#include <sstream>
#include <string>

#include "runtime/scenario/ScenarioRunner.h"

namespace wh::scenario {

/// The whole word as a number ("2.5", "-1"); nullopt when any of it is not.
inline std::optional<double> number(const std::string& s) {
    try {
        std::size_t used = 0;
        double v = std::stod(s, &used);
        if (used != s.size()) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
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
