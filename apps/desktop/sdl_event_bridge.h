#pragma once
// Turns SDL's events into the engine's: keys, mouse and touches for the input module (screen
// pixels from the bottom-left corner), window focus and minimising into application pause, and
// the window's close button into an orderly quit.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>

#include "engine/input/key_code.h"
#include "engine/math/vector.h"

namespace engine {
class Engine;
class InputModule;
}  // namespace engine

namespace apps {

std::optional<engine::Key> KeyFromScancode(SDL_Scancode scancode);

class SdlEventBridge {
public:
    SdlEventBridge(engine::Engine& engine, engine::InputModule& input) : engine_(&engine), input_(&input) {}

    // The window's size in SDL's coordinates, which are the UI's screen pixels.
    void SetWindowSize(int width, int height);

    // `gameTakesMouse` and `gameTakesKeys` are false while the immediate-mode UI wants them.
    void Handle(const SDL_Event& event, bool gameTakesMouse, bool gameTakesKeys);

    bool closeRequested() const { return closeRequested_; }
    // Set when the window changed size since the last call.
    std::optional<engine::Vector2> TakeResize();

private:
    engine::Vector2 FromWindow(float x, float y) const;
    void UpdatePause();
    int FingerIdFor(SDL_FingerID finger);

    engine::Engine* engine_;
    engine::InputModule* input_;
    int width_ = 1280;
    int height_ = 720;
    bool focused_ = true;
    bool minimised_ = false;
    // What the window last said: paused (unfocused or minimised) or not.
    bool windowPaused_ = false;
    bool closeRequested_ = false;
    std::optional<engine::Vector2> resized_;
    // SDL's finger ids are large numbers; the game's are small, from 1 (0 is the mouse).
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace apps
