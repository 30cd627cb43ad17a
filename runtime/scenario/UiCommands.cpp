// Scenario commands that operate the UI as a player would: clicks go through the
// same raycast and handler search as a real pointer, so a covered or locked button
// does not fire.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "platform/ui.h"
#include "runtime/scenario/PlatformCommands.h"
#include "runtime/scenario/ScenarioArgs.h"
#include "runtime/scenario/ScenarioRunner.h"
#include "runtime/ui/UiService.h"

namespace wh {
namespace {
using scenario::fmt;
using scenario::needApp;
using scenario::numberIn;
using scenario::usage;
// The scripted pointer: never the mouse, so a held mouse press is left alone.
constexpr int kScriptPointer = -2;

// Folds one byte at a time. The lambda takes unsigned char because std::tolower is undefined for
// negative values, which bytes above 127 become where char is signed.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Presses and releases the scripted pointer at the button's centre, after checking
// that the click would reach it.
std::optional<std::string> clickButton(Button& button, const std::string& what) {
    UiService& ui = UiService::get();
    // Comes before screenRect and raycast, so the centre and the hit test are taken from the same
    // layout state.
    ui.syncLayout();
    auto* rt = button.gameObject().getComponent<RectTransform>();
    if (!rt) return what + " has no RectTransform";
    Vec2 centre = rt->screenRect().center();
    Graphic* hit = ui.raycast(centre);
    Component* receiver =
        UiService::findHandler<PointerClickHandler>(hit ? &hit->gameObject() : nullptr);
    // The hit graphic need not be the button's own: a label inside it passes as long as the
    // handler search from there ends at this button. With no hit at all the receiver cannot be the
    // button, so the click is refused and the message says nothing was hit.
    if (receiver != &button) {
        std::string by =
            hit ? hit->gameObject().path() : std::string("nothing (no raycast target)");
        return what + " at (" + fmt(centre.x) + ", " + fmt(centre.y) +
               ") does not get the pointer: it hits " + by;
    }
    // Down and up share one point and one pointer id, so the press has ended by the time the
    // command returns. Returning nullopt means success; a string is the failure text.
    ui.pointerDown(kScriptPointer, centre);
    ui.pointerUp(kScriptPointer, centre);
    return std::nullopt;
}

// Gives the label and the path, since several buttons may share a label and only the path tells
// them apart.
std::string describeButton(const Button& b) {
    std::ostringstream o;
    o << '"' << b.label() << "\" (" << b.gameObject().path() << ')';
    return o.str();
}
}  // namespace

void addUiCommands(ScenarioRunner& runner) {
    // Sorts all found buttons into three lists in one pass, then clicks only if exactly one usable
    // button has the label. Labels compare without regard to case, while the messages quote the
    // argument as typed.
    runner.addCommand("click", [](ScenarioRunner::Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        if (c.args.size() != 1) return usage("click \"LABEL\"");
        std::string want = lower(c.args[0]);
        std::vector<Button*> usable, matches, lockedMatches;
        for (Button* b : FindObjectsOfType<Button>()) {
            bool ok = b->isActiveAndEnabled() && b->isInteractable();
            bool same = lower(b->label()) == want;
            if (ok) usable.push_back(b);
            if (ok && same) matches.push_back(b);
            // Kept only to explain a failure: a button with the right label that shows in the
            // hierarchy but is locked or disabled. Buttons on inactive objects stay out of the
            // report.
            if (!ok && same && b->gameObject().activeInHierarchy()) lockedMatches.push_back(b);
        }
        // With two or more matches the choice would depend on the order of the search, so that
        // case fails and lists the paths instead.
        if (matches.size() == 1) return clickButton(*matches[0], describeButton(*matches[0]));
        std::ostringstream out;
        if (matches.empty()) {
            out << "found no active interactable button labelled \"" << c.args[0] << '"';
            for (Button* b : lockedMatches)
                out << "; " << describeButton(*b) << " is not interactable";
            // Lists the usable buttons whatever their label, so a mistyped label can be corrected
            // from the message alone.
            out << "; candidates:";
            if (usable.empty()) out << " none";
            for (Button* b : usable)
                out << ' ' << describeButton(*b);
        } else {
            out << "found " << matches.size() << " active interactable buttons labelled \""
                << c.args[0] << "\":";
            for (Button* b : matches)
                out << ' ' << describeButton(*b);
        }
        return out.str();
    });
    runner.addCommand("click-path", [](ScenarioRunner::Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        if (c.args.size() != 1) return usage("click-path PATH");
        // Inactive objects are searched too, so that a wrong path and a hidden object give
        // different messages.
        GameObject* o = FindIncludingInactive(c.args[0]);
        if (!o) return "found no object at " + c.args[0];
        if (!o->activeInHierarchy()) return "found " + c.args[0] + " inactive";
        Button* b = o->getComponent<Button>();
        if (!b) return "found no Button on " + c.args[0];
        // This also catches a Button component that is itself disabled, because isInteractable
        // includes isActiveAndEnabled.
        if (!b->isInteractable()) return "found " + describeButton(*b) + " not interactable";
        return clickButton(*b, describeButton(*b));
    });
    runner.addCommand("expect text", [](ScenarioRunner::Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        if (c.args.size() != 2) return usage("expect text PATH \"TEXT\"");
        GameObject* o = FindIncludingInactive(c.args[0]);
        if (!o) return "found no object at " + c.args[0];
        Text* t = o->getComponent<Text>();
        if (!t) return "found no Text on " + c.args[0];
        // Compares the whole text exactly, case included, unlike click. It reads text() and not
        // visibleText(), so letters held back by visibleCharacters count as present.
        if (t->text() != c.args[1]) return "found \"" + t->text() + "\"";
        return std::nullopt;
    });
    runner.addCommand("expect fill", [](ScenarioRunner::Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        if (c.args.size() != 2) return usage("expect fill PATH VALUE");
        double want = 0;
        // Fills, slider and scroll bar positions all read 0..1.
        if (auto e = numberIn(c.args[1], 0, 1, "VALUE", want)) return e;
        GameObject* o = FindIncludingInactive(c.args[0]);
        if (!o) return "found no object at " + c.args[0];
        double found;
        // The first component found in this order decides: an object with both an Image and a
        // Slider is judged by the Image's fill amount.
        if (Image* img = o->getComponent<Image>())
            found = img->fillAmount();
        else if (Slider* s = o->getComponent<Slider>())
            found = s->normalizedValue();
        else if (Scrollbar* sb = o->getComponent<Scrollbar>())
            found = sb->value();
        else
            return "found no Image, Slider or Scrollbar on " + c.args[0];
        // Allows 0.01 either way: for a wanted 0.5, 0.505 passes and 0.52 fails. The negated test
        // also makes a NaN fail, as any comparison with it is false.
        if (!(std::abs(found - want) <= 0.01)) return "found fill " + fmt(found);
        return std::nullopt;
    });
}

}  // namespace wh
