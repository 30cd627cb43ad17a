#pragma once
// The game's command line, read strictly: every value is checked whole (no trailing
// junk, no NaN or infinity, each within its range) and a bad one is refused with one
// line naming the option, before anything starts or any file is touched.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/backend/desktop/DesktopBackend.h"

namespace wh::app {

/// Longest wait any seconds option takes (one day).
inline constexpr double kMaxOptionSeconds = 86400;
/// Smallest and largest window side --windowed takes, in pixels.
inline constexpr int kMinWindowSide = 64;
inline constexpr int kMaxWindowSide = 16384;

/// What the command line asks for.
struct Options {
    /// --headless: no window; plays a scenario or the monkey and exits.
    bool headless = false;
    /// Any of --windowed, --fullscreen, --screenshot, --after, --quit-after asks for the
    /// window even when a scenario is given.
    bool windowAsked = false;
    /// --frame-stats: print frame figures at exit.
    bool frameStats = false;
    /// Window size, full screen, screenshot and quit timing.
    DesktopOptions desktop;
    /// --fresh-save: remove the save given with --save before starting.
    bool freshSave = false;
    /// --scenario FILE (empty: none).
    std::string scenario;
    /// --save PATH (empty: the default save, or memory for the monkey).
    std::string save;
    /// --seed N.
    std::optional<std::uint64_t> seed;
    /// --monkey SECONDS: seconds of unscaled game time of random play (with --headless).
    std::optional<double> monkeySeconds;
};

/// Seconds as an option gives them: a plain decimal number (digits, one optional point,
/// an optional exponent), finite, from min to max. Nullopt for anything else ("nan",
/// "inf", "-1", "3s", " 3", "0x10", "").
std::optional<double> ParseSeconds(std::string_view text, double min, double max);

/// A window size "WIDTHxHEIGHT" (or "WIDTHXHEIGHT"): decimal digits only, each side
/// kMinWindowSide..kMaxWindowSide. Nullopt for anything else ("1280x720junk", "x720").
std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text);

/// Reads the options after the program name into o; false with error set (one line,
/// without the program name) on the first option that is unknown, lacks its value or
/// has a bad one, or when options contradict each other.
bool ParseCommandLine(const std::vector<std::string>& args, Options& o, std::string& error);

/// Why a window cannot be opened on this machine, or nullopt when one can: with none of
/// DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER set (each null or empty) there is no
/// display to open it on, and the game would run unseen.
std::optional<std::string> MissingDisplay(const char* display, const char* waylandDisplay,
                                          const char* videoDriver);

}  // namespace wh::app
