#pragma once
// Names of an enumeration's values, for records, log lines and scripts, which name statuses and
// error codes as text.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

template <class E, std::size_t N>
using EnumNames = std::array<EnumName<E>, N>;

template <class E, std::size_t N>
constexpr std::string_view NameIn(const EnumNames<E, N>& names, E value) {
    for (const EnumName<E>& entry : names) {
        if (entry.value == value) return entry.name;
    }
    return "Unknown";
}

template <class E, std::size_t N>
constexpr std::optional<E> ParseIn(const EnumNames<E, N>& names, std::string_view text) {
    for (const EnumName<E>& entry : names) {
        if (entry.name == text) return entry.value;
    }
    return std::nullopt;
}

// "A, B or C", for error lines that list what a script may say.
template <class E, std::size_t N>
std::string ListOf(const EnumNames<E, N>& names) {
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) text += i + 1 == N ? " or " : ", ";
        text += names[i].name;
    }
    return text;
}

}  // namespace sdk
