// wildhaul: the game. Headless runs play a scenario script and exit; the desktop
// front end opens a window.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "content/BuildList.h"
#include "runtime/scenario/ScenarioRunner.h"

namespace {

const char* kHelp =
    "Usage: wildhaul [options]\n"
    "  --headless            run without a window (needs --scenario)\n"
    "  --scenario FILE       play a scenario script and exit (non-zero on the first failure)\n"
    "  --save PATH           save file (default: $XDG_DATA_HOME/wildhaul/save.db)\n"
    "  --fresh-save          start as a fresh install: deletes the file given with --save first\n"
    "  --has-desktop         exit 0 when this build has the desktop front end\n"
    "  --help                show this help\n";

struct Options {
    bool headless = false;
    bool freshSave = false;
    std::string scenario;
    std::string save;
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
        } else {
            error = "unknown option " + a + " (see --help)";
            return false;
        }
    }
    return true;
}

int runScenario(const Options& o, wh::AppConfig config) {
    std::ifstream in(o.scenario);
    if (!in) {
        std::fprintf(stderr, "wildhaul: cannot read scenario %s\n", o.scenario.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    wh::ScenarioRunner runner(std::move(config));
    std::string out;
    int rc = runner.runScript(text.str(), o.scenario, out);
    std::fputs(out.c_str(), rc == 0 ? stdout : stderr);
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--has-desktop") == 0) return 1;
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
    if (!o.scenario.empty()) return runScenario(o, std::move(config));
    std::fprintf(
        stderr,
        "wildhaul: this build has no desktop front end yet; use --headless --scenario FILE\n");
    return 2;
}
