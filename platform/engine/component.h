#pragma once
// Components: behaviour attached to a GameObject.
//
// Lifecycle, in the order the runtime calls the hooks:
//   onCreate     once, when the object is created (or first activated if it starts inactive)
//   onEnable     each time the component becomes enabled and its object active in hierarchy
//   onStart      once, at the start of the first frame after it was enabled
//   every frame: onPhysicsStep (per fixed 0.02 s step of scaled time, then trigger
//                hooks), onUpdate, timed calls and routines, onLateUpdate
//   onDisable    each time it stops being enabled and active
//   onDestroy    once, when it or its object is destroyed (only if onCreate ran)
// A hook that throws is logged with the object's path, the component and the
// hook, and the frame goes on with the next component.
//
// Subclasses declare WH_COMPONENT(Type) first in their body; it supplies the
// type name and the copy used by Instantiate (the copy constructor: Refs inside
// the copied tree are re-pointed automatically).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/message.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace wh {

class GameObject;
class Transform;
class Collider;

#define WH_COMPONENT(Type)                                    \
public:                                                       \
    static constexpr const char* kTypeName = #Type;           \
    const char* typeName() const override {                   \
        return kTypeName;                                     \
    }                                                         \
    std::unique_ptr<::wh::Component> clone() const override { \
        return std::make_unique<Type>(*this);                 \
    }

class Component {
public:
    virtual ~Component();
    /// The class name, for logs and dumps.
    virtual const char* typeName() const = 0;
    /// A copy with the same fields (used when copying objects).
    virtual std::unique_ptr<Component> clone() const = 0;

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    // The default per-frame hooks mark themselves unused the first time they run,
    // so the frame loop stops calling them on components that don't override them.
    virtual void onPhysicsStep() { unusedHooks_ |= kPhysicsStepHook; }
    virtual void onUpdate() { unusedHooks_ |= kUpdateHook; }
    virtual void onLateUpdate() { unusedHooks_ |= kLateUpdateHook; }
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    /// The animator's inverse-kinematics pass for one animation layer.
    virtual void onAnimatorIK(int /*layer*/) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    /// Extra "field: value" lines for the scenario runner's dump command.
    virtual void describe(std::vector<std::string>& /*lines*/) const {}

    /// The object this component is attached to.
    GameObject& gameObject() const { return *owner_; }
    /// The transform of that object.
    Transform& transform() const;
    /// The component's own enabled flag.
    bool enabled() const { return enabled_; }
    /// Enables or disables; runs onEnable/onDisable when the object is active.
    void setEnabled(bool enabled);
    /// True when enabled and the object is active in hierarchy (kept up to date by the
    /// runtime as either changes, so asking costs no look at the object).
    bool isActiveAndEnabled() const { return activeAndEnabled_; }
    /// This component's handle.
    HandleId handle() const { return handle_; }

    /// Skips this component's next `steps` physics-step hooks (1..64; 0 ends a rest at
    /// once), so a far animal can think every few steps while the pass walks past it
    /// without touching it. Counted from the next onPhysicsStep it would get: asked inside
    /// its own onPhysicsStep at step S, steps S+1..S+steps are skipped and S+steps+1 calls
    /// it. Asking again replaces the rest. A rest asked before the component's first step
    /// starts with that step; disabling, deactivating or destroying the component ends it.
    /// Time::physicsStepCount() tells the hook how many steps went by.
    void skipPhysicsSteps(int steps);
    /// As skipPhysicsSteps, for onUpdate: skips this component's next `frames` onUpdate
    /// calls (1..64; 0 ends a rest at once), counted from the next onUpdate it would get
    /// (asked in its own onUpdate of frame F, F+frames+1 calls it again; asked earlier in
    /// frame F than its update, that update is the first skipped). Time::frameCount()
    /// and Time::time() tell the hook how much went by.
    void skipUpdates(int frames);

    /// A sibling component of type T, or nullptr.
    template <class T>
    T* getComponent() const;

