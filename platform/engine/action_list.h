#pragma once
// Scene-configured actions: what a button click or an event does, as a list of
// (target, member operation, fixed argument). Targets are Refs, so copying a
// template re-points them at the copy; a dead target is skipped.
#include <type_traits>
#include <vector>

#include "platform/engine/message.h"
#include "platform/engine/ref.h"

namespace wh {

class ActionList {
public:
    /// Adds a call of Method (a void member taking nothing or one int/float/bool/string)
    /// on target with the fixed argument.
    template <auto Method, class T>
    ActionList& add(const Ref<T>& target, MessageArg arg = {}) {
        using Traits = detail::MemberTraits<decltype(Method)>;
        using C = typename Traits::Class;
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        Entry e;
        e.target = target;
        e.isObject = std::is_same_v<T, GameObject>;
        e.arg = std::move(arg);
        e.thunk = [](void* p, const MessageArg& a) {
            C* self;
            if constexpr (std::is_same_v<T, GameObject>) {
                self = static_cast<C*>(p);
            } else {
                self = static_cast<C*>(static_cast<T*>(static_cast<Component*>(p)));
            }
            if constexpr (Traits::arity == 0) {
                (self->*Method)();
            } else {
                (self->*Method)(detail::messageArgAs<typename Traits::Arg>(a));
            }
        };
        entries_.push_back(std::move(e));
        return *this;
    }
    /// Convenience for add with a plain reference. (A non-const Ref variable binds
    /// better to T& than to const Ref<T>&, so Refs are kept out of this overload.)
    template <auto Method, class T>
    requires(!std::is_base_of_v<RefBase, T>) ActionList& add(T& target, MessageArg arg = {}) {
        return add<Method>(Ref<T>(target), std::move(arg));
    }

    /// Runs every entry in order; entries whose target is gone are skipped.
    void invoke() const;
    /// Number of entries.
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

private:
    struct Entry {
        RefBase target;
        bool isObject = false;
        void (*thunk)(void*, const MessageArg&) = nullptr;
        MessageArg arg;
    };
    std::vector<Entry> entries_;
};

}  // namespace wh
