#pragma once
// Keyboard keys and mouse buttons by name, as the bindings file writes them ("W", "Space",
// "LeftShift", "Mouse0"). Keys are named by their place on a US layout, whatever the layout
// prints on them, so WASD stays under the left hand everywhere.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Key : std::uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    BackQuote, Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote, Comma, Period, Slash,
    KeypadEnter,
    Count,
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

enum class MouseButton : std::uint8_t { Left, Right, Middle };

inline constexpr std::size_t kMouseButtonCount = 3;

// Names are not case-sensitive on the way in; KeyName gives the canonical spelling.
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);
// "Mouse0" (left), "Mouse1" (right), "Mouse2" (middle).
std::optional<MouseButton> MouseButtonFromName(std::string_view name);

}  // namespace engine
