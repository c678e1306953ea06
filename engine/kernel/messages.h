/*
 * Maps message names to member functions without a common handler signature. On instantiates
 * Invoke for one method and stores its address beside the name; Dispatch looks the name up and
 * calls that function, which casts the receiver, unpacks the std::any and makes the call. Several
 * entries may share a name.
 */
#pragma once
// Messages by name: a component lists its handlers in a table (name -> member function taking at
// most one argument); GameObject::SendMessage reaches every component whose table has the name.

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Component;

void ReportMessageArgumentMismatch(std::string_view message, const std::type_info& expected,
                                   const std::type_info& given);

class MessageTable {
public:
    // table.On<&Player::OnJump>("OnJump")
    template <auto Method>
    MessageTable& On(std::string name) {
        entries_.push_back(Entry{std::move(name), &Invoke<Method>});
        return *this;
    }

    // True when the table has the name and the handler ran.
    bool Dispatch(Component& receiver, std::string_view name, const std::any& argument) const {
        bool delivered = false;
        // The call stands left of ||, so every entry with the name runs even after one has
        // delivered; a single success makes the result true.
        for (const Entry& entry : entries_)
            if (entry.name == name) delivered = entry.invoke(receiver, name, argument) || delivered;
        return delivered;
    }
    bool Handles(std::string_view name) const {
        for (const Entry& entry : entries_)
            if (entry.name == name) return true;
        return false;
    }

private:
    using Invoker = bool (*)(Component&, std::string_view, const std::any&);
    struct Entry {
        std::string name;
        Invoker invoke;
    };

    // Only non-const methods with no parameter or one match a specialisation; other signatures do
    // not compile. Stripping const and & lets a handler taking const std::string& accept a
    // std::any that holds a std::string.
    template <class>
    struct MemberTraits;
    template <class C, class R>
    struct MemberTraits<R (C::*)()> {
        using Class = C;
        using Argument = void;
    };
    template <class C, class R, class A>
    struct MemberTraits<R (C::*)(A)> {
        using Class = C;
        using Argument = std::remove_cvref_t<A>;
    };

    template <auto Method>
    static bool Invoke(Component& receiver, std::string_view name, const std::any& argument) {
        using Traits = MemberTraits<decltype(Method)>;
        // Unchecked cast: the receiver must really be of the class that declares Method.
        auto& self = static_cast<typename Traits::Class&>(receiver);
        if constexpr (std::is_void_v<typename Traits::Argument>) {
            (self.*Method)();
            return true;
        } else {
            using A = typename Traits::Argument;
            // The type must match exactly, as any_cast converts nothing: an int 3 sent to a float
            // handler gives null and ends in the mismatch report.
            if (const A* value = std::any_cast<A>(&argument)) {
                (self.*Method)(*value);
                return true;
            }
            // A message sent without an argument passes a value-initialised one, such as 0 for an
            // int.
            if (!argument.has_value() && std::is_default_constructible_v<A>) {
                (self.*Method)(A{});
                return true;
            }
            ReportMessageArgumentMismatch(name, typeid(A), argument.type());
            return false;
        }
    }

    std::vector<Entry> entries_;
};

}  // namespace engine
