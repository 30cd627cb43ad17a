#include "runtime/scenario/ScenarioRunner.h"

#include "runtime/scenario/PlatformCommands.h"
#include "runtime/scenario/ScenarioArgs.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace wh {
namespace {
using scenario::fmt;
using scenario::integer;
using scenario::needApp;
using scenario::number;
using scenario::usage;
std::optional<bool> onOff(const std::string& s) {
    if (s == "on" || s == "true") return true;
    if (s == "off" || s == "false") return false;
    return std::nullopt;
}
}  // namespace

ScenarioRunner::ScenarioRunner(AppConfig base) : config_(std::move(base)) {
    addCoreCommands();
    addPlatformCommands(*this);
}
ScenarioRunner::~ScenarioRunner() {
    app_.reset();
    log_.reset();
}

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

std::optional<std::vector<std::string>> ScenarioRunner::tokenize(const std::string& line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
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

void ScenarioRunner::startApp(const std::string& scene) {
    app_.reset();
    log_ = std::make_unique<LogCapture>();
    app_ = std::make_unique<Application>(config_);
    startScene_ = scene;
    app_->start(scene);
}

std::optional<std::string> ScenarioRunner::runLine(const std::string& line) {
    auto words = tokenize(line);
    if (!words) return std::string("a quote is not closed");
    if (words->empty()) return std::nullopt;
    for (auto& [key, handler] : commands_) {
        if (words->size() < key.size()) continue;
        if (!std::equal(key.begin(), key.end(), words->begin())) continue;
        std::vector<std::string> args(words->begin() + std::ptrdiff_t(key.size()), words->end());
        return handler(Call{*this, args});
    }
    return "unknown command '" + words->front() + "'";
}

int ScenarioRunner::runScript(const std::string& text, const std::string& fileName,
                              std::string& out) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string trimmed = line;
        trimmed.erase(0, trimmed.find_first_not_of(" \t\r"));
        trimmed.erase(trimmed.find_last_not_of(" \t\r") + 1);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        auto failure = runLine(trimmed);
        for (auto& o : output_)
            out += o + "\n";
        output_.clear();
        if (failure) {
            out +=
                fileName + ":" + std::to_string(number) + ": " + trimmed + "\n  " + *failure + "\n";
            return 1;
        }
    }
    out += fileName + ": scenario passed\n";
    return 0;
}

void ScenarioRunner::addCoreCommands() {
    addCommand("start", [](Call c) -> std::optional<std::string> {
        if (c.args.size() > 1) return usage("start [SCENE]");
        std::string scene = c.args.empty() ? "" : c.args[0];
        if (!scene.empty()) {
            auto& list = c.runner.config().buildList;
            if (std::none_of(list.begin(), list.end(), [&](auto& e) { return e.name == scene; }))
                return "found no scene '" + scene + "' in the build list";
        }
        c.runner.startApp(scene);
        return std::nullopt;
    });
    addCommand("restart", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        c.runner.startApp("");
        return std::nullopt;
    });
    addCommand("advance", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        auto s = c.args.size() == 1 ? number(c.args[0]) : std::nullopt;
        if (!s || *s < 0) return usage("advance SECONDS");
        c.runner.app()->advance(*s);
        return std::nullopt;
    });
    addCommand("frames", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        auto n = c.args.size() == 1 ? integer(c.args[0]) : std::nullopt;
        if (!n || *n < 0) return usage("frames N");
        c.runner.app()->frames(*n);
        return std::nullopt;
    });
    addCommand("set key", [](Call c) -> std::optional<std::string> {
        auto v = c.args.size() == 2 ? integer(c.args[1]) : std::nullopt;
        if (!v) return usage("set key NAME VALUE");
        if (c.runner.app()) {
            SaveStore::WriteInt(c.args[0], *v);
        } else if (c.runner.config().savePath.empty()) {
            return std::string("set key before start needs a save file (--save PATH)");
        } else {
            SqliteSaveStore store(c.runner.config().savePath);
            store.write(c.args[0], *v);
        }
        return std::nullopt;
    });
    addCommand("set memory", [](Call c) -> std::optional<std::string> {
        auto v = c.args.size() == 1 ? integer(c.args[0]) : std::nullopt;
        if (!v || *v <= 0) return usage("set memory MB");
        c.runner.config().device.memoryMB = *v;
        if (c.runner.app()) c.runner.app()->device().memoryMB = *v;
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
        auto w = c.args.size() == 2 ? integer(c.args[0]) : std::nullopt;
        auto h = c.args.size() == 2 ? integer(c.args[1]) : std::nullopt;
        if (!w || !h || *w <= 0 || *h <= 0) return usage("set screen W H");
        for (DeviceState* d :
             {&c.runner.config().device, c.runner.app() ? &c.runner.app()->device() : nullptr})
            if (d) {
                d->screenWidth = *w;
                d->screenHeight = *h;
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
        if (c.runner.log().contains(c.args[0])) return std::nullopt;
        auto lines = c.runner.log().lines();
        std::string last = lines.empty() ? "nothing" : "last line \"" + lines.back().text + "\"";
        return "found no log line containing it (" + std::to_string(lines.size()) + " lines; " +
               last + ")";
    });
    addCommand("expect timescale", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        auto v = c.args.size() == 1 ? number(c.args[0]) : std::nullopt;
        if (!v) return usage("expect timescale VALUE");
        double found = Time::timeScale();
        if (std::abs(found - *v) > std::max(1e-9, std::abs(*v) * 1e-4))
            return "found time scale " + fmt(found);
        return std::nullopt;
    });
    addCommand("expect active", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        auto v = c.args.size() == 2 ? onOff(c.args[1]) : std::nullopt;
        if (!v) return usage("expect active PATH true|false");
        GameObject* o = FindIncludingInactive(c.args[0]);
        if (!o)
            return *v ? std::optional<std::string>("found no object at " + c.args[0])
                      : std::nullopt;
        if (o->activeInHierarchy() != *v)
            return std::string("found it ") + (o->activeInHierarchy() ? "active" : "inactive");
        return std::nullopt;
    });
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
            std::vector<std::string> lines;
            comp->describe(lines);
            for (auto& l : lines)
                out.push_back("    " + l);
        }
        for (Transform* child : o->transform().children())
            out.push_back("  child " + child->gameObject().name());
        return std::nullopt;
    });
}

}  // namespace wh
