/*
 * Runs scenario scripts against a game it creates, stopping at the first line that fails.
 * runScript cuts the text into lines and hands each command to runLine, which tokenizes it and
 * calls the handler whose leading words match. Handlers work through the runner's app, config, log
 * and output, and report failure by returning text. Frames requested by a script pass through
 * runFrames, which charges them to a budget shared across restarts. Settings made before a start
 * go into the config or the setup store, and startApp closes that store before it builds the game.
 */
#include "runtime/scenario/ScenarioRunner.h"

#include "runtime/scenario/PlatformCommands.h"
#include "runtime/scenario/ScenarioArgs.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <sstream>

namespace wh {
namespace {
using scenario::fmt;
using scenario::integer;
using scenario::integerIn;
using scenario::needApp;
using scenario::numberIn;
using scenario::usage;
namespace limit = scenario::limit;
// Both spellings work wherever this is used, so `set network true` and `expect active PATH on` are
// accepted too.
std::optional<bool> onOff(const std::string& s) {
    if (s == "on" || s == "true") return true;
    if (s == "off" || s == "false") return false;
    return std::nullopt;
}
}  // namespace

ScenarioRunner::ScenarioRunner(AppConfig base)
    : config_(std::move(base)), scriptSecondsLimit_(limit::kScriptSeconds) {
    // Core commands go in first, so a platform command with the same words would replace the core
    // one.
    addCoreCommands();
    addPlatformCommands(*this);
}
ScenarioRunner::~ScenarioRunner() {
    // Left alone, members would be destroyed in reverse order of declaration, log_ before app_.
    // Resetting app_ first keeps the log capture alive while the game shuts down.
    app_.reset();
    setupStore_.reset();
    log_.reset();
}

// Splits words on blanks into the key that runLine compares word by word: "expect key" becomes
// {expect, key}. A key already present keeps its place and only its handler changes. A handler
// must not call this while it runs, because growing or sorting commands_ can move the very
// function being executed.
void ScenarioRunner::addCommand(std::string words, Handler handler) {
    std::vector<std::string> key;
    std::istringstream in(words);
    for (std::string w; in >> w;)
        key.push_back(w);
    for (auto& c : commands_)
        if (c.first == key) {
            c.second = std::move(handler);
            return;
        }
    commands_.emplace_back(std::move(key), std::move(handler));
    // Longest command words first, so "expect key" wins over a shorter prefix.
    std::stable_sort(commands_.begin(), commands_.end(),
                     [](auto& a, auto& b) { return a.first.size() > b.first.size(); });
}

// A quote opens a quoted word only where a word begins, and the closing quote ends that word even
// with no blank after it. So `"a b"c` gives `a b` and `c`, while `x"a b"` gives `x"a` and `b"`.
// There is no escape for a quote inside quotes, and `""` gives an empty word.
std::optional<std::vector<std::string>> ScenarioRunner::tokenize(const std::string& line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        // The cast matters: isspace is undefined for negative values, which bytes of UTF-8 text
        // become where char is signed.
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        if (i >= line.size()) break;
        if (line[i] == '"') {
            auto close = line.find('"', i + 1);
            if (close == std::string::npos) return std::nullopt;
            out.push_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            std::size_t j = i;
            while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j])))
                ++j;
            out.push_back(line.substr(i, j - i));
            i = j;
        }
    }
    return out;
}

// The old game is destroyed before the new one is built, so the two are never alive together. The
// new log capture is made between those steps, so it is in place while the game is constructed and
// its scene loads, and lines from the previous game are gone.
void ScenarioRunner::startApp(const std::string& scene) {
    app_.reset();
    // The game opens the file itself; two open connections would each keep a copy.
    setupStore_.reset();
    ++starts_;
    log_ = std::make_unique<LogCapture>();
    app_ = std::make_unique<Application>(config_);
    startScene_ = scene;
    app_->start(scene);
}

SqliteSaveStore* ScenarioRunner::setupStore() {
    // Once the game runs it owns the file; a second connection would keep its own copy.
    if (app_) return nullptr;
    if (!setupStore_ && !config_.savePath.empty())
        setupStore_ = std::make_unique<SqliteSaveStore>(config_.savePath);
    return setupStore_.get();
}

void ScenarioRunner::setScriptSecondsLimit(double seconds) {
    // Zero is allowed: the half-frame slack in runFrames then still refuses a single frame, while
    // a request for no frames passes.
    assert(std::isfinite(seconds) && seconds >= 0);
    scriptSecondsLimit_ = seconds;
}

