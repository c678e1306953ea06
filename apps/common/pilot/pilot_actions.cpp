/*
 * Registers the pilot's scenario actions, each as a pair: a check that looks only at the
 * arguments, and an apply function that repeats the check before it acts. Walks, presses and waits
 * become PilotSteps appended to the PlayerPilot's queue, so they run in later frames. Autoplay and
 * the gold grant act within the call, while a click goes to the UI's pointer input or straight to
 * the element's handlers. A refusal returns false or nothing and leaves its reason in `error`.
 */
#include "apps/common/pilot/pilot_actions.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "apps/common/pilot/player_pilot.h"
#include "apps/runner/scenario.h"
#include "engine/kernel/engine.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_geometry.h"
#include "engine/ui/ui_module.h"
#include "game/data/save_data_manager.h"
#include "game/tools/cheats/cheat_ui.h"
#include "game/ui/hud/in_game_ui.h"
#include "game/ui/master_ui.h"

namespace apps::pilot {

namespace {

using nlohmann::json;

// A positive, finite number of seconds under `key`, or `fallback` when absent.
bool ReadSeconds(const json& arguments, const char* key, bool required, float fallback, float& out, std::string& error) {
    // Only a missing key takes the fallback: a key that is present with null goes on to the number
    // test and is refused.
    if (!arguments.contains(key)) {
        if (required) {
            error = std::string("needs a number of seconds \"") + key + "\"";
            return false;
        }
        out = fallback;
        return true;
    }
    // A day is longer than any run a scenario drives.
    constexpr double kLongest = 86400.0;
    const json& value = arguments[key];
    // is_number has to come first, because get<double> throws on a string, a bool or null. Zero is
    // refused and exactly 86400 is accepted.
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() <= 0.0 ||
        value.get<double>() > kLongest) {
        error = std::string("\"") + key + "\" must be a number of seconds above 0 and at most 86400";
        return false;
    }
    out = value.get<float>();
    return true;
}

// The target is read before the timeout, so when both are wrong the error speaks of the target.
std::optional<PilotStep> WalkStep(const json& arguments, std::string& error) {
    const auto target = ParseTarget(arguments, error);
    if (!target) return std::nullopt;
    float timeout = 0.0f;
    if (!ReadSeconds(arguments, "timeout", false, PilotStep::kWalkTimeout, timeout, error)) return std::nullopt;
    return PilotStep::Walk(*target, timeout);
}

std::optional<PilotStep> InteractStep(const json& arguments, std::string& error) {
    float timeout = 0.0f;
    if (!ReadSeconds(arguments, "timeout", false, PilotStep::kInteractTimeout, timeout, error)) return std::nullopt;
    return PilotStep::Interact(timeout);
}

// The length is required here, so the 0 passed as fallback is never used. What is a timeout for
// the other steps is the whole purpose of this one.
std::optional<PilotStep> WaitStep(const json& arguments, std::string& error) {
    float seconds = 0.0f;
    if (!ReadSeconds(arguments, "seconds", true, 0.0f, seconds, error)) return std::nullopt;
    return PilotStep::Wait(seconds);
}

// Serves both as the registered check and as the guard in the apply function, where it makes the
// later get<bool> certain to find a boolean. The number 1 or the text "true" is refused.
bool CheckAutoplay(const json& arguments, std::string& error) {
    if (!arguments.contains("enabled") || !arguments["enabled"].is_boolean()) {
        error = "needs \"enabled\": true or false";
        return false;
    }
    return true;
}

bool CheckGold(const json& arguments, std::string& error) {
    // A fraction is refused even when it is whole in value: 5000 passes, 5000.0 does not, since
    // JSON stores it as floating point. An unsigned value too big for long long turns negative in
    // the conversion and is refused by the same test.
    if (!arguments.contains("amount") || !arguments["amount"].is_number_integer() ||
        arguments["amount"].get<long long>() <= 0) {
        error = "needs a whole, positive \"amount\" of gold";
        return false;
    }
    // Compared as long long, before any narrowing, so 2147483648 is seen as too large instead of
    // wrapping.
    if (arguments["amount"].get<long long>() > std::numeric_limits<std::int32_t>::max()) {
        error = "\"amount\" must be at most 2147483647, what the developer panel takes";
        return false;
    }
    return true;
}

// Goes through the panel's own field and grant method instead of changing the gold itself, so a
// scenario exercises the same path as a developer. Needs a live HUD; the amount has already passed
// CheckGold.
bool GrantThroughPanel(std::int64_t amount, std::string& error) {
    using Game01::Scripts::UI::MasterUI;
    MasterUI* registry = MasterUI::Global.get();
    auto* hud = registry != nullptr ? registry->Get<Game01::Scripts::UI::InGame::InGameUI>() : nullptr;
    if (hud == nullptr) {
        error = "there is no HUD to open the developer panel from";
        return false;
    }
    // The panel is looked up after this call, and its active state then tells whether opening it
    // worked.
    hud->OpenCheat();
    auto* panel = registry->Get<Game01::Scripts::UI::Cheat::CheatUI>();
    engine::InputField* field = panel != nullptr ? panel->moneyText.get() : nullptr;
    if (field == nullptr || !panel->gameObject().activeInHierarchy()) {
        error = "the developer panel did not open";
        return false;
    }
    // GrantMoney takes no argument, so the amount must be in the field before it is called. The
    // panel is hidden last, or it would stay open over the HUD for the steps that follow.
    field->SetText(std::to_string(amount));
    panel->GrantMoney();
    panel->HideScreen();
    return true;
}

// Looks at the path's form only. Whether an object is there can only be known when the action
// runs, so ClickUi reports that.
bool CheckClick(const json& arguments, std::string& error) {
    const auto object = arguments.find("object");
    if (object == arguments.end() || !object->is_string() || object->get<std::string>().empty()) {
        error = "needs an \"object\" path such as \"MasterUI/Screens/InGameUI/MenuButtons/ShopButton\"";
        return false;
    }
    return true;
}

// A tap on a UI element, as a finger gives it: through the UI's pointer input at the element's
// centre when the program has it; without it (headless runs) the element's own handlers get the
// down, up and click the pointer would have delivered (an on-screen control that acts on the
// press, such as the jump button, takes no click but still takes the tap).
bool ClickUi(engine::Engine& engine, const std::string& path, std::string& error) {
    engine::GameObject* object = engine.Find(path);
    if (object == nullptr) {
        error = "no active object at \"" + path + "\"";
        return false;
    }
    constexpr int kPointerId = 7;
    if (engine::UiModule* ui = engine.GetModule<engine::UiModule>()) {
        // The centre is worked out from the element's current rectangle and the UI's screen size.
        // Down and up use the same point and pointer id, so together they form a tap and not a
        // drag.
        const engine::Vector2 centre = engine::GeometryOf(*object, ui->settings().screenSize).screenRect().center();
        ui->PointerDown(kPointerId, centre);
        ui->PointerUp(kPointerId, centre);
        // True means that the tap was handed to the UI; unlike the path below, this one does not
        // test whether the element has a handler.
        return true;
    }
    engine::PointerEventData event;
    event.pointerId = kPointerId;
    const auto downs = object->GetComponents<engine::IPointerDownHandler>();
    const auto ups = object->GetComponents<engine::IPointerUpHandler>();
    const auto clicks = object->GetComponents<engine::IPointerClickHandler>();
    // One kind of handler is enough. The tap is refused only when all three lists are empty, which
    // catches a path that names a plain container.
    if (clicks.empty() && downs.empty() && ups.empty()) {
        error = "\"" + path + "\" takes no clicks";
        return false;
    }
    // Down, up, click is the order a real pointer gives, and a handler may depend on having seen
    // the press before the release or the click.
    for (auto* handler : downs) handler->OnPointerDown(event);
    for (auto* handler : ups) handler->OnPointerUp(event);
    for (auto* handler : clicks) handler->OnPointerClick(event);
    return true;
}

// A step action: the same reading checks the scenario and builds the step when it is applied.
using StepReader = std::optional<PilotStep> (*)(const json&, std::string&);
// `read` is a plain function pointer captured by value, so both lambdas stay valid after this
// function returns.
void RegisterStep(ActionRegistry& actions, const char* name, StepReader read) {
    actions.Register(
        name,
        [read](engine::Engine& engine, const json& arguments, std::string& error) {
            // The step is built anew here because the check below keeps only whether reading
            // succeeded and drops the step.
            auto step = read(arguments, error);
            if (!step) return false;
            // Of creates the pilot if the scene has none. Success means queued, not finished: a
            // walk that times out later is reported by the pilot, not by this action.
            PlayerPilot::Of(engine).Enqueue(std::move(*step));
            return true;
        },
        [read](const json& arguments, std::string& error) { return read(arguments, error).has_value(); });
}

}  // namespace

