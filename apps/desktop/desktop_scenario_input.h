#pragma once
// The desktop program's own scenario actions, beside the game's: synthetic keys and mouse that
// take the road real ones take. Each action pushes an SDL event on SDL's queue; the frame's event
// pump hands it to the immediate-mode UI and the event bridge like any other. And "probe", which
// writes the player's and the camera's state on the timeline.
//
//   {"at": 1.0, "action": "key", "key": "w", "down": true}          SDL's key names: "left shift", "space"
//   {"at": 1.5, "action": "mouse_move", "x": 700, "y": 360}          window pixels from the top-left
//   {"at": 1.5, "action": "mouse_move", "object": "MasterUI/InGameUI/MobileLayout/JumpButton"}
//   {"at": 1.6, "action": "mouse_button", "button": "left", "down": true}
//   {"at": 1.8, "action": "text", "text": "8416"}                   typed text, as a keyboard's input method sends it
//   {"at": 1.9, "action": "touch", "down": true, "x": 1183, "y": 52}  one finger, as SDL sends a touch
//   {"at": 2.0, "action": "touch", "down": false}
//   {"at": 2.0, "action": "probe", "label": "after the jump"}
//
// "mouse_move" reports both the new position and the motion since the last one (none for the first), so it turns the
// camera while the cursor is captured and moves the pointer while it is free. "object" names a UI
// element (a path from the root, as engine::Engine::Find takes it) and moves to its centre, or
// "dx", "dy" window pixels away from it. "mouse_button" may name a place the same ways, and then
// moves there first. A probe also says the player's gold, whether the HUD is hidden, what the
// developer console shows and whether the HUD's developer button is up. "touch" puts one finger
// down at a place (named as for "mouse_move") or lifts it where it is, with the mouse copies
// SDL adds to a touch, so a touch reaches the on-screen controls and the immediate-mode UI alike.

#include <SDL.h>

#include <string>

#include <nlohmann/json.hpp>

#include "apps/runner/scenario.h"

namespace engine {
class Engine;
}

namespace apps {

class DesktopScenarioInput {
public:
    explicit DesktopScenarioInput(SDL_Window& window) : window_(&window) {}

    // Adds "key", "text", "mouse_move", "mouse_button", "touch" and "probe"; the registry must not
    // outlive this.
    void Register(ActionRegistry& registry);

private:
    bool Key(const nlohmann::json& arguments, std::string& error) const;
    bool Text(const nlohmann::json& arguments, std::string& error) const;
    bool MouseMove(engine::Engine& engine, const nlohmann::json& arguments, std::string& error);
    bool MouseButton(engine::Engine& engine, const nlohmann::json& arguments, std::string& error);
    bool Touch(engine::Engine& engine, const nlohmann::json& arguments, std::string& error);
    // The window pixel (from the top-left) that "x" and "y" or "object" name; `x` and `y` are
    // left as they are when neither is given.
    bool PlaceOf(engine::Engine& engine, const nlohmann::json& arguments, int& x, int& y, std::string& error) const;
    bool Push(SDL_Event& event, std::string& error) const;

    SDL_Window* window_;
    int x_ = 0;
    int y_ = 0;
    Uint32 buttons_ = 0;
    bool placed_ = false;
    bool touching_ = false;
    int touchX_ = 0;
    int touchY_ = 0;
};

}  // namespace apps
