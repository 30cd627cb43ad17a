#pragma once
// How the runtime meets bad input, in one place.
//
// A value that arrives from outside the code (scene data, a saved key, a scenario
// line, a command-line option) and is out of range or not finite is the data's
// fault, not the program's: log one line that names the object's path and what was
// wrong, carry on with a safe result, and assert in a debug build so a developer
// sees it at once. Release builds never rely on the assert: the safe result is
// always taken. A scene whose builder throws is unloaded again (every object it
// made is destroyed) and the failure is logged, so no half-built scene is played.
#include <cassert>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/log.h"

namespace wh::errors {

/// Logs "<where>: <what>" as one error line; asserts in debug builds. `where` is the
/// object's path ("Canvas/Panel/Button") or the API that was called.
inline void Report(std::string_view where, std::string_view what) {
    std::string line(where);
    line += ": ";
    line += what;
    Log::error(line);
    assert(false && "bad value reported; see the log line above");
}

/// True when 0 <= index < count; otherwise reports "<what> index I is outside 0..N-1"
/// against `where` and returns false, so the caller takes its safe result.
inline bool IndexInRange(std::string_view where, std::string_view what, long long index,
                         std::size_t count) {
    if (index >= 0 && static_cast<unsigned long long>(index) < count) return true;
    Report(where, std::string(what) + " index " + std::to_string(index) + " is outside 0.." +
                      std::to_string(static_cast<long long>(count) - 1));
    return false;
}

}  // namespace wh::errors
