// wildhaul: the game. Headless runs play a scenario script and exit; the desktop
// front end opens a window.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FreshSave.h"
#include "app/ScenarioFile.h"
#include "content/BuildList.h"
#include "runtime/ads/AdNetwork.h"
#include "runtime/backend/desktop/DesktopBackend.h"
#include "runtime/core/Seed.h"
#include "runtime/monkey/Monkey.h"
#include "runtime/scenario/ScenarioRunner.h"

namespace {

#if defined(WH_HAS_DESKTOP) && WH_HAS_DESKTOP
// Defined in both kinds of build, so main can test it with an ordinary condition instead of
// another preprocessor block.
constexpr bool kHasDesktop = true;
#else
constexpr bool kHasDesktop = false;
#endif

// The limits in this text are typed by hand. Keep them in step with kMaxOptionSeconds,
// kMinWindowSide, kMaxWindowSide and the script size limit when any of those change.
const char* kHelp =
    "Usage: wildhaul [options]\n"
    "  --headless            run without a window (needs --scenario)\n"
    "  --scenario FILE       play a scenario script (up to 1 MiB) and exit (non-zero on the\n"
    "                        first failure)\n"
    "  --save PATH           save file (default: $XDG_DATA_HOME/wildhaul/save.db)\n"
    "  --fresh-save          start as a fresh install: deletes the save given with --save first\n"
    "                        (only a save file: anything else is refused and kept)\n"
    "  --monkey SECONDS      with --headless: play random input for that many seconds of\n"
    "                        game time (up to 86400) and print a report; the save is kept\n"
    "                        in memory unless --save is given\n"
    "  --windowed WxH        window size in pixels, 64 to 16384 a side (default 1280x720)\n"
    "  --fullscreen          full screen at the desktop's resolution\n"
    "  --screenshot FILE     write a PNG of the window after --after seconds, then quit\n"
    "  --after SECONDS       real seconds before the screenshot, 0 to 86400 (default 3)\n"
    "  --quit-after SECONDS  quit after that many real seconds (above 0, up to 86400)\n"
    "  --frame-stats         print frame count, fps and frame-time median/p95 at exit\n"
    "  --seed N              random seed, 0..18446744073709551615 (default: from the clock\n"
    "                        in play, fixed for scenarios); play prints the seed it used\n"
    "  (with a window, --scenario plays its script first, then the window takes over)\n"
    "  --has-desktop         exit 0 when this build has the desktop front end, 1 when not\n"
    "  --help                show this help\n";

using wh::app::Options;

// Prints the reason itself, so callers only have to return exit code 2.
bool readScenario(const Options& o, std::string& text) {
    std::string error;
    if (!wh::app::ReadScenarioFile(o.scenario, text, error)) {
        std::fprintf(stderr, "wildhaul: %s\n", error.c_str());
        return false;
    }
    return true;
}

// Exit code 2 means the script could not be read; otherwise the code is the runner's own. The
// script's output goes to stderr when that code is not 0.
int runScenario(const Options& o, wh::AppConfig config) {
    std::string text;
    if (!readScenario(o, text)) return 2;
    wh::ScenarioRunner runner(std::move(config));
    std::string out;
    int rc = runner.runScript(text, o.scenario, out);
    std::fputs(out.c_str(), rc == 0 ? stdout : stderr);
    return rc;
}

#if !defined(WH_HAS_DESKTOP) || !WH_HAS_DESKTOP
// A build without the desktop front end (WILDHAUL_DESKTOP off) plays headless only.
int runDesktop(const Options&, wh::AppConfig) {
    std::fprintf(
        stderr,
        "wildhaul: this build has no desktop window; run with --headless --scenario FILE\n");
    return 2;
}
#else
// The two calls print a single line: the first ends without a newline and the second completes it.
void printStats(const wh::FrameStats& s) {
    std::printf("frames %d in %.2f s, %.1f fps; frame time median %.2f ms, p95 %.2f ms", s.frames,
                s.seconds, s.fps(), s.medianMs, s.p95Ms);
    std::printf("; processor median %.2f ms, p95 %.2f ms\n", s.cpuMedianMs, s.cpuP95Ms);
}

// The window plays the game; with a scenario its script runs first (fixed frames,
// not drawn) and the window then takes over the same Application.
int runDesktop(const Options& o, wh::AppConfig config) {
    // Declared before the runner and the Application below, so it is destroyed after them and
    // outlives the game it runs.
    wh::DesktopBackend backend(o.desktop);
    std::string error;
    if (!backend.open(error)) {
        std::fprintf(stderr, "wildhaul: %s\n", error.c_str());
        return 2;
    }
    // This has to come before config is moved into the runner or the Application, while
    // config.device can still be relied on.
    backend.configure(config.device);
    int rc = 0;
    if (!o.scenario.empty()) {
        std::string text;
        if (!readScenario(o, text)) return 2;
        wh::ScenarioRunner runner(std::move(config));
        std::string out;
        rc = runner.runScript(text, o.scenario, out);
        std::fputs(out.c_str(), rc == 0 ? stdout : stderr);
        // A failed script ends the run here: the window loop is not entered, and no stats or
        // screenshot line is printed.
        if (rc != 0) return rc;
        // The script may end with no Application in the runner. One is started then, because the
        // next line dereferences the pointer.
        if (!runner.app()) runner.startApp({});
        rc = backend.run(*runner.app());
    } else {
        // A player at the window: ads fill and stay up until their close button is pressed.
        wh::AdNetwork::usePlayerDefaults();
        wh::Application app(std::move(config));
        app.start();
        rc = backend.run(app);
    }
    // Both reports come after the window loop has returned, and they are printed whatever code it
    // gave.
    if (o.frameStats) printStats(backend.stats());
    if (!o.desktop.screenshotPath.empty())
        std::printf("screenshot %s: %dx%d, %d colours\n", o.desktop.screenshotPath.c_str(),
                    backend.width(), backend.height(), backend.screenshotColours());
    return rc;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    // These two options are looked for before the rest is parsed, because ParseCommandLine does
    // not know them and would refuse them. They therefore work beside a bad option: --bogus --help
    // prints the help and exits 0. If both are given, the first one decides.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--has-desktop") == 0) return kHasDesktop ? 0 : 1;
    }
    Options o;
    std::string error;
    // Errors come back without the program name, which is added here. Each refusal in main itself
    // exits with 2.
    if (!wh::app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), o, error)) {
        std::fprintf(stderr, "wildhaul: %s\n", error.c_str());
        return 2;
    }
    if (o.freshSave && o.save.empty()) {
        // Never wipe the player's own save by accident.
        std::fprintf(stderr, "wildhaul: --fresh-save needs --save PATH\n");
        return 2;
    }
    // Done before anything below is given the save path, so the old file is gone by the time the
    // game opens its save.
    if (o.freshSave && !wh::app::RemoveFreshSave(o.save, error)) {
        std::fprintf(stderr, "wildhaul: %s\n", error.c_str());
        return 2;
    }
    wh::AppConfig config;
    config.buildList = wh::content::buildList();
    // ParseCommandLine has already made sure that --headless is set and no scenario is given. The
    // test is for presence; the value itself is known to be above 0.
    if (o.monkeySeconds) {
        // Random play must never wreck the player's progress: memory unless a file is named.
        config.savePath = o.save;
        wh::MonkeyOptions monkey;
        monkey.seconds = *o.monkeySeconds;
        // The same seed goes to the monkey and to the game's config, so the one number printed
        // below stands for both.
        monkey.seed = o.seed ? *o.seed : wh::ClockSeed();
        config.randomSeed = monkey.seed;
        std::printf("seed %llu\n", static_cast<unsigned long long>(monkey.seed));
        // Output to a pipe or file is buffered, so without this flush the seed would be lost if
        // the run crashed or was killed.
        std::fflush(stdout);
        std::string report;
        const int rc = wh::RunMonkey(std::move(config), monkey, report);
        std::fputs(report.c_str(), rc == 0 ? stdout : stderr);
        // Ends the report with a newline on the same stream if it lacks one; an empty report
        // prints nothing.
        if (!report.empty() && report.back() != '\n') std::fputc('\n', rc == 0 ? stdout : stderr);
        return rc;
    }
    // The player's default save comes into play only from here on, as the monkey branch has
    // already returned.
    config.savePath = o.save.empty() ? wh::SqliteSaveStore::defaultPath() : o.save;
    // A scenario alone runs without a window; --scenario FILE --windowed 1280x720 plays the script
    // and then shows the window; no options at all opens the window. --headless wins over any
    // window option.
    const bool scenarioOnly = o.headless || (!o.scenario.empty() && !o.windowAsked);
    // Without a display SDL falls back to drawing off screen: the game would run, unseen,
    // until killed.
    if (!scenarioOnly && kHasDesktop) {
        // getenv gives null for a variable that is not set, which MissingDisplay treats like an
        // empty one. A build without the desktop skips this check and gets its message from
        // runDesktop.
        if (auto why =
                wh::app::MissingDisplay(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                        std::getenv("SDL_VIDEODRIVER"))) {
            std::fprintf(stderr, "wildhaul: %s\n", why->c_str());
            return 2;
        }
    }
    // Scenarios replay exactly on AppConfig's fixed seed; play differs on every launch
    // unless --seed asks to replay one.
    if (o.seed) {
        config.randomSeed = *o.seed;
    } else if (o.scenario.empty()) {
        config.randomSeed = wh::ClockSeed();
    }
    // A scenario without --seed prints no seed, since it uses the fixed one.
    if (o.scenario.empty() || o.seed)
        std::printf("seed %llu\n", static_cast<unsigned long long>(config.randomSeed));
    if (scenarioOnly) {
        // Only a bare --headless gets this far: the monkey has returned already, and the other way
        // to set scenarioOnly requires a scenario.
        if (o.scenario.empty()) {
            std::fprintf(stderr,
                         "wildhaul: --headless needs --scenario FILE or --monkey SECONDS\n");
            return 2;
        }
        return runScenario(o, std::move(config));
    }
    return runDesktop(o, std::move(config));
}