void RegisterPilotActions(ActionRegistry& actions) {
    // The three step names are spelled as in PilotStep::Name, which the timeline and the failure
    // lines use; change them together.
    RegisterStep(actions, "walk_to", WalkStep);
    RegisterStep(actions, "interact", InteractStep);
    RegisterStep(actions, "wait", WaitStep);
    // Not a queued step: the switch is set at once, even while earlier steps still wait. Switching
    // off drops autoplay's own steps and keeps those of the scenario.
    actions.Register(
        "autoplay",
        [](engine::Engine& engine, const json& arguments, std::string& error) {
            if (!CheckAutoplay(arguments, error)) return false;
            PlayerPilot::Of(engine).SetAutoplay(arguments["enabled"].get<bool>());
            return true;
        },
        CheckAutoplay);
    // The developer grant, as a developer gives it: the HUD's developer button opens the panel,
    // the amount goes into its field, its grant button adds it, and the panel closes again.
    actions.Register(
        "grant_gold",
        [](engine::Engine&, const json& arguments, std::string& error) {
            if (!CheckGold(arguments, error)) return false;
            // Tested at run time and not in CheckGold, because a profile may not exist yet when
            // the scenario is read.
            if (Game01::Scripts::Manager::SaveDataManager::Global.get() == nullptr) {
                error = "there is no profile to give gold to";
                return false;
            }
            return GrantThroughPanel(arguments["amount"].get<std::int64_t>(), error);
        },
        CheckGold);
    // Also bypasses the pilot's queue, so a click listed after a walk does not wait for the walk
    // to end.
    actions.Register(
        "click",
        [](engine::Engine& engine, const json& arguments, std::string& error) {
            if (!CheckClick(arguments, error)) return false;
            return ClickUi(engine, arguments["object"].get<std::string>(), error);
        },
        CheckClick);
}

}  // namespace apps::pilot
