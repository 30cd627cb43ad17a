// Scenario commands that feed input as the desktop or a touch screen would. Every
// feed lands before the next frame, which reads it (edges for that frame only).
#include <sstream>

#include "runtime/input/InputService.h"
#include "runtime/scenario/PlatformCommands.h"
#include "runtime/scenario/ScenarioArgs.h"
#include "runtime/scenario/ScenarioRunner.h"

namespace wh {
namespace {
using scenario::integer;
using scenario::needApp;
using scenario::number;
using scenario::usage;
std::optional<bool> downUp(const std::string& s) {
    if (s == "down") return true;
    if (s == "up") return false;
    return std::nullopt;
}
}  // namespace

void addInputCommands(ScenarioRunner& runner) {
    using Call = ScenarioRunner::Call;
    runner.addCommand("axis", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        if (c.args.size() != 2) return usage("axis NAME VALUE|release");
        if (c.args[1] == "release") {
            InputService::get().releaseAxis(c.args[0]);
            return std::nullopt;
        }
        auto v = number(c.args[1]);
        if (!v) return usage("axis NAME VALUE|release");
        InputService::get().setAxis(c.args[0], float(*v));
        return std::nullopt;
    });
    runner.addCommand("button", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        auto d = c.args.size() == 2 ? downUp(c.args[1]) : std::nullopt;
        if (!d) return usage("button NAME down|up");
        InputService::get().feedButton(c.args[0], *d);
        return std::nullopt;
    });
    runner.addCommand("key", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        auto code = c.args.size() == 2 ? integer(c.args[0]) : std::nullopt;
        auto d = c.args.size() == 2 ? downUp(c.args[1]) : std::nullopt;
        if (!code || !d || *code < 0) return usage("key CODE down|up");
        InputService::get().feedKey(*code, *d);
        return std::nullopt;
    });
    runner.addCommand("touches", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        auto n = c.args.size() == 1 ? integer(c.args[0]) : std::nullopt;
        if (!n || *n < 0) return usage("touches N");
        InputService::get().setTouchCount(*n);
        return std::nullopt;
    });
    runner.addCommand("pointer", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        auto x = c.args.size() >= 2 ? number(c.args[0]) : std::nullopt;
        auto y = c.args.size() >= 2 ? number(c.args[1]) : std::nullopt;
        std::optional<bool> d;
        if (c.args.size() == 3) d = downUp(c.args[2]);
        if (!x || !y || c.args.size() > 3 || (c.args.size() == 3 && !d))
            return usage("pointer X Y [down|up]");
        InputService& input = InputService::get();
        input.feedPointerPosition({float(*x), float(*y)});
        if (d) input.feedMouseButton(0, *d);
        return std::nullopt;
    });
    runner.addCommand("teleport", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        if (c.args.size() != 4) return usage("teleport PATH X Y Z");
        auto x = number(c.args[1]), y = number(c.args[2]), z = number(c.args[3]);
        if (!x || !y || !z) return usage("teleport PATH X Y Z");
        GameObject* o = FindIncludingInactive(c.args[0]);
        if (!o) return "found no object at " + c.args[0];
        o->transform().setPosition({float(*x), float(*y), float(*z)});
        return std::nullopt;
    });
}

}  // namespace wh
