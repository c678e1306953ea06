/*
 * Converts between keys or mouse buttons and their names, with one table serving both directions
 * for keys and a fixed set of comparisons for the mouse.
 */
#include "engine/input/key_code.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

// Indexed by the value of Key, so the order must match the enum exactly. A name left out would
// shift those after it and leave an empty entry at the end.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W",
    "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Return", "Escape", "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "BackQuote", "Minus", "Equals", "LeftBracket", "RightBracket", "Backslash", "Semicolon", "Quote", "Comma", "Period",
    "Slash",
    "KeypadEnter",
};

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The cast matters because std::tolower is undefined for negative char values.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

// Starts at 1, so "None" gives nullopt like an unknown name, while "leftshift" finds LeftShift.
std::optional<Key> KeyFromName(std::string_view name) {
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (SameName(name, kNames[i])) return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view KeyName(Key key) {
    const auto index = static_cast<std::size_t>(key);
    // Values past the table, such as Key::Count, read as "None".
    return index < kNames.size() ? kNames[index] : std::string_view("None");
}

std::optional<MouseButton> MouseButtonFromName(std::string_view name) {
    if (SameName(name, "Mouse0")) return MouseButton::Left;
    if (SameName(name, "Mouse1")) return MouseButton::Right;
    if (SameName(name, "Mouse2")) return MouseButton::Middle;
    return std::nullopt;
}

}  // namespace engine