    /// Runs fn once after seconds of scaled game time, even while the object is
    /// inactive; never after this component is destroyed. name identifies the call
    /// for CancelCallAfter.
    void CallAfter(std::string_view name, float seconds, std::function<void()> fn);
    /// As CallAfter, counting real (unscaled) seconds.
    void CallAfterRealtime(std::string_view name, float seconds, std::function<void()> fn);
    /// Cancels this component's pending calls of name.
    void CancelCallAfter(std::string_view name);
    /// Cancels all of this component's pending calls.
    void CancelAllCalls();
    /// True when a call of name is pending.
    bool IsCallPending(std::string_view name) const;

    /// Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineId StartRoutine(Routine routine);
    /// Stops one routine of this component (no effect when it already ended).
    void StopRoutine(RoutineId id);
    /// Stops every routine of this component.
    void StopAllRoutines();

protected:
    Component() = default;
    /// Copies the enabled flag and the message table; never runtime state.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;

    /// Registers Method (void, no argument or one int/float/bool/string) as the
    /// handler of the named message; call it in the constructor.
    template <auto Method>
    void onMessage(std::string name) {
        using Traits = detail::MemberTraits<decltype(Method)>;
        using C = typename Traits::Class;
        handlers_.push_back({std::move(name), [](Component* self, const MessageArg& a) {
                                 if constexpr (Traits::arity == 0) {
                                     (static_cast<C*>(self)->*Method)();
                                 } else {
                                     (static_cast<C*>(self)->*Method)(
                                         detail::messageArgAs<typename Traits::Arg>(a));
                                 }
                             }});
    }

private:
    friend class GameObject;
    friend class Application;
    friend void SendNamedMessage(GameObject&, std::string_view, const MessageArg&);

    struct Handler {
        std::string name;
        void (*thunk)(Component*, const MessageArg&);
    };

    GameObject* owner_ = nullptr;
    HandleId handle_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    bool live_ = false;  // onEnable ran and onDisable has not since
    // enabled_ && !destroyed_ && the object active in hierarchy, set by the Application
    // wherever one of those changes.
    bool activeAndEnabled_ = false;
    std::uint32_t runningIndex_ = 0;
    static constexpr std::uint8_t kPhysicsStepHook = 1, kUpdateHook = 2, kLateUpdateHook = 4;
    std::uint8_t unusedHooks_ = 0;
    // Per-frame hook lists this component is on (same bits), and its place in their
    // order: registration order, so a frame visits only what runs, in the usual order.
    std::uint8_t listedHooks_ = 0;
    // Rests asked before the component reached the physics-step and update lists (steps
    // or frames, 0 none): the list entries take them when the component joins.
    std::uint8_t restAsked_ = 0;
    std::uint8_t updateRestAsked_ = 0;
    std::uint64_t hookSeq_ = 0;
    std::vector<Handler> handlers_;
    // Per call name: pending count and a cancel epoch. Cancelling bumps the epoch, so
    // calls already queued are recognised as stale without searching for them.
    struct CallName {
        std::string name;
        std::uint32_t epoch = 0;
        int pending = 0;
    };
    // What the scheduler keeps per component, made on its first delayed call or routine:
    // most components never have one, and keeping it out of line leaves a subclass's
    // own fields near the flags every frame pass reads.
    struct Schedule {
        std::vector<CallName> callNames;
        // Order numbers of this component's routines that may still run, so stopping
        // them finds each at once instead of searching every routine.
        std::vector<std::uint64_t> routineSeqs;
    };
    std::unique_ptr<Schedule> schedule_;
    Schedule& schedule() {
        if (!schedule_) schedule_ = std::make_unique<Schedule>();
        return *schedule_;
    }
    CallName& callName(std::string_view name);
};

inline HandleId handleOf(const Component& component) {
    return component.handle();
}

/// Delivers a named message to every handler of every component on object;
/// an object without a handler is no error.
void SendNamedMessage(GameObject& object, std::string_view name, const MessageArg& arg = {});

}  // namespace wh