// Charges the whole request before running it; a refused request costs nothing and runs nothing.
// With a float delta of 1/60 s, 216000 frames come to about 3600.0002 s, just over a 3600 s limit
// but inside the slack of about 0.008 s. The slack is measured against the running total, so many
// small requests cannot each gain half a frame.
std::optional<std::string> ScenarioRunner::runFrames(int n) {
    assert(app_ && n >= 0);
    const double seconds = double(n) * app_->frameDelta();
    // Half a frame of slack: float frame deltas add up to a hair over whole seconds.
    if (secondsRun_ + seconds > scriptSecondsLimit_ + 0.5 * app_->frameDelta())
        return "this would run the script past " + fmt(scriptSecondsLimit_) +
               " s of frames in all (the limit for one script; " + fmt(secondsRun_) +
               " s run so far)";
    secondsRun_ += seconds;
    app_->frames(n);
    return std::nullopt;
}

std::optional<std::string> ScenarioRunner::runSeconds(double seconds) {
    assert(app_ && std::isfinite(seconds) && seconds >= 0);
    // The same count Application::advance runs; done here so the budget sees it first.
    const double count = std::ceil(seconds / double(app_->frameDelta()) - 1e-6);
    // Must come before the cast below, since converting a double too large for int is undefined.
    // The negated form also catches NaN, which fails every comparison.
    if (!(count <= double(std::numeric_limits<int>::max())))
        return "found " + fmt(seconds) + " s: too many frames of " + fmt(app_->frameDelta()) + " s";
    return runFrames(std::max(0, int(count)));
}

// Takes the first key that matches the start of the line, which is the longest one because
// addCommand keeps commands_ sorted. `expect key coins 5` matches {expect, key} and passes {coins,
// 5}. Quotes are already gone by then, so a quoted command word matches as well.
std::optional<std::string> ScenarioRunner::runLine(const std::string& line) {
    auto words = tokenize(line);
    if (!words) return std::string("a quote is not closed");
    if (words->empty()) return std::nullopt;
    for (auto& [key, handler] : commands_) {
        if (words->size() < key.size()) continue;
        if (!std::equal(key.begin(), key.end(), words->begin())) continue;
        // Call holds only a reference to args, so a handler must not keep it past its return.
        std::vector<std::string> args(words->begin() + std::ptrdiff_t(key.size()), words->end());
        return handler(Call{*this, args});
    }
    return "unknown command '" + words->front() + "'";
}

namespace {
// A line as a report shows it: a NUL or another control byte would cut or garble the
// terminal's text, so each is shown as \xNN.
std::string printable(const std::string& line) {
    std::string out;
    for (char ch : line) {
        const auto u = static_cast<unsigned char>(ch);
        if (u < 0x20 && ch != '\t') {
            static const char* kHex = "0123456789abcdef";
            out += "\\x";
            // The high four bits give the first digit and the low four the second, so byte 0x1b is
            // shown as \x1b. Bytes from 0x80 up are copied unchanged, which keeps UTF-8 text
            // readable.
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += ch;
        }
    }
    return out;
}
}  // namespace

int ScenarioRunner::runScript(const std::string& text, const std::string& fileName,
                              std::string& out) {
    // Only the counters start afresh. A game left running by an earlier call stays, and so do
    // changes made to the config.
    secondsRun_ = 0;
    starts_ = 0;
    if (text.size() > limit::kScriptBytes) {
        out += fileName + ": the script is " + std::to_string(text.size()) +
               " bytes, more than the limit of " + std::to_string(limit::kScriptBytes) +
               " bytes (1 MiB)\n";
        return 1;
    }
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is no command.
    std::size_t from = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    int lineNumber = 0;
    int commands = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        from = end + 1;
        ++lineNumber;
        std::string trimmed = line;
        // On a line of blanks find_first_not_of gives npos, so this erases everything; the next
        // call then gives npos + 1, which is 0, and erases nothing more. Trimming \r lets files
        // with CRLF line ends work.
        trimmed.erase(0, trimmed.find_first_not_of(" \t\r"));
        trimmed.erase(trimmed.find_last_not_of(" \t\r") + 1);
        // Checked before comments are skipped, so a NUL inside a comment also stops the script.
        if (const std::size_t nul = trimmed.find('\0'); nul != std::string::npos) {
            out += fileName + ":" + std::to_string(lineNumber) + ": " + printable(trimmed) +
                   "\n  found a NUL byte at column " + std::to_string(nul + 1) +
                   ": a scenario is text\n";
            return 1;
        }
        if (trimmed.empty() || trimmed[0] == '#') continue;
        ++commands;
        auto failure = runLine(trimmed);
        // Printed before the failure is looked at, so lines a command produced still appear when
        // it fails. Clearing them keeps the next command from printing them again.
        for (auto& o : output_)
            out += o + "\n";
        output_.clear();
        if (failure) {
            out += fileName + ":" + std::to_string(lineNumber) + ": " + printable(trimmed) +
                   "\n  " + printable(*failure) + "\n";
            return 1;
        }
    }
    if (commands == 0) {
        // lineNumber is still 0 when the text is empty or holds nothing but the byte-order mark.
        out += fileName + ": found no command (" +
               (lineNumber == 0 ? std::string("the file is empty")
                                : std::to_string(lineNumber) + " lines of blanks and comments") +
               "): a scenario needs at least one\n";
        return 1;
    }
    out += fileName + ": scenario passed\n";
    return 0;
}

