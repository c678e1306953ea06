/*
 * Registers scenario actions that build SDL events by hand and push them on SDL's queue, plus a
 * probe that records on the engine's timeline. Each action has a check that looks only at the
 * JSON, and a handler that repeats the check before it acts. Handlers look up what needs a running
 * program: key names, UI objects and the window's size. The mouse's place and held buttons, and
 * the finger's place and state, are kept between actions, so the order in which actions run
 * decides what the events say.
 */
#include "apps/desktop/desktop_scenario_input.h"

#include <algorithm>
#include <cmath>

#include "apps/desktop/player_probe.h"
#include "engine/json/checked_json.h"
#include "engine/kernel/engine.h"
#include "engine/ui/rect_transform.h"

namespace apps {

namespace {

using engine::json::Object;

// Window pixels and offsets: far past any window, still well inside an int.
constexpr double kLargestPixel = 100000.0;

// Unlike ReadPixels there is no fallback: a missing member is an error, as is a number such as 1
// in place of true.
bool ReadBool(const nlohmann::json& arguments, const char* name, bool& out, std::string& error) {
    const auto it = arguments.find(name);
    if (it == arguments.end() || !it->is_boolean()) {
        error = std::string("\"") + name + "\" must be true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

// A pixel number under `name`, `fallback` when absent.
bool ReadPixels(const nlohmann::json& arguments, const char* name, double fallback, double& out, std::string& error) {
    const Object args("", arguments);
    if (!args.Has(name)) {
        out = fallback;
        return true;
    }
    const auto read = args.Number(name, -kLargestPixel, kLargestPixel);
    if (!read.ok()) error = read.error;
    // Set even when the read failed, so callers must stop on false and not use the number.
    out = read.value;
    return read.ok();
}

// Gives both forms SDL uses: the button's number for a button event and its bit for the
// held-buttons mask. The right button is number 3 and bit 1 << 2, which is 4.
bool ButtonFromName(const std::string& name, Uint8& button, Uint32& mask) {
    if (name == "left") button = SDL_BUTTON_LEFT;
    else if (name == "right") button = SDL_BUTTON_RIGHT;
    else if (name == "middle") button = SDL_BUTTON_MIDDLE;
    else return false;
    mask = SDL_BUTTON(button);
    return true;
}

// The kinds and ranges of each action's members, checked when the scenario is read so that a
// malformed one is refused before the run starts; object names and keys are looked up when applied.
bool CheckPointer(const nlohmann::json& arguments, std::string& error) {
    const Object args("", arguments);
    // Takes the numbers read below, which are dropped: only their kind and range matter here. The
    // handler reads them again.
    double unused = 0.0;
    // An object wins over "x" and "y", as it does in PlaceOf, so those two are not looked at when
    // it is present.
    if (args.Has("object")) {
        if (const auto object = args.String("object"); !object.ok()) {
            error = object.error;
            return false;
        }
        return ReadPixels(arguments, "dx", 0.0, unused, error) && ReadPixels(arguments, "dy", 0.0, unused, error);
    }
    // Naming no place at all passes; actions that need one test for it before they call this.
    if (!args.Has("x") && !args.Has("y")) return true;
    if (!args.Has("x") || !args.Has("y")) {
        error = "\"x\" and \"y\" go together";
        return false;
    }
    return ReadPixels(arguments, "x", 0.0, unused, error) && ReadPixels(arguments, "y", 0.0, unused, error);
}

// Proves only that "key" is a text and "down" a boolean. Whether SDL knows the key is found out in
// Key, when the action runs.
bool CheckKey(const nlohmann::json& arguments, std::string& error) {
    const auto key = Object("", arguments).String("key");
    if (!key.ok()) {
        error = "\"key\" must name a key, as SDL names them (\"w\", \"space\", \"left shift\"): " + key.error;
        return false;
    }
    bool down = false;
    return ReadBool(arguments, "down", down, error);
}

bool CheckMouseMove(const nlohmann::json& arguments, std::string& error) {
    const Object args("", arguments);
    if (!args.Has("object") && (!args.Has("x") || !args.Has("y"))) {
        error = "\"mouse_move\" needs \"x\" and \"y\" (window pixels) or \"object\"";
        return false;
    }
    return CheckPointer(arguments, error);
}

bool CheckMouseButton(const nlohmann::json& arguments, std::string& error) {
    const Object args("", arguments);
    // The button may be left out; MouseButton then takes the left one.
    if (args.Has("button")) {
        Uint8 button = 0;
        Uint32 mask = 0;
        const auto name = args.String("button");
        if (!name.ok() || !ButtonFromName(name.value, button, mask)) {
            error = "\"button\" must be \"left\", \"right\" or \"middle\"";
            return false;
        }
    }
    bool down = false;
    return CheckPointer(arguments, error) && ReadBool(arguments, "down", down, error);
}

bool CheckTouch(const nlohmann::json& arguments, std::string& error) {
    bool down = false;
    if (!ReadBool(arguments, "down", down, error)) return false;
    const Object args("", arguments);
    // Testing "x" alone is enough, because CheckPointer below refuses an "x" without a "y".
    // Lifting needs no place: the finger goes up where it went down.
    if (down && !args.Has("object") && !args.Has("x")) {
        error = "a \"touch\" that puts the finger down needs \"x\" and \"y\" (window pixels) or \"object\"";
        return false;
    }
    return CheckPointer(arguments, error);
}

// SDL carries typed text in a fixed buffer with room for this many bytes.
constexpr std::size_t kLongestText = sizeof(SDL_TextInputEvent::text) - 1;

// The limit counts bytes, not characters, so a text with accented letters reaches it sooner than a
// plain one.
bool CheckText(const nlohmann::json& arguments, std::string& error) {
    const auto text = Object("", arguments).String("text");
    if (!text.ok() || text.value.empty() || text.value.size() > kLongestText) {
        error = "\"text\" must be a text of 1 to " + std::to_string(kLongestText) + " bytes";
        return false;
    }
    return true;
}

bool CheckProbe(const nlohmann::json& arguments, std::string& error) {
    const Object args("", arguments);
    if (!args.Has("label")) return true;
    const auto label = args.String("label");
    if (!label.ok()) error = label.error;
    return label.ok();
}

}  // namespace

// Each action is registered with its handler and its check. The handlers run the check first and
// rely on && to stop there, since some of them, such as Text, read members without testing that
// they exist.
void DesktopScenarioInput::Register(ActionRegistry& registry) {
    registry.Register(
        "key",
        [this](engine::Engine&, const nlohmann::json& arguments, std::string& error) {
            return CheckKey(arguments, error) && Key(arguments, error);
        },
        CheckKey);
    registry.Register(
        "text",
        [this](engine::Engine&, const nlohmann::json& arguments, std::string& error) {
            return CheckText(arguments, error) && Text(arguments, error);
        },
        CheckText);
    registry.Register(
        "mouse_move",
        [this](engine::Engine& engine, const nlohmann::json& arguments, std::string& error) {
            return CheckMouseMove(arguments, error) && MouseMove(engine, arguments, error);
        },
        CheckMouseMove);
    registry.Register(
        "mouse_button",
        [this](engine::Engine& engine, const nlohmann::json& arguments, std::string& error) {
            return CheckMouseButton(arguments, error) && MouseButton(engine, arguments, error);
        },
        CheckMouseButton);
    registry.Register(
        "touch",
        [this](engine::Engine& engine, const nlohmann::json& arguments, std::string& error) {
            return CheckTouch(arguments, error) && Touch(engine, arguments, error);
        },
        CheckTouch);
    registry.Register(
        "probe",
        [](engine::Engine& engine, const nlohmann::json& arguments, std::string& error) {
            if (!CheckProbe(arguments, error)) return false;
            // The probe pushes no event and uses nothing of this object, so its handler captures
            // nothing. It reads the state at the moment the action runs; events pushed just before
            // it may still be waiting in the queue.
            nlohmann::json fields = ProbePlayer(engine);
            const auto label = arguments.find("label");
            // The label is written even when none was given, as an empty text, so every probe
            // record has the field.
            fields["label"] = label != arguments.end() ? label->get<std::string>() : std::string();
            engine.timeline().Record("probe", std::move(fields));
            return true;
        },
        CheckProbe);
}

// SDL copies the event into its queue, so callers can pass a local one. Only a negative result is
// a failure: zero means an event filter dropped the event, and that counts as done here.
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
    // The name is matched to a physical key without regard to case. The key code below is then
    // worked out from that key under the current keyboard layout, so the two can name different
    // letters on a layout other than US.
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

bool DesktopScenarioInput::Text(const nlohmann::json& arguments, std::string& error) const {
    // Indexing a const JSON object needs the member to be there, which CheckText has made sure of
    // before this is called.
    const std::string& typed = arguments["text"].get_ref<const std::string&>();
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = SDL_GetWindowID(window_);
    // copy writes no terminating zero. The event starts out all zeros and the length stops one
    // byte short of the buffer, so the text always ends properly.
    typed.copy(event.text.text, std::min(typed.size(), kLongestText));
    return Push(event, error);
}

// `x` and `y` come in holding the place to use when the arguments name none, and callers set them
// to the last known place beforehand. An object that is not found and one without a RectTransform
// are refused alike.
bool DesktopScenarioInput::PlaceOf(engine::Engine& engine, const nlohmann::json& arguments, int& x, int& y,
                                   std::string& error) const {
    if (const auto path = arguments.find("object"); path != arguments.end()) {
        const engine::GameObject* object = path->is_string() ? engine.Find(path->get<std::string>()) : nullptr;
        const auto* rect = object != nullptr ? object->GetComponent<engine::RectTransform>() : nullptr;
        if (rect == nullptr) {
            error = "\"object\" names no UI element: " + engine::json::Describe(*path);
            return false;
        }
        // Screen pixels count from the bottom-left corner, the window's from the top-left.
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window_, &width, &height);
        // The centre is read when the action runs, so a scenario follows an element that has moved
        // or a window that has another size.
        const engine::Vector2 centre = rect->screenRect().center();
        double dx = 0.0;
        double dy = 0.0;
        if (!ReadPixels(arguments, "dx", 0.0, dx, error) || !ReadPixels(arguments, "dy", 0.0, dy, error)) return false;
        x = static_cast<int>(std::lround(std::clamp(static_cast<double>(centre.x) + dx, -kLargestPixel, kLargestPixel)));
        // Flips the vertical axis, then adds dy, which counts downwards like the window's pixels.
        // In a window 720 high, a centre at 100 from the bottom with dy 10 gives 719 - 100 + 10 =
        // 629 from the top.
        y = height - 1 - static_cast<int>(std::lround(std::clamp(static_cast<double>(centre.y), -kLargestPixel, kLargestPixel))) +
            static_cast<int>(std::lround(dy));
    } else if (arguments.contains("x")) {
        double ax = 0.0;
        double ay = 0.0;
        if (!ReadPixels(arguments, "x", 0.0, ax, error) || !ReadPixels(arguments, "y", 0.0, ay, error)) return false;
        x = static_cast<int>(std::lround(ax));
        y = static_cast<int>(std::lround(ay));
    }
    return true;
}

// Builds one motion event with both the new place and the step from the last one, then remembers
// the new place for the next move and for button events. From 700, 360 to 720, 350 the step is 20,
// -10.
bool DesktopScenarioInput::MouseMove(engine::Engine& engine, const nlohmann::json& arguments, std::string& error) {
    int x = x_;
    int y = y_;
    if (!PlaceOf(engine, arguments, x, y, error)) return false;
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(window_);
    event.motion.which = 0;
    // The buttons still held go along with the motion, so a press, a move and a release read as a
    // drag.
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
    // The move is pushed before the button, so whoever reads the queue sees the pointer arrive
    // first and the press land on the new place. With no place named, the button acts where the
    // last move ended.
    if (arguments.contains("object") || arguments.contains("x")) {
        if (!MouseMove(engine, arguments, error)) return false;
    }
    Uint8 button = 0;
    Uint32 mask = 0;
    const auto name = arguments.find("button");
    const bool named = name == arguments.end() || name->is_string();
    if (!named || !ButtonFromName(name == arguments.end() ? "left" : name->get<std::string>(), button, mask)) {
        error = "\"button\" must be \"left\", \"right\" or \"middle\"";
        return false;
    }
    bool down = false;
    if (!ReadBool(arguments, "down", down, error)) return false;
    // Keeps one bit for each held button: with left down (1), pressing right gives 5, and letting
    // go of left then leaves 4. MouseMove reports this mask.
    buttons_ = down ? (buttons_ | mask) : (buttons_ & ~mask);
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(window_);
    event.button.which = 0;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Every press counts as a single click, however soon it follows the one before.
    event.button.clicks = 1;
    // The remembered place, which the move above has already brought up to date.
    event.button.x = x_;
    event.button.y = y_;
    return Push(event, error);
}

// Plays one finger going down or up. The finger has its own remembered place, apart from the
// mouse's, and an action that names none uses it.
bool DesktopScenarioInput::Touch(engine::Engine& engine, const nlohmann::json& arguments, std::string& error) {
    bool down = false;
    if (!ReadBool(arguments, "down", down, error)) return false;
    // Downs and lifts must alternate, starting with a down. A second down or a lift with no finger
    // on the window is refused before anything is pushed.
    if (down == touching_) {
        error = down ? "the finger is already down" : "no finger is down";
        return false;
    }
    int x = touchX_;
    int y = touchY_;
    if (!PlaceOf(engine, arguments, x, y, error)) return false;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    // The finger's place is divided by these sizes further down, so neither may be zero.
    if (width <= 0 || height <= 0) {
        error = "the window has no size to touch";
        return false;
    }
    const Uint32 window = SDL_GetWindowID(window_);
    // What SDL sends for one finger with its touch-to-mouse copies on: the mouse copy (a move to
    // the finger and the left button) first, then the finger itself, at fractions of the window.
    if (down) {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = window;
        // Marks the mouse events as copies of a touch, so a reader that handles fingers itself can
        // tell them from a real mouse and not act twice.
        motion.motion.which = SDL_TOUCH_MOUSEID;
        motion.motion.x = x;
        motion.motion.y = y;
        if (!Push(motion, error)) return false;
        // SDL's mouse goes where the finger is.
        if (SDL_GetRelativeMouseMode() == SDL_FALSE) SDL_WarpMouseInWindow(window_, x, y);
    }
    SDL_Event button{};
    button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    button.button.windowID = window;
    button.button.which = SDL_TOUCH_MOUSEID;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    button.button.clicks = 1;
    button.button.x = x;
    button.button.y = y;
    if (!Push(button, error)) return false;
    SDL_Event finger{};
    finger.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    // The same two numbers serve for down and up, which lets a reader match the lift to the finger
    // it saw go down.
    finger.tfinger.touchId = 1;
    finger.tfinger.fingerId = 1;
    // SDL gives finger places as fractions of the window: pixel 1183, 52 in a window of 1280 by
    // 720 becomes about 0.924, 0.072.
    finger.tfinger.x = static_cast<float>(x) / static_cast<float>(width);
    finger.tfinger.y = static_cast<float>(y) / static_cast<float>(height);
    finger.tfinger.pressure = down ? 1.0f : 0.0f;
    finger.tfinger.windowID = window;
    if (!Push(finger, error)) return false;
    // Stored only once every event is on the queue, so a failed push leaves the finger's
    // remembered state as it was.
    touching_ = down;
    touchX_ = x;
    touchY_ = y;
    return true;
}

}  // namespace apps
