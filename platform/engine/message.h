#pragma once
// The one optional argument that named messages and action lists carry.
#include <string>
#include <type_traits>
#include <variant>

namespace wh {

using MessageArg = std::variant<std::monostate, int, float, bool, std::string>;

namespace detail {
/// Reads arg as T, converting between the numeric kinds (int, float, bool).
template <class T>
T messageArgAs(const MessageArg& arg) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, std::string>) {
        if (auto* s = std::get_if<std::string>(&arg)) return *s;
        return {};
    } else {
        if (auto* i = std::get_if<int>(&arg)) return static_cast<U>(*i);
        if (auto* f = std::get_if<float>(&arg)) return static_cast<U>(*f);
        if (auto* b = std::get_if<bool>(&arg)) return static_cast<U>(*b);
        return U{};
    }
}

template <class M>
struct MemberTraits;
template <class C>
struct MemberTraits<void (C::*)()> {
    using Class = C;
    static constexpr int arity = 0;
};
template <class C, class A>
struct MemberTraits<void (C::*)(A)> {
    using Class = C;
    using Arg = A;
    static constexpr int arity = 1;
};
}  // namespace detail

}  // namespace wh
