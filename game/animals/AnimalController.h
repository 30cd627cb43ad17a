#pragma once
// An animal the player walks directly: the "Vertical" stick moves it forward or
// backward at walking speed (running while shift is held), two fingers on the
// screen hop it, and four events tell other components what it does.
//
// Design note: the hop has no vertical speed that carries over. Each physics step
// either lifts the animal by one step of jumpForce or lowers it by half of that, so
// a hop is a single step's lift, and an animal on the ground is held down by the
// constant downward step.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine.h"
#include "platform/physics.h"

namespace wh {

/// A list of listeners that can be added and removed at any time, even while the
/// event is being raised (a listener added during a raise is called from the next one).
template <class... Args>
class AnimalEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds fn and returns its id for RemoveListener. With an owner, fn is skipped
    /// once that object or component is destroyed.
    int AddListener(Listener fn, RefBase owner = {}) {
        entries_.push_back({++lastId_, std::move(fn), owner});
        return lastId_;
    }
    /// Removes the listener with id (no effect for an unknown id).
    void RemoveListener(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    /// Removes every listener.
    void RemoveAllListeners() { entries_.clear(); }
    /// Number of listeners added and not removed.
    int listenerCount() const { return int(entries_.size()); }
    /// Calls every listener in the order added.
    void Invoke(Args... args) const {
        // A copy, so listeners may add or remove listeners while being called.
        std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (e.owner.id() != 0 && !e.owner.alive()) continue;
            if (!stillListed(e.id)) continue;
            e.fn(args...);
        }
    }

    AnimalEvent() = default;
    /// Listeners belong to the running object: a copied animal starts without any.
    AnimalEvent(const AnimalEvent&) {}
    AnimalEvent& operator=(const AnimalEvent&) { return *this; }

private:
    struct Entry {
        int id;
        Listener fn;
        RefBase owner;
    };
    bool stillListed(int id) const {
        for (const Entry& e : entries_)
            if (e.id == id) return true;
        return false;
    }
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

/// Moves a player-steered animal with its CharacterController (required on the object).
class AnimalController : public Component {
    WH_COMPONENT(AnimalController)
public:
    AnimalController() = default;

    /// Input is read and the animal moved (and lowered) only while set.
    bool isActive = true;
    /// Units per second.
    float WalkSpeed = 3.0f;
    /// Units per second while left or right shift is held.
    float RunSpeed = 5.0f;
    /// Upward speed of the hop step, units per second; half of it is the constant
    /// downward speed on every other step.
    float jumpForce = 8.0f;
    /// Speed of the last physics step, units per second.
    float CurrentMovementSpeed = 0.0f;
    /// The character controller's grounded report of the last step.
    bool isGrounded = false;

    /// Raised every physics step while active, with that step's speed (units per second).
    AnimalEvent<float> OnMove;
    /// Raised when a hop starts.
    AnimalEvent<> OnJump;
    /// Raised by no operation here; for death animations driven by other code.
    AnimalEvent<> OnDie;
    /// Raised by no operation here; for attack animations driven by other code.
    AnimalEvent<> OnAttack;

    /// Turns input processing on or off.
    void isActiveMehtod(bool active);
    /// Re-parents the animal under parent, keeping its world placement; nullptr puts
    /// it back at the root of its scene.
    void setParentObject(Transform* parent);
    /// (axis "Horizontal", axis "Vertical") of the on-screen stick, each -1..1.
    Vec2 getAxis() const;
    /// True while more than one finger touches the screen.
    bool GetJumpInput() const;

    void onStart() override;
    void onPhysicsStep() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    Ref<CharacterController> controller_;
};

}  // namespace wh
