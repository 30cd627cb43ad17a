#pragma once
// Weak, generation-checked handles to objects and components.
//
// A Ref never keeps its target alive: once the target is destroyed the slot's
// generation moves on and every Ref to it reads as empty. Using an empty Ref
// through -> or * throws MissingReference, which the runtime catches at the
// hook boundary and logs. When a template is copied, Refs copied inside the new
// tree are re-pointed at the copies (see Instantiate in object.h).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace wh {

class GameObject;
class Component;

/// Packed slot index (low 32 bits) and generation (high 32 bits); 0 is "none".
using HandleId = std::uint64_t;

/// Thrown when an empty Ref is used; names the type it should have pointed at.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& typeName)
        : std::runtime_error("missing reference to " + typeName) {}
};

namespace handles {
/// Allocates a handle for an object or component at address target.
HandleId allocate(void* target);
/// Reserves a handle whose target is bound later (used while copying trees).
HandleId reserve();
/// Binds a reserved handle to its target.
void bind(HandleId id, void* target);
/// Ends a handle: every Ref holding it reads empty from now on.
void release(HandleId id);
namespace table {
/// One slot of the process-wide handle table: its target (nullptr when free) and the
/// generation a live handle to it carries.
struct Slot {
    void* target = nullptr;
    std::uint32_t generation = 1;
};
/// The table's slots and their count, kept by the handle functions above (read-only here).
extern const Slot* slots;
extern std::uint32_t slotCount;
}  // namespace table
/// The target of id, or nullptr when it was released. Inline: every Ref read comes here,
/// many thousands a frame, and a call costs as much as the lookup.
inline void* resolve(HandleId id) {
    const auto index = std::uint32_t(id);
    if (index >= table::slotCount) return nullptr;
    const table::Slot& s = table::slots[index];
    return s.generation == std::uint32_t(id >> 32) ? s.target : nullptr;
}
/// While copying a tree, maps a source handle to its copy's handle (else returns id).
HandleId remap(HandleId id);
}  // namespace handles

/// Type-erased handle; the copy constructor does the re-pointing during copies.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(HandleId id) : id_(id) {}
    RefBase(const RefBase& other) : id_(handles::remap(other.id_)) {}
    RefBase& operator=(const RefBase& other) {
        id_ = handles::remap(other.id_);
        return *this;
    }
    // A move only shifts a handle that is already right (a list closing a gap, a vector
    // growing): no re-pointing, so it costs no lookup.
    RefBase(RefBase&& other) noexcept : id_(other.id_) {}
    RefBase& operator=(RefBase&& other) noexcept {
        id_ = other.id_;
        return *this;
    }
    /// The raw handle (0 when never set).
    HandleId id() const { return id_; }
    /// True while the target lives.
    bool alive() const { return id_ != 0 && handles::resolve(id_) != nullptr; }
    /// Forgets the target.
    void reset() { id_ = 0; }

protected:
    HandleId id_ = 0;
};

/// The handle of object or component (inline: every Ref made from a reference asks; the
/// bodies follow the classes, in game_object.h and component.h).
inline HandleId handleOf(const GameObject& object);
inline HandleId handleOf(const Component& component);
template <class T>
const char* refTypeName();

/// A weak reference to a GameObject or a component of type T.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(target ? handleOf(*target) : 0) {}
    Ref(T& target) : RefBase(handleOf(target)) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : RefBase(other) {}

    /// The target, or nullptr once it was destroyed.
    T* get() const {
        void* p = id_ ? handles::resolve(id_) : nullptr;
        if (!p) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return static_cast<GameObject*>(p);
        } else {
            return static_cast<T*>(static_cast<Component*>(p));
        }
    }
    /// The target; throws MissingReference when it is gone.
    T& operator*() const { return deref(); }
    T* operator->() const { return &deref(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(const T* target) const { return get() == target; }

private:
    T& deref() const {
        T* p = get();
        if (!p) throw MissingReference(refTypeName<T>());
        return *p;
    }
};

template <class T>
const char* refTypeName() {
    if constexpr (std::is_same_v<T, GameObject>) {
        return "GameObject";
    } else if constexpr (requires { T::kTypeName; }) {
        return T::kTypeName;
    } else {
        return "Component";
    }
}

}  // namespace wh
