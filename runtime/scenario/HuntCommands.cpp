// Scenario commands for hunting as a player would: turn the rifle onto an animal (or one
// of its hit zones) through the body's own look, fire, zoom and reload through the gun
// handler, and check where the rifle points.
#include <algorithm>
#include <cctype>
#include <string>

#include "platform/engine.h"
#include "platform/rifle_kit.h"
#include "runtime/scenario/PlatformCommands.h"
#include "runtime/scenario/ScenarioArgs.h"
#include "runtime/scenario/ScenarioRunner.h"

namespace wh {
namespace {
using scenario::fmt;
using scenario::needApp;
using scenario::usage;

// Takes its argument by value and changes that copy, so callers keep the original spelling. The
// unsigned char parameter matters because std::tolower is undefined for negative values, which
// plain char can yield for non-ASCII bytes.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char ch) { return char(std::tolower(ch)); });
    return s;
}

// The hit zone of root named zone, else the first whose name contains it (any case).
GameObject* findZone(GameObject& root, const std::string& zone) {
    // Holds the first partial match while the walk goes on, because an exact name found later
    // still wins. Searching "head" with children "HeadGear" and then "head" returns the second
    // one; the exact test is case-sensitive, the partial one is not.
    GameObject* contains = nullptr;
    const std::string want = lower(zone);
    std::vector<Transform*> stack{&root.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject& o = t->gameObject();
        // The root itself is never a result, even if its name matches, and inactive objects are
        // passed over.
        if (&o != &root && o.activeInHierarchy()) {
            if (o.name() == zone) return &o;
            if (!contains && lower(o.name()).find(want) != std::string::npos) contains = &o;
        }
        // Children go on the stack in reverse so that the first child is popped first. This makes
        // the walk follow hierarchy order, which decides which partial match counts as the first.
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it)
            stack.push_back(*it);
    }
    return contains;
}

// Builds the list for aim's failure text. It names only objects with a collider, while findZone()
// also matches children without one, so the list can be shorter than what is accepted.
std::string childNames(GameObject& root) {
    std::string out;
    for (Collider* c : root.getComponentsInChildren<Collider>()) {
        if (&c->gameObject() == &root) continue;
        if (!out.empty()) out += ", ";
        out += c->gameObject().name();
        // The length is tested after appending, so the text can run past 200 characters by part of
        // the last name; names are never cut in the middle.
        if (out.size() > 200) return out + ", ...";
    }
    return out.empty() ? "no collider children" : out;
}

// Where a player would put the crosshair on o: the middle of its body zone's collider,
// else of any hit zone's, else of any collider in its tree, else its position.
Vec3 aimPoint(GameObject& o) {
    // One pass fills both fallbacks while looking for the body zone. The first candidate of each
    // sort is kept, so the result depends on the order in which getComponentsInChildren returns
    // the colliders.
    Collider* any = nullptr;
    Collider* zone = nullptr;
    for (Collider* c : o.getComponentsInChildren<Collider>()) {
        if (c->isTrigger || !c->enabled()) continue;
        if (!any) any = c;
        if (BulletHitReceiver* r = c->gameObject().getComponent<BulletHitReceiver>()) {
            // Suffix 0 is the body zone and ends the search at once; a receiver with another value
            // is only remembered, in case no body zone follows.
            if (r->Suffix == 0) return c->bounds().center;
            if (!zone) zone = c;
        }
    }
    if (zone) return zone->bounds().center;
    if (any) return any->bounds().center;
    return o.transform().position();
}

// The collider handle can come back null, so it is tested before its path is read. The distance is
// rounded to one decimal: 12.34 becomes 123.4, then 123, then 12.3.
std::string describeHit(const RaycastHit& hit) {
    Collider* c = hit.collider.get();
    return (c ? c->gameObject().path() : std::string("a removed collider")) + " at " +
           fmt(std::round(hit.distance * 10) / 10) + " m";
}
}  // namespace

