#pragma once
// Named axes and buttons, and the keys and mouse controls behind them, as the bindings file
// (assets/input/bindings.json) describes them:
//
//   {"axes": [{"name": "Horizontal", "negative": ["A", "LeftArrow"], "positive": ["D", "RightArrow"],
//              "sensitivity": 3, "gravity": 3, "snap": true},
//             {"name": "Mouse X", "mouse": "x", "sensitivity": 0.1}],
//    "buttons": [{"name": "Jump", "keys": ["Space"]}]}
//
// A key axis moves towards -1, 0 or +1 (what its held keys ask) at `sensitivity` units a second
// and falls back to 0 at `gravity` units a second; 0 for either means at once; with `snap` it
// jumps to 0 when the keys ask for the other side. A mouse axis is this frame's movement in pixels
// ("x" right, "y" up, "wheel" up) times `sensitivity`. `invert` flips an axis.
//
// A file that is not JSON, or not an object of those lists, is refused whole (the built-in
// bindings below take its place); a bad entry is reported with the file and the entry and left
// out, and the rest is used.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/input/key_code.h"

namespace engine {

class Resources;

// One key or one mouse button.
struct InputControl {
    Key key = Key::None;
    std::optional<MouseButton> mouseButton;

    bool operator==(const InputControl&) const = default;
};

enum class AxisSource { Keys, MouseX, MouseY, MouseWheel };

struct AxisBinding {
    std::string name;
    AxisSource source = AxisSource::Keys;
    std::vector<InputControl> negative;
    std::vector<InputControl> positive;
    float sensitivity = 3.0f;
    float gravity = 3.0f;
    bool snap = true;
    bool invert = false;
};

struct ButtonBinding {
    std::string name;
    std::vector<InputControl> controls;
};

struct InputBindings {
    std::vector<AxisBinding> axes;
    std::vector<ButtonBinding> buttons;

    const AxisBinding* FindAxis(std::string_view name) const;
    const ButtonBinding* FindButton(std::string_view name) const;
};

struct BindingsParse {
    InputBindings bindings;
    // One line per problem, naming the file and the entry.
    std::vector<std::string> errors;
    // False when the file was refused whole and `bindings` are the built-in ones.
    bool usedFile = true;
};

// The bindings the game was made with: WASD and the arrows, the mouse, Space to jump and so on.
InputBindings DefaultInputBindings();

// `source` names the file in error lines.
BindingsParse ParseInputBindings(const nlohmann::json& document, std::string_view source);
BindingsParse ParseInputBindingsText(std::string_view text, std::string_view source);

inline constexpr std::string_view kInputBindingsAsset = "input/bindings";

// The asset "input/bindings": every problem is logged as an error line; when the file is missing
// or refused whole, a line says the built-in bindings are used.
InputBindings LoadInputBindings(Resources& resources);

}  // namespace engine