void ScenarioRunner::addCoreCommands() {
    // The scene name and the start limit are checked before startApp, so a refused start leaves
    // the current game running. On a running game this replaces it.
    addCommand("start", [](Call c) -> std::optional<std::string> {
        if (c.args.size() > 1) return usage("start [SCENE]");
        std::string scene = c.args.empty() ? "" : c.args[0];
        if (!scene.empty()) {
            auto& list = c.runner.config().buildList;
            if (std::none_of(list.begin(), list.end(), [&](auto& e) { return e.name == scene; }))
                return "found no scene '" + scene + "' in the build list";
        }
        if (c.runner.starts() >= limit::kStarts)
            return "found " + std::to_string(limit::kStarts) +
                   " starts already (the limit for one script)";
        c.runner.startApp(scene);
        return std::nullopt;
    });
    addCommand("restart", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        if (!c.args.empty()) return usage("restart");
        if (c.runner.starts() >= limit::kStarts)
            return "found " + std::to_string(limit::kStarts) +
                   " starts already (the limit for one script)";
        // The empty name loads build index 0, even when the game was started with a named scene.
        c.runner.startApp("");
        return std::nullopt;
    });
    addCommand("advance", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        if (c.args.size() != 1) return usage("advance SECONDS");
        double s = 0;
        // The range 0 to 3600 also meets what runSeconds asserts: finite and not negative.
        if (auto e = numberIn(c.args[0], 0, limit::kAdvanceSeconds, "SECONDS", s)) return e;
        return c.runner.runSeconds(s);
    });
    addCommand("frames", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        if (c.args.size() != 1) return usage("frames N");
        int n = 0;
        if (auto e = integerIn(c.args[0], 0, limit::kFrames, "N", n)) return e;
        return c.runner.runFrames(n);
    });
    // Works on either side of a start: through SaveStore while the game runs, and before that
    // straight into the save file through the setup store.
    addCommand("set key", [](Call c) -> std::optional<std::string> {
        auto v = c.args.size() == 2 ? integer(c.args[1]) : std::nullopt;
        if (!v) return usage("set key NAME VALUE");
        if (c.runner.app()) {
            SaveStore::WriteInt(c.args[0], *v);
        } else if (SqliteSaveStore* store = c.runner.setupStore()) {
            store->write(c.args[0], *v);
        } else {
            return std::string("set key before start needs a save file (--save PATH)");
        }
        return std::nullopt;
    });
    addCommand("set memory", [](Call c) -> std::optional<std::string> {
        if (c.args.size() != 1) return usage("set memory MB");
        int v = 0;
        if (auto e = integerIn(c.args[0], 1, limit::kMemoryMB, "MB", v)) return e;
        // The config carries the value into later starts; the running game's device state is a
        // separate object and is set as well so the change applies now.
        c.runner.config().device.memoryMB = v;
        if (c.runner.app()) c.runner.app()->device().memoryMB = v;
        return std::nullopt;
    });
    addCommand("set network", [](Call c) -> std::optional<std::string> {
        auto v = c.args.size() == 1 ? onOff(c.args[0]) : std::nullopt;
        if (!v) return usage("set network on|off");
        c.runner.config().device.networkReachable = *v;
        if (c.runner.app()) c.runner.app()->device().networkReachable = *v;
        return std::nullopt;
    });
    addCommand("set screen", [](Call c) -> std::optional<std::string> {
        if (c.args.size() != 2) return usage("set screen W H");
        int w = 0, h = 0;
        if (auto e = integerIn(c.args[0], 1, limit::kScreenPixels, "W", w)) return e;
        if (auto e = integerIn(c.args[1], 1, limit::kScreenPixels, "H", h)) return e;
        // Both sides have been read by now, so a bad H does not leave a new width with the old
        // height. The second pointer is null before the first start and is skipped.
        for (DeviceState* d :
             {&c.runner.config().device, c.runner.app() ? &c.runner.app()->device() : nullptr})
            if (d) {
                d->screenWidth = w;
                d->screenHeight = h;
            }
        return std::nullopt;
    });
    addCommand("expect scene", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        if (c.args.size() != 1) return usage("expect scene NAME");
        std::string active = Scenes::Active().name;
        if (active != c.args[0]) return "found scene '" + active + "'";
        return std::nullopt;
    });
    addCommand("expect key", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        auto v = c.args.size() == 2 ? integer(c.args[1]) : std::nullopt;
        if (!v) return usage("expect key NAME VALUE");
        int found = SaveStore::ReadInt(c.args[0]);
        if (found != *v) return "found " + c.args[0] + " = " + std::to_string(found);
        return std::nullopt;
    });
    addCommand("expect log", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        if (c.args.size() != 1) return usage("expect log \"TEXT\"");
        // log() dereferences log_, which is null until the first start, so the needApp check above
        // has to stay.
        if (c.runner.log().contains(c.args[0])) return std::nullopt;
        auto lines = c.runner.log().lines();
        std::string last = lines.empty() ? "nothing" : "last line \"" + lines.back().text + "\"";
        return "found no log line containing it (" + std::to_string(lines.size()) + " lines; " +
               last + ")";
    });
    addCommand("expect timescale", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        if (c.args.size() != 1) return usage("expect timescale VALUE");
        double v = 0;
        if (auto e = numberIn(c.args[0], 0, limit::kTimeScale, "VALUE", v)) return e;
        double found = Time::timeScale();
        // The tolerance is relative, with a tiny floor for zero: expecting 0.5 allows 0.00005
        // either way, and expecting 0 allows 1e-9. A NaN time scale fails because the test is
        // negated.
        if (!(std::abs(found - v) <= std::max(1e-9, v * 1e-4)))
            return "found time scale " + fmt(found);
        return std::nullopt;
    });
    addCommand("expect active", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        auto v = c.args.size() == 2 ? onOff(c.args[1]) : std::nullopt;
        if (!v) return usage("expect active PATH true|false");
        GameObject* o = FindIncludingInactive(c.args[0]);
        // A missing object counts as not active, so expecting false passes for a path that finds
        // nothing.
        if (!o)
            return *v ? std::optional<std::string>("found no object at " + c.args[0])
                      : std::nullopt;
        if (o->activeInHierarchy() != *v)
            return std::string("found it ") + (o->activeInHierarchy() ? "active" : "inactive");
        return std::nullopt;
    });
    // Collects its lines in the runner's output, which runScript prints once the handler returns.
    // The lookup includes inactive objects, so a hidden one can be dumped too.
    addCommand("dump", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        if (c.args.size() != 1) return usage("dump PATH");
        GameObject* o = FindIncludingInactive(c.args[0]);
        if (!o) return "found no object at " + c.args[0];
        auto& out = c.runner.output();
        Vec3 p = o->transform().position();
        out.push_back(o->path() + (o->activeInHierarchy() ? " (active)" : " (inactive)") +
                      " tag=" + o->tag() + " layer=" + std::to_string(o->layer()) + " position=(" +
                      fmt(p.x) + ", " + fmt(p.y) + ", " + fmt(p.z) + ")");
        for (Component* comp : o->components()) {
            out.push_back(std::string("  ") + comp->typeName() +
                          (comp->enabled() ? "" : " (disabled)"));
            // A fresh list for each component, so one component's description is not repeated
            // under the next.
            std::vector<std::string> lines;
            comp->describe(lines);
            for (auto& l : lines)
                out.push_back("    " + l);
        }
        // Lists direct children by name only; dumping a child takes its own command.
        for (Transform* child : o->transform().children())
            out.push_back("  child " + child->gameObject().name());
        return std::nullopt;
    });
}

}  // namespace wh
