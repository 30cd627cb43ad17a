/*
 * Passes object and component requests such as activation, delayed calls and routines on to the
 * current Application, and does the local work itself: layers, paths, component lists and message
 * delivery. Messages and action lists hold handles, not pointers, and resolve them just before the
 * call, so a target released meanwhile is skipped. A component marked destroyed can still sit in
 * its object's list, so code that walks the list checks that flag. Process-wide statics register
 * themselves on construction, which lets one call reset them together.
 */
#include "platform/engine/game_object.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/action_list.h"
#include "platform/engine/app_static.h"
#include "runtime/core/Application.h"
#include "runtime/core/ErrorPolicy.h"

namespace wh {

// ---- GameObject ----

GameObject::GameObject() {
    // The transform is a member of the object, so this back pointer holds for as long as the
    // object stays at its address.
    transform_.owner_ = this;
}
GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31)
        errors::Report(path(), "layer " + std::to_string(layer) + " is outside 0..31; clamped");
    // Layer 40 is reported and becomes 31, and -1 becomes 0. If the clamped value equals the
    // current layer, nothing below runs and no stamp is used up.
    const int clamped = std::clamp(layer, 0, 31);
    if (clamped == layer_) return;
    layer_ = clamped;
    // Physics that stopped looking at this object's still colliders reads the layer again.
    if (transform_.parkedBelow_) transform_.wakeParked();
    transform_.noteChangeBelow(++Transform::stampCounter_);
}
void GameObject::setTag(std::string tag) {
    Application::current().retag(*this, std::move(tag));
}
void GameObject::setActive(bool active) {
    Application::current().setActive(*this, active);
}
void GameObject::attach(std::unique_ptr<Component> c) {
    Application::current().attachComponent(*this, std::move(c));
}
// Walks from the object to its root, putting each parent in front: "Button", then "Panel/Button",
// then "Canvas/Panel/Button".
std::string GameObject::path() const {
    std::string p = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent())
        p = t->gameObject().name() + "/" + p;
    return p;
}
std::vector<Component*> GameObject::components() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    // With no destroyed component waiting in the list, the per-item check can be skipped. The
    // returned pointers do not own the components.
    if (destroyedComponents_ == 0) {
        for (auto& c : components_)
            out.push_back(c.get());
        return out;
    }
    for (auto& c : components_)
        if (!c->destroyed_) out.push_back(c.get());
    return out;
}

// ---- Component ----

Component::~Component() = default;
// Copies just the enabled flag and the handlers; owner and schedule are left out, so a copy is not
// tied to the source's object. The handlers work for the copy because the component is passed to
// them at call time.
Component::Component(const Component& other)
    : enabled_(other.enabled_), handlers_(other.handlers_) {}

Transform& Component::transform() const {
    return owner_->transform();
}
void Component::skipPhysicsSteps(int steps) {
    // With no current Application this does nothing, unlike the calls below that go through
    // current().
    if (auto* app = Application::currentOrNull()) app->restPhysicsSteps(*this, steps);
}

void Component::skipUpdates(int frames) {
    if (auto* app = Application::currentOrNull()) app->restUpdates(*this, frames);
}

void Component::setEnabled(bool enabled) {
    Application::current().setComponentEnabled(*this, enabled);
}
// Finds the entry for a name, or appends one with both numbers at zero, so repeated lookups of a
// name share one entry.
Component::CallName& Component::callName(std::string_view name) {
    auto& names = schedule().callNames;
    for (auto& n : names)
        if (n.name == name) return n;
    names.push_back({std::string(name), 0, 0});
    return names.back();
}
void Component::CallAfter(std::string_view name, float seconds, std::function<void()> fn) {
    // The flag is the only difference between the two variants: false here, true for realtime.
    Application::current().callAfter(*this, name, seconds, false, std::move(fn));
}
void Component::CallAfterRealtime(std::string_view name, float seconds, std::function<void()> fn) {
    Application::current().callAfter(*this, name, seconds, true, std::move(fn));
}
void Component::CancelCallAfter(std::string_view name) {
    Application::current().cancelCalls(*this, name, false);
}
void Component::CancelAllCalls() {
    // The true flag asks for all calls, so the name is left empty.
    Application::current().cancelCalls(*this, {}, true);
}
bool Component::IsCallPending(std::string_view name) const {
    return Application::current().isCallPending(*this, name);
}
RoutineId Component::StartRoutine(Routine routine) {
    return Application::current().startRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
    Application::current().stopRoutine(*this, id);
}
void Component::StopAllRoutines() {
    Application::current().stopRoutines(*this);
}

void SendNamedMessage(GameObject& object, std::string_view name, const MessageArg& arg) {
    // Handlers may add or destroy components; walk a snapshot of live handles.
    std::vector<RefBase> targets;
    for (auto& c : object.components_)
        targets.emplace_back(c->handle());
    for (const RefBase& ref : targets) {
        // The table stores void pointers, so this cast relies on the component's handle having
        // been bound to a Component pointer.
        auto* c = static_cast<Component*>(handles::resolve(ref.id()));
        if (!c || c->destroyed_) continue;
        // Every handler with a matching name runs, not just the first.
        for (const auto& h : c->handlers_)
            if (h.name == name) h.thunk(c, arg);
    }
}

// ---- ActionList ----

void ActionList::invoke() const {
    // Copy: an action may clear or rebuild this very list.
    std::vector<Entry> entries = entries_;
    for (const Entry& e : entries) {
        void* target = handles::resolve(e.target.id());
        if (target) e.thunk(target, e.arg);
    }
}

// ---- AppStatic ----

namespace {
std::vector<AppStaticBase*>& staticRegistry() {
    // Built on first use, so statics in other source files can register whatever order they are
    // initialised in.
    static std::vector<AppStaticBase*> all;
    return all;
}
}  // namespace
AppStaticBase::AppStaticBase() {
    staticRegistry().push_back(this);
}
AppStaticBase::~AppStaticBase() {
    auto& all = staticRegistry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}
void AppStaticBase::resetAll() {
    // Runs in registration order over the live list, so a reset must not create or destroy an
    // AppStaticBase.
    for (AppStaticBase* s : staticRegistry())
        s->reset();
}

}  // namespace wh
