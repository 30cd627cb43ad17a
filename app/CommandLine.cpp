/*
 * Turns the words after the program name into an Options struct, checking values as they are read.
 * ParseCommandLine walks the words from left to right, hands sizes and numbers to ParseWindowSize,
 * ParseSeconds and ParseSeed, and stops at the first bad one with a one-line error. Rules that
 * join two options wait until the walk is over, so the order of options does not matter there.
 * MissingDisplay stands apart from the parsing: it judges three strings its caller passes in and
 * reads no environment itself.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "runtime/core/Seed.h"

namespace wh::app {
namespace {
// A plain range test: the locale plays no part, and a negative char is simply not a digit.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A run of decimal digits of at most maxDigits, as an int.
std::optional<int> digits(std::string_view text, std::size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    for (char c : text)
        if (!isDigit(c)) return std::nullopt;
    int v = 0;
    // The result needs no check: the text is all digits by now, and the callers' cap of 5 keeps
    // the value at 99999 or less. With a cap large enough to overflow int, from_chars would leave
    // v at 0.
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

// The refusal of a seconds option; the caller adds the word it was given.
std::string secondsError(const std::string& option, bool aboveZero) {
    // The cast to int keeps the message short: to_string on the double would print 86400.000000.
    std::string max = std::to_string(int(kMaxOptionSeconds));
    return option + " needs a number of seconds " + (aboveZero ? "above 0" : "from 0") + " up to " +
           max;
}
}  // namespace

std::optional<double> ParseSeconds(std::string_view text, double min, double max) {
    // The shape is checked by hand first: strtod and friends also take blanks, signs,
    // hexadecimal, "nan" and "inf", none of which a person means as seconds.
    std::size_t i = 0, intDigits = 0, fracDigits = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i, ++intDigits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++fracDigits;
    }
    // One digit on either side of the point is enough: "5." and ".5" go on, while "." and an empty
    // text stop here.
    if (intDigits + fracDigits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        // Only the exponent may carry a sign, so "1e+3" is read as 1000 but "+1" never gets past
        // the first digit scan.
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    // Whatever the scan did not consume is junk: "3s" stops with i at 1 of 2 characters.
    if (i != text.size()) return std::nullopt;
    double v = 0;
    const auto [at, err] = std::from_chars(text.data(), text.data() + text.size(), v);
    // A well-formed number can still fail here: "1e999" passes the shape check but is out of range
    // for a double.
    if (err != std::errc() || at != text.data() + text.size()) return std::nullopt;
    // Both ends are allowed, so a caller that wants more than min, such as --quit-after, must test
    // for that itself.
    if (!std::isfinite(v) || v < min || v > max) return std::nullopt;
    return v;
}

std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text) {
    // The first x splits the text. A second one lands in the height and fails the digit check:
    // "1x2x3" gives "2x3" there.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    // Five digits are just enough for kMaxWindowSide (16384). Leading zeros count, so "01280"
    // passes and "001280" does not.
    auto w = digits(text.substr(0, x), 5);
    auto h = digits(text.substr(x + 1), 5);
    if (!w || !h) return std::nullopt;
    for (int side : {*w, *h})
        if (side < kMinWindowSide || side > kMaxWindowSide) return std::nullopt;
    return std::pair{*w, *h};
}

// Fields are written as the options are read, so after a false return o may hold the earlier ones
// and should not be used. When an option with a value is repeated, the last one wins: --seed 1
// --seed 2 leaves 2.
bool ParseCommandLine(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word as it stands, even if it starts with dashes, and moves i past it so
        // that the loop does not read it as an option. a stays bound to the option's own word, so
        // later errors still name the option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // A path option given "" would quietly fall back to its default (for --save,
        // the player's own save), so an empty one is refused.
        auto path = [&](std::string& out, const char* what) {
            if (!value(out)) return false;
            if (out.empty()) {
                error = a + " needs " + what + ", not an empty word";
                return false;
            }
            return true;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fresh-save") {
            o.freshSave = true;
        } else if (a == "--scenario") {
            if (!path(o.scenario, "a scenario file")) return false;
        } else if (a == "--save") {
            if (!path(o.save, "a save file path")) return false;
        } else if (a == "--windowed") {
            std::string size;
            if (!value(size)) return false;
            auto wh = ParseWindowSize(size);
            if (!wh) {
                error = "--windowed needs WIDTHxHEIGHT, each side " +
                        std::to_string(kMinWindowSide) + " to " + std::to_string(kMaxWindowSide) +
                        " pixels, for example 1280x720, not " + size;
                return false;
            }
            o.desktop.width = wh->first;
            o.desktop.height = wh->second;
            o.windowAsked = true;
        } else if (a == "--fullscreen") {
            o.desktop.fullscreen = true;
            o.windowAsked = true;
        } else if (a == "--screenshot") {
            if (!path(o.desktop.screenshotPath, "a PNG file path")) return false;
            o.windowAsked = true;
        } else if (a == "--after" || a == "--quit-after") {
            std::string text;
            if (!value(text)) return false;
            // A quit time of 0 would mean "never" to the window loop, so it must be above 0.
            const bool quit = a == "--quit-after";
            auto seconds = ParseSeconds(text, 0, kMaxOptionSeconds);
            // The range passed to ParseSeconds starts at 0, which --after accepts; only
            // --quit-after is refused at 0.
            if (!seconds || (quit && *seconds <= 0)) {
                error = secondsError(a, quit) + ", not " + text;
                return false;
            }
            (quit ? o.desktop.quitAfter : o.desktop.screenshotAfter) = *seconds;
            o.windowAsked = true;
        } else if (a == "--monkey") {
            std::string text;
            if (!value(text)) return false;
            auto seconds = ParseSeconds(text, 0, kMaxOptionSeconds);
            if (!seconds || *seconds <= 0) {
                error = secondsError(a, true) + ", not " + text;
                return false;
            }
            o.monkeySeconds = *seconds;
        } else if (a == "--frame-stats") {
            o.frameStats = true;
        } else if (a == "--seed") {
            std::string text;
            if (!value(text)) return false;
            o.seed = ParseSeed(text);
            // This tests for a missing value, not for zero, so seed 0 counts as given.
            if (!o.seed) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, not " + text;
                return false;
            }
        } else {
            error = "unknown option " + a + " (see --help)";
            return false;
        }
    }
    // Checked after the loop, so --monkey may come before --headless. main relies on both rules
    // here: its monkey branch tests neither the window nor the scenario.
    if (o.monkeySeconds && !o.headless) {
        error = "--monkey needs --headless";
        return false;
    }
    if (o.monkeySeconds && !o.scenario.empty()) {
        error = "--monkey plays on its own: leave out --scenario";
        return false;
    }
    return true;
}

std::optional<std::string> MissingDisplay(const char* display, const char* waylandDisplay,
                                          const char* videoDriver) {
    auto set = [](const char* v) { return v != nullptr && *v != 0; };
    // A video driver named on its own is enough, since it may be one that needs no display, such
    // as offscreen.
    if (set(display) || set(waylandDisplay) || set(videoDriver)) return std::nullopt;
    return std::string(
        "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set); run with "
        "--headless --scenario FILE, or set SDL_VIDEODRIVER (offscreen draws without a "
        "display)");
}

}  // namespace wh::app
