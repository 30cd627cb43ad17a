// wildhaul: the game. Headless runs play a scenario script and exit; the desktop
// front end opens a window.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "content/BuildList.h"
#include "runtime/backend/desktop/DesktopBackend.h"
#include "runtime/core/Seed.h"
#include "runtime/scenario/ScenarioRunner.h"

namespace {

#if defined(WH_HAS_DESKTOP) && WH_HAS_DESKTOP
constexpr bool kHasDesktop = true;
#else
constexpr bool kHasDesktop = false;
#endif

const char* kHelp =
    "Usage: wildhaul [options]\n"
    "  --headless            run without a window (needs --scenario)\n"
    "  --scenario FILE       play a scenario script and exit (non-zero on the first failure)\n"
    "  --save PATH           save file (default: $XDG_DATA_HOME/wildhaul/save.db)\n"
    "  --fresh-save          start as a fresh install: deletes the file given with --save first\n"
    "  --windowed WxH        window size in pixels (default 1280x720)\n"
    "  --fullscreen          full screen at the desktop's resolution\n"
    "  --screenshot FILE     write a PNG of the window after --after seconds, then quit\n"
    "  --after SECONDS       real seconds before the screenshot (default 3)\n"
    "  --quit-after SECONDS  quit after that many real seconds\n"
    "  --frame-stats         print frame count, fps and frame-time median/p95 at exit\n"
    "  --seed N              random seed, 0..18446744073709551615 (default: from the clock\n"
    "                        in play, fixed for scenarios); play prints the seed it used\n"
    "  (with a window, --scenario plays its script first, then the window takes over)\n"
    "  --has-desktop         exit 0 when this build has the desktop front end, 1 when not\n"
    "  --help                show this help\n";

struct Options {
    bool headless = false;
    // Any of these asks for the window even when a scenario is given.
    bool windowAsked = false;
    bool frameStats = false;
    wh::DesktopOptions desktop;
    bool freshSave = false;
    std::string scenario;
    std::string save;
    std::optional<std::uint64_t> seed;
};

bool parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fresh-save") {
            o.freshSave = true;
        } else if (a == "--scenario") {
            if (!value(o.scenario)) return false;
        } else if (a == "--save") {
            if (!value(o.save)) return false;
        } else if (a == "--windowed") {
            std::string size;
            if (!value(size)) return false;
            int w = 0, h = 0;
            char x = 0;
            std::istringstream in(size);
            if (!(in >> w >> x >> h) || (x != 'x' && x != 'X') || w < 64 || h < 64) {
                error = "--windowed needs WIDTHxHEIGHT, for example 1280x720";
                return false;
            }
            o.desktop.width = w;
            o.desktop.height = h;
            o.windowAsked = true;
        } else if (a == "--fullscreen") {
            o.desktop.fullscreen = true;
            o.windowAsked = true;
        } else if (a == "--screenshot") {
            if (!value(o.desktop.screenshotPath)) return false;
            o.windowAsked = true;
        } else if (a == "--after" || a == "--quit-after") {
            std::string text;
            if (!value(text)) return false;
            char* end = nullptr;
            double seconds = std::strtod(text.c_str(), &end);
            if (end == text.c_str() || *end != 0 || seconds < 0) {
                error = a + " needs a number of seconds";
                return false;
            }
            (a == "--after" ? o.desktop.screenshotAfter : o.desktop.quitAfter) = seconds;
            o.windowAsked = true;
        } else if (a == "--frame-stats") {
            o.frameStats = true;
        } else if (a == "--seed") {
            std::string text;
            if (!value(text)) return false;
            o.seed = wh::ParseSeed(text);
            if (!o.seed) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, not " + text;
                return false;
            }
        } else {
            error = "unknown option " + a + " (see --help)";
            return false;
        }
    }
    return true;
}

bool readScenario(const Options& o, std::string& text) {
    std::ifstream in(o.scenario);
    if (!in) {
        std::fprintf(stderr, "wildhaul: cannot read scenario %s\n", o.scenario.c_str());
        return false;
    }
    std::stringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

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
void printStats(const wh::FrameStats& s) {
    std::printf("frames %d in %.2f s, %.1f fps; frame time median %.2f ms, p95 %.2f ms\n", s.frames,
                s.seconds, s.fps(), s.medianMs, s.p95Ms);
}

// The window plays the game; with a scenario its script runs first (fixed frames,
// not drawn) and the window then takes over the same Application.
int runDesktop(const Options& o, wh::AppConfig config) {
    wh::DesktopBackend backend(o.desktop);
    std::string error;
    if (!backend.open(error)) {
        std::fprintf(stderr, "wildhaul: %s\n", error.c_str());
        return 2;
    }
    backend.configure(config.device);
    int rc = 0;
    if (!o.scenario.empty()) {
        std::string text;
        if (!readScenario(o, text)) return 2;
        wh::ScenarioRunner runner(std::move(config));
        std::string out;
        rc = runner.runScript(text, o.scenario, out);
        std::fputs(out.c_str(), rc == 0 ? stdout : stderr);
        if (rc != 0) return rc;
        if (!runner.app()) runner.startApp({});
        rc = backend.run(*runner.app());
    } else {
        wh::Application app(std::move(config));
        app.start();
        rc = backend.run(app);
    }
    if (o.frameStats) printStats(backend.stats());
    if (!o.desktop.screenshotPath.empty())
        std::printf("screenshot %s: %dx%d, %d colours\n", o.desktop.screenshotPath.c_str(),
                    backend.width(), backend.height(), backend.screenshotColours());
    return rc;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--has-desktop") == 0) return kHasDesktop ? 0 : 1;
    }
    Options o;
    std::string error;
    if (!parse(argc, argv, o, error)) {
        std::fprintf(stderr, "wildhaul: %s\n", error.c_str());
        return 2;
    }
    wh::AppConfig config;
    config.buildList = wh::content::buildList();
    config.savePath = o.save.empty() ? wh::SqliteSaveStore::defaultPath() : o.save;
    if (o.freshSave && o.save.empty()) {
        // Never wipe the player's own save by accident.
        std::fprintf(stderr, "wildhaul: --fresh-save needs --save PATH\n");
        return 2;
    }
    if (o.freshSave) {
        namespace fs = std::filesystem;
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(config.savePath + suffix, ec);
    }
    const bool scenarioOnly = o.headless || (!o.scenario.empty() && !o.windowAsked);
    // Scenarios replay exactly on AppConfig's fixed seed; play differs on every launch
    // unless --seed asks to replay one.
    if (o.seed) {
        config.randomSeed = *o.seed;
    } else if (o.scenario.empty()) {
        config.randomSeed = wh::ClockSeed();
    }
    if (o.scenario.empty() || o.seed)
        std::printf("seed %llu\n", static_cast<unsigned long long>(config.randomSeed));
    if (scenarioOnly) {
        if (o.scenario.empty()) {
            std::fprintf(stderr, "wildhaul: --headless needs --scenario FILE\n");
            return 2;
        }
        return runScenario(o, std::move(config));
    }
    return runDesktop(o, std::move(config));
}
