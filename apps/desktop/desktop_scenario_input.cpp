#include "apps/desktop/desktop_scenario_input.h"

#include <cmath>

#include "apps/desktop/player_probe.h"
#include "engine/kernel/engine.h"
#include "engine/ui/rect_transform.h"

namespace apps {

namespace {

bool ReadBool(const nlohmann::json& arguments, const char* name, bool& out, std::string& error) {
    const auto it = arguments.find(name);
    if (it == arguments.end() || !it->is_boolean()) {
        error = std::string("\"") + name + "\" must be true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

bool ButtonFromName(const std::string& name, Uint8& button, Uint32& mask) {
    if (name == "left") button = SDL_BUTTON_LEFT;
    else if (name == "right") button = SDL_BUTTON_RIGHT;
    else if (name == "middle") button = SDL_BUTTON_MIDDLE;
    else return false;
    mask = SDL_BUTTON(button);
    return true;
}

}  // namespace

void DesktopScenarioInput::Register(ActionRegistry& registry) {
    registry.Register("key", [this](engine::Engine&, const nlohmann::json& arguments, std::string& error) {
        return Key(arguments, error);
    });
    registry.Register("mouse_move", [this](engine::Engine& engine, const nlohmann::json& arguments, std::string& error) {
        return MouseMove(engine, arguments, error);
    });
    registry.Register("mouse_button", [this](engine::Engine& engine, const nlohmann::json& arguments, std::string& error) {
        return MouseButton(engine, arguments, error);
    });
    registry.Register("probe", [](engine::Engine& engine, const nlohmann::json& arguments, std::string&) {
        nlohmann::json fields = ProbePlayer(engine);
        fields["label"] = arguments.value("label", std::string());
        engine.timeline().Record("probe", std::move(fields));
        return true;
    });
}

bool DesktopScenarioInput::Push(SDL_Event& event, std::string& error) const {
    if (SDL_PushEvent(&event) < 0) {
        error = std::string("SDL refused the event: ") + SDL_GetError();
        return false;
    }
    return true;
}

bool DesktopScenarioInput::Key(const nlohmann::json& arguments, std::string& error) const {
    const auto name = arguments.find("key");
    if (name == arguments.end() || !name->is_string()) {
        error = "\"key\" must name a key, as SDL names them (\"w\", \"space\", \"left shift\")";
        return false;
    }
    const SDL_Scancode scancode = SDL_GetScancodeFromName(name->get<std::string>().c_str());
    if (scancode == SDL_SCANCODE_UNKNOWN) {
        error = "no key named \"" + name->get<std::string>() + "\"";
        return false;
    }
    bool down = false;
    if (!ReadBool(arguments, "down", down, error)) return false;
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(window_);
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    return Push(event, error);
}

bool DesktopScenarioInput::MouseMove(engine::Engine& engine, const nlohmann::json& arguments, std::string& error) {
    int x = x_;
    int y = y_;
    if (const auto path = arguments.find("object"); path != arguments.end()) {
        const engine::GameObject* object = path->is_string() ? engine.Find(path->get<std::string>()) : nullptr;
        const auto* rect = object != nullptr ? object->GetComponent<engine::RectTransform>() : nullptr;
        if (rect == nullptr) {
            error = "\"object\" names no UI element: " + path->dump();
            return false;
        }
        // Screen pixels count from the bottom-left corner, the window's from the top-left.
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window_, &width, &height);
        const engine::Vector2 centre = rect->screenRect().center();
        x = static_cast<int>(std::lround(centre.x + arguments.value("dx", 0.0)));
        y = height - 1 - static_cast<int>(std::lround(centre.y)) + static_cast<int>(std::lround(arguments.value("dy", 0.0)));
    } else {
        const auto ax = arguments.find("x");
        const auto ay = arguments.find("y");
        if (ax == arguments.end() || ay == arguments.end() || !ax->is_number() || !ay->is_number()) {
            error = "\"mouse_move\" needs \"x\" and \"y\" (window pixels) or \"object\"";
            return false;
        }
        x = static_cast<int>(std::lround(ax->get<double>()));
        y = static_cast<int>(std::lround(ay->get<double>()));
    }
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(window_);
    event.motion.which = 0;
    event.motion.state = buttons_;
    event.motion.x = x;
    event.motion.y = y;
    // The first move has no earlier place to count from.
    event.motion.xrel = placed_ ? x - x_ : 0;
    event.motion.yrel = placed_ ? y - y_ : 0;
    placed_ = true;
    x_ = x;
    y_ = y;
    // A free pointer really moves, as a person's mouse would: Dear ImGui reads the pointer itself.
    if (SDL_GetRelativeMouseMode() == SDL_FALSE) SDL_WarpMouseInWindow(window_, x, y);
    return Push(event, error);
}

bool DesktopScenarioInput::MouseButton(engine::Engine& engine, const nlohmann::json& arguments, std::string& error) {
    if (arguments.contains("object") || arguments.contains("x")) {
        if (!MouseMove(engine, arguments, error)) return false;
    }
    Uint8 button = 0;
    Uint32 mask = 0;
    if (!ButtonFromName(arguments.value("button", std::string("left")), button, mask)) {
        error = "\"button\" must be \"left\", \"right\" or \"middle\"";
        return false;
    }
    bool down = false;
    if (!ReadBool(arguments, "down", down, error)) return false;
    buttons_ = down ? (buttons_ | mask) : (buttons_ & ~mask);
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(window_);
    event.button.which = 0;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x_;
    event.button.y = y_;
    return Push(event, error);
}

}  // namespace apps