// The handlers check in a fixed order: running app first, then arguments, then the scene objects
// they need. A returned string fails the command, while lines pushed to the runner's output are
// only information.
void addHuntCommands(ScenarioRunner& runner) {
    using Call = ScenarioRunner::Call;
    runner.addCommand("aim", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        if (c.args.empty() || c.args.size() > 2)
            return usage(
                "aim PATH [ZONE]  (turns the rifle's view onto the object, or its child hit zone "
                "named ZONE or whose name contains it)");
        FirstPersonBody* body = FindObjectOfType<FirstPersonBody>();
        if (!body) return std::string("found no FirstPersonBody in the scene");
        GameObject* o = Find(c.args[0]);
        if (!o) return "found no active object at " + c.args[0];
        // Without a ZONE the object itself is the target, and aimPoint() then picks the spot
        // within its tree.
        GameObject* aimAt = o;
        if (c.args.size() == 2) {
            aimAt = findZone(*o, c.args[1]);
            if (!aimAt)
                return "found no child of " + c.args[0] + " named or containing \"" + c.args[1] +
                       "\" (zones: " + childNames(*o) + ")";
        }
        // Only the direction is set here; no ray is cast, so an obstacle in between goes
        // unnoticed. "expect aimed" is the command that checks what the rifle's ray strikes.
        const Vec3 point = aimPoint(*aimAt);
        body->lookAt(point);
        // Turning the body changes transforms, and physics queries work on the physics side's
        // copy, so the new pose is passed on before anything casts a ray.
        Physics::syncTransforms();
        c.runner.output().push_back(
            "aim: " + aimAt->path() + " at " +
            fmt(std::round(glm::distance(point, body->viewPosition()) * 10) / 10) + " m");
        return std::nullopt;
    });
    runner.addCommand("fire", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        if (!c.args.empty())
            return usage(
                "fire  (one shot of the gun in hand; a shot the gun refuses is no failure)");
        GunHandler* handler = GunHandler::find();
        if (!handler) return std::string("found no gun handler in the scene");
        // Brings physics up to date with objects moved since the last sync, so that the shot meets
        // them where they are now.
        Physics::syncTransforms();
        // A refused shot adds an output line and still succeeds, so a script that needs a hit has
        // to check for it separately.
        if (!handler->Shoot()) {
            const Gun* gun = handler->currentGun();
            // The tests run from the most basic cause down, and the first that holds is reported.
            // "magazine empty" is not tested; it is what remains after the other three are ruled
            // out.
            std::string why = !gun                      ? "no gun in hand"
                              : handler->isReloading()  ? "reloading"
                              : handler->cooldown() > 0 ? "fire interval not over"
                                                        : "magazine empty";
            c.runner.output().push_back("fire: no shot (" + why + ")");
        }
        return std::nullopt;
    });
    runner.addCommand("zoom", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        if (!c.args.empty()) return usage("zoom  (toggles the scope)");
        GunHandler* handler = GunHandler::find();
        if (!handler) return std::string("found no gun handler in the scene");
        // This is a toggle and the command does not report the resulting state, so a script has to
        // keep track of its own zoom calls.
        handler->Zoom();
        return std::nullopt;
    });
    runner.addCommand("reload", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        if (!c.args.empty()) return usage("reload  (starts a reload of the gun in hand)");
        GunHandler* handler = GunHandler::find();
        if (!handler) return std::string("found no gun handler in the scene");
        // The command does not wait for the reload to end; a "fire" refused while isReloading()
        // holds reports "reloading" as its reason.
        handler->Reload();
        return std::nullopt;
    });
    runner.addCommand("expect aimed", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        if (c.args.size() != 1)
            return usage("expect aimed PATH  (the rifle's ray strikes PATH or a child of it)");
        GunHandler* handler = GunHandler::find();
        if (!handler) return std::string("found no gun handler in the scene");
        GameObject* o = Find(c.args[0]);
        if (!o) return "found no active object at " + c.args[0];
        Physics::syncTransforms();
        RaycastHit hit;
        // Range and layers come from the handler's own fields, so the check follows the gun setup
        // in the scene, and a miss reports the range that was used.
        if (!handler->castAim(handler->bulletRange, handler->bulletLayers, hit))
            return "found the rifle's ray strikes nothing within " + fmt(handler->bulletRange) +
                   " m";
        Collider* struck = hit.collider.get();
        // A null collider fails here before it is dereferenced, and describeHit() copes with it.
        // The usage text accepts a hit on PATH itself, so this relies on isChildOf() being true
        // for a transform and itself.
        if (!struck || !struck->transform().isChildOf(o->transform()))
            return "found the rifle's ray strikes " + describeHit(hit);
        return std::nullopt;
    });
    runner.addCommand("expect locked", [](Call c) -> std::optional<std::string> {
        if (auto e = needApp(c)) return e;
        if (c.args.size() != 1 || (c.args[0] != "true" && c.args[0] != "false"))
            return usage("expect locked true|false  (the pointer lock is held)");
        // The check above let only "true" and "false" through, so anything other than "true" means
        // false here.
        const bool want = c.args[0] == "true";
        if (PointerLock::locked() != want)
            return std::string("found the pointer ") + (PointerLock::locked() ? "locked" : "free");
        return std::nullopt;
    });
}

}  // namespace wh
