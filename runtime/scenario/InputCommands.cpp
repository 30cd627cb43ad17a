// Scenario commands that feed input as the desktop or a touch screen would. Every
// feed lands before the next frame, which reads it (edges for that frame only).
#include <sstream>

#include "runtime/input/InputService.h"
#include "runtime/scenario/PlatformCommands.h"
#include "runtime/scenario/ScenarioArgs.h"
#include "runtime/scenario/ScenarioRunner.h"

namespace wh {
namespace {
using scenario::integerIn;
using scenario::needApp;
using scenario::numberIn;
using scenario::usage;
namespace limit = scenario::limit;
// Matches the exact lower-case words. Anything else gives nullopt, which the handlers turn into
// their usage text.
std::optional<bool> downUp(const std::string& s) {
    if (s == "down") return true;
    if (s == "up") return false;
    return std::nullopt;
}
}  // namespace

// Each handler checks for a running game, then its words, then its values, and acts only after
// that, so a refused line changes nothing in the game.
void addInputCommands(ScenarioRunner& runner) {
    using Call = ScenarioRunner::Call;
    runner.addCommand("axis", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        if (c.args.size() != 2) return usage("axis NAME VALUE|release");
        // Tested before numberIn, which would refuse the word because it is not a number.
        if (c.args[1] == "release") {
            InputService::get().releaseAxis(c.args[0]);
            return std::nullopt;
        }
        double v = 0;
        if (auto e = numberIn(c.args[1], -limit::kAxis, limit::kAxis, "VALUE", v)) return e;
        InputService::get().setAxis(c.args[0], float(v));
        return std::nullopt;
    });
    runner.addCommand("button", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        // The size test comes first so that args[1] is read only when it exists; a wrong count and
        // a wrong word end in the same usage text.
        auto d = c.args.size() == 2 ? downUp(c.args[1]) : std::nullopt;
        if (!d) return usage("button NAME down|up");
        InputService::get().feedButton(c.args[0], *d);
        return std::nullopt;
    });
    runner.addCommand("key", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        auto d = c.args.size() == 2 ? downUp(c.args[1]) : std::nullopt;
        if (!d) return usage("key CODE down|up");
        int code = 0;
        if (auto e = integerIn(c.args[0], 0, limit::kKeyCode, "CODE", code)) return e;
        InputService::get().feedKey(code, *d);
        return std::nullopt;
    });
    runner.addCommand("touches", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        if (c.args.size() != 1) return usage("touches N");
        int n = 0;
        if (auto e = integerIn(c.args[0], 0, limit::kTouches, "N", n)) return e;
        InputService::get().setTouchCount(n);
        return std::nullopt;
    });
    runner.addCommand("pointer", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        std::optional<bool> d;
        // d stays empty both when the third word is absent and when it is wrong, so the next test
        // also looks at the count: `10 20` only moves, `10 20 left` is refused.
        if (c.args.size() == 3) d = downUp(c.args[2]);
        if (c.args.size() < 2 || c.args.size() > 3 || (c.args.size() == 3 && !d))
            return usage("pointer X Y [down|up]");
        double x = 0, y = 0;
        const double far = limit::kPointerPixels;
        if (auto e = numberIn(c.args[0], -far, far, "X", x)) return e;
        if (auto e = numberIn(c.args[1], -far, far, "Y", y)) return e;
        InputService& input = InputService::get();
        // The position goes in before the button, so a press is fed with the pointer already at
        // its new place.
        input.feedPointerPosition({float(x), float(y)});
        if (d) input.feedMouseButton(0, *d);
        return std::nullopt;
    });
    runner.addCommand("teleport", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        if (c.args.size() != 4) return usage("teleport PATH X Y Z");
        double p[3] = {};
        const char* names[3] = {"X", "Y", "Z"};
        const double far = limit::kTeleportMetres;
        // args[0] is PATH, so coordinate i sits at args[i + 1]. All three are read before the
        // object is looked up, so a bad Z cannot leave it half moved.
        for (std::size_t i = 0; i < 3; ++i)
            if (auto e = numberIn(c.args[i + 1], -far, far, names[i], p[i])) return e;
        GameObject* o = FindIncludingInactive(c.args[0]);
        if (!o) return "found no object at " + c.args[0];
        o->transform().setPosition({float(p[0]), float(p[1]), float(p[2])});
        return std::nullopt;
    });
}

}  // namespace wh
