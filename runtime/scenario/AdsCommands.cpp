// Scenario commands for the simulated ad network: how it answers and what the user does
// with a shown ad, and what is on screen. "set ads" lines before the first start shape
// every network the run makes; after it they also change the running one.
#include <string>

#include "runtime/ads/AdNetwork.h"
#include "runtime/scenario/PlatformCommands.h"
#include "runtime/scenario/ScenarioArgs.h"
#include "runtime/scenario/ScenarioRunner.h"

namespace wh {
namespace {
using scenario::fmt;
using scenario::needApp;
using scenario::number;
using scenario::usage;

// Shown both for a wrong argument count and for an unknown setting name. The ranges themselves are
// enforced by the AdNetworkSettings setters and worded again in apply(), so a changed range needs
// both texts updated.
constexpr const char* kSetUsage =
    "set ads fill 0..1 | set ads delay SECONDS | set ads video SECONDS | "
    "set ads choice watch|close|player | set ads answer normal|empty|silent";

// Matches whole lower-case words only, so "Banner" gives nullopt, which both expect commands turn
// into their usage text.
std::optional<AdKind> kindOf(const std::string& word) {
    if (word == "banner") return AdKind::Banner;
    if (word == "rectangle") return AdKind::Rectangle;
    if (word == "interstitial") return AdKind::Interstitial;
    if (word == "rewarded") return AdKind::Rewarded;
    if (word == "appopen") return AdKind::AppOpen;
    return std::nullopt;
}

// Used by "expect ad-count" only; "expect ad" spells the same words out in its own usage string. A
// new kind therefore has to be added here, there and in kindOf().
constexpr const char* kKinds = "banner|rectangle|interstitial|rewarded|appopen";

// Applies one setting to s; the failure text, or nothing.
std::optional<std::string> apply(AdNetworkSettings& s, const std::string& what,
                                 const std::string& value) {
    // The numeric settings share one pattern: the setter runs only when number() parsed the text,
    // and its false result means out of range. Both cases give the same message, so "abc" and "2"
    // each report that fill must be from 0 to 1.
    if (what == "fill") {
        auto v = number(value);
        if (!v || !s.setFill(*v))
            return "ads fill must be a number from 0 to 1, not '" + value + "'";
        return std::nullopt;
    }
    if (what == "delay") {
        auto v = number(value);
        if (!v || !s.setLoadDelay(*v))
            return "ads delay must be seconds from 0 to 60, not '" + value + "'";
        return std::nullopt;
    }
    if (what == "video") {
        auto v = number(value);
        if (!v || !s.setVideoSeconds(*v))
            return "ads video must be seconds from 1 to 120, not '" + value + "'";
        return std::nullopt;
    }
    // The word settings assign the field directly, so the comparison here is the only check; an
    // unknown word returns its message with s unchanged.
    if (what == "choice") {
        if (value == "watch")
            s.choice = AdChoice::Watch;
        else if (value == "close")
            s.choice = AdChoice::Close;
        else if (value == "player")
            s.choice = AdChoice::Player;
        else
            return "ads choice must be watch, close or player, not '" + value + "'";
        return std::nullopt;
    }
    if (what == "answer") {
        if (value == "normal")
            s.answer = AdAnswer::Normal;
        else if (value == "empty")
            s.answer = AdAnswer::Empty;
        else if (value == "silent")
            s.answer = AdAnswer::Silent;
        else
            return "ads answer must be normal, empty or silent, not '" + value + "'";
        return std::nullopt;
    }
    // Reached only when the setting name matched none of the blocks above, since each of them
    // returns.
    return usage(kSetUsage);
}

}  // namespace

// Each handler returns nullopt for success or the text of the failure. The two expect commands
// need a running app, while "set ads" does not, because it must also work before the first start.
void addAdsCommands(ScenarioRunner& runner) {
    runner.addCommand("set ads", [](ScenarioRunner::Call c) -> std::optional<std::string> {
        if (c.args.size() != 2) return usage(kSetUsage);
        // The defaults are changed first and double as validation: "set ads fill 2" is refused
        // here, so the running network is never reached with a refused value.
        if (auto failed = apply(AdNetwork::defaults(), c.args[0], c.args[1])) return failed;
        // Without an app only the defaults change. With one, the same setting goes to the live
        // network too, since that holds its own settings object.
        if (c.runner.app()) return apply(AdNetwork::get().settings, c.args[0], c.args[1]);
        return std::nullopt;
    });
    runner.addCommand("expect ad", [](ScenarioRunner::Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        const char* u = "expect ad banner|rectangle|interstitial|rewarded|appopen shown|hidden";
        if (c.args.size() != 2) return usage(u);
        auto kind = kindOf(c.args[0]);
        if (!kind || (c.args[1] != "shown" && c.args[1] != "hidden")) return usage(u);
        AdNetwork& net = AdNetwork::get();
        // Banners and rectangles are asked about by kind, whereas the other kinds compare against
        // the one full-screen ad on display. With none on display the optional is empty and
        // compares unequal to the kind, which reads as hidden.
        const bool shown = (*kind == AdKind::Banner || *kind == AdKind::Rectangle)
                               ? net.bannerVisible(*kind)
                               : net.fullScreenShowing() == kind;
        if (shown == (c.args[1] == "shown")) return std::nullopt;
        std::string found = shown ? "it is shown" : "it is hidden";
        // Helps when the wrong ad came up: expecting rewarded to be shown during an interstitial
        // gives "found it is hidden (another full-screen ad is)".
        if (auto on = net.fullScreenShowing(); on && on != kind)
            found += " (another full-screen ad is)";
        return "found " + found;
    });
    runner.addCommand("expect ad-count", [](ScenarioRunner::Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        const std::string u = std::string("expect ad-count ") + kKinds + " N";
        if (c.args.size() != 2) return usage(u.c_str());
        auto kind = kindOf(c.args[0]);
        auto n = scenario::integer(c.args[1]);
        if (!kind || !n) return usage(u.c_str());
        const int shown = AdNetwork::get().shownCount(*kind);
        // The count must match exactly, not merely be reached: with N given as 1, two shown ads
        // fail with "found 2 shown".
        if (shown == *n) return std::nullopt;
        return "found " + fmt(shown) + " shown";
    });
}

}  // namespace wh
