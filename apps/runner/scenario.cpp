/*
 * Turns a scenario's JSON text into a time-ordered list of actions and holds the registry that
 * carries them out. Parsing asks the registry whether each action is known and its arguments
 * acceptable, and the first problem refuses the whole scenario, so mistakes in the text surface
 * before a frame is run. Built-in actions that take arguments share one reader between their check
 * and their handler, which keeps the two in agreement. What depends on the running game, such as
 * whether a message's target exists, can only fail when the action is applied. Failures are
 * reported through an error string beside a false or empty result.
 */
#include "apps/runner/scenario.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/json/checked_json.h"
#include "engine/kernel/engine.h"
#include "engine/storage/atomic_file.h"

namespace apps {

namespace {

using engine::json::Object;

// A scenario of a long run is a few hundred actions.
constexpr std::size_t kLargestScenario = std::size_t{4} << 20;
// Values a message or the engine can use without overflowing a float: the world is far smaller.
constexpr double kLargestMessageNumber = 1.0e6;
constexpr double kLargestTimeScale = 100.0;
// Ten days of run time: far beyond any run, and still exact in a double.
constexpr double kLatestActionSeconds = 864000.0;

// A JSON value as the one argument of a message: bool, number (float), text, [x, y] or [x, y, z].
std::optional<std::any> MessageArgument(const nlohmann::json& value, std::string& error) {
    // Assigns out even when the number is refused, so callers must drop it on false, as both uses
    // below do.
    const auto number = [&](const nlohmann::json& item, std::string_view where, float& out) {
        const auto read = engine::json::NumberAt(item, where, -kLargestMessageNumber, kLargestMessageNumber);
        if (!read.ok()) error = read.error;
        out = static_cast<float>(read.value);
        return read.ok();
    };
    // An empty std::any means a message without an argument, which is valid; a refusal is
    // std::nullopt instead.
    if (value.is_null()) return std::any{};
    if (value.is_boolean()) return std::any(value.get<bool>());
    if (value.is_string()) return std::any(value.get<std::string>());
    if (value.is_number()) {
        float out = 0.0f;
        if (!number(value, "value", out)) return std::nullopt;
        // Whole numbers become floats as well: a JSON 3 is passed on as 3.0f, and a std::any_cast
        // to int would not match it.
        return std::any(out);
    }
    if (value.is_array() && (value.size() == 2 || value.size() == 3)) {
        float xyz[3] = {0.0f, 0.0f, 0.0f};
        for (std::size_t i = 0; i < value.size(); ++i)
            if (!number(value[i], "value[" + std::to_string(i) + "]", xyz[i])) return std::nullopt;
        // The size picks the type: [1, 2] becomes a Vector2 and [1, 2, 0] a Vector3, even though
        // the third number is zero.
        if (value.size() == 2) return std::any(engine::Vector2{xyz[0], xyz[1]});
        return std::any(engine::Vector3{xyz[0], xyz[1], xyz[2]});
    }
    error = "value: expected a bool, number, text, [x, y] or [x, y, z], got " + engine::json::Describe(value);
    return std::nullopt;
}

// A message's arguments once read and checked; value is empty when the message carries none.
struct MessageArguments {
    std::string object;
    std::string name;
    std::any value;
};

// Used by both the check and the handler of "message", so a message that passes parsing is read
// the same way when it is sent.
std::optional<MessageArguments> ReadMessage(const nlohmann::json& arguments, std::string& error) {
    const Object args("", arguments);
    const auto object = args.String("object");
    const auto name = args.String("name");
    // Reports the first problem in this order: the arguments as a whole, then the object, then the
    // name.
    for (const std::string* problem : {&args.error(), &object.error, &name.error}) {
        if (!problem->empty()) {
            error = *problem;
            return std::nullopt;
        }
    }
    if (object.value.empty() || name.value.empty()) {
        error = "a message needs \"object\" and \"name\"";
        return std::nullopt;
    }
    // A missing "value" is treated like an explicit null: the message goes out without an
    // argument.
    const nlohmann::json* value = args.Find("value");
    auto argument = MessageArgument(value != nullptr ? *value : nlohmann::json(), error);
    if (!argument) return std::nullopt;
    return MessageArguments{object.value, name.value, std::move(*argument)};
}

bool SendMessageAction(engine::Engine& engine, const nlohmann::json& args, std::string& error) {
    auto message = ReadMessage(args, error);
    if (!message) return false;
    // A name takes precedence over a tag: the tag is tried only when no object is found by name.
    // This lookup has no counterpart in the check, because objects come and go during the run.
    engine::GameObject* target = engine.Find(message->object);
    if (target == nullptr) target = engine.FindWithTag(message->object);
    if (target == nullptr) {
        error = "no active object or tag \"" + message->object + "\"";
        return false;
    }
    // The action counts as done once a target is found; what the message leads to is not looked
    // at.
    target->SendMessage(message->name, message->value);
    return true;
}

// An optional holding false is a valid answer, the network being off, so callers test the optional
// itself before they read the bool.
std::optional<bool> ReadReachable(const nlohmann::json& arguments, std::string& error) {
    const auto reachable = Object("", arguments).Bool("reachable");
    if (!reachable.ok()) error = reachable.error;
    return reachable.ok() ? std::optional<bool>(reachable.value) : std::nullopt;
}

// Both ends of 0 to 100 are accepted, so a scale of 0 is a valid value and not a sign of failure.
std::optional<float> ReadTimeScale(const nlohmann::json& arguments, std::string& error) {
    const auto scale = Object("", arguments).Number("scale", 0.0, kLargestTimeScale);
    if (!scale.ok()) error = scale.error;
    return scale.ok() ? std::optional<float>(static_cast<float>(scale.value)) : std::nullopt;
}

}  // namespace

// The built-in actions are in place as soon as a registry exists. One registered later under the
// same name replaces the built-in.
ActionRegistry::ActionRegistry() {
    Register("message", SendMessageAction, [](const nlohmann::json& args, std::string& error) {
        return ReadMessage(args, error).has_value();
    });
    // Registered without a check, so extra fields in the entry are ignored; the same holds for
    // "resume" and "quit".
    Register("pause", [](engine::Engine& e, const nlohmann::json&, std::string&) {
        e.SetApplicationPaused(true);
        return true;
    });
    Register("resume", [](engine::Engine& e, const nlohmann::json&, std::string&) {
        e.SetApplicationPaused(false);
        return true;
    });
    Register(
        "network",
        [](engine::Engine& e, const nlohmann::json& args, std::string& error) {
            const auto reachable = ReadReachable(args, error);
            if (!reachable) return false;
            e.SetInternetReachability(*reachable ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                 : engine::NetworkReachability::NotReachable);
            return true;
        },
        [](const nlohmann::json& args, std::string& error) { return ReadReachable(args, error).has_value(); });
    Register(
        "time_scale",
        [](engine::Engine& e, const nlohmann::json& args, std::string& error) {
            const auto scale = ReadTimeScale(args, error);
            if (!scale) return false;
            e.time().SetTimeScale(*scale);
            return true;
        },
        [](const nlohmann::json& args, std::string& error) { return ReadTimeScale(args, error).has_value(); });
    Register("quit", [](engine::Engine& e, const nlohmann::json&, std::string&) {
        e.Quit();
        return true;
    });
}

void ActionRegistry::Register(std::string name, ActionHandler handler, ActionCheck check) {
    // Registering a name again without a check has to remove the old one, or the new handler's
    // arguments would be judged by the rules of the handler it replaced.
    if (check) checks_[name] = std::move(check);
    else checks_.erase(name);
    // The name is moved from only here, after its last use as a key for the checks.
    handlers_[std::move(name)] = std::move(handler);
}

// A name without a check passes, and so does an unknown one; ParseScenario therefore asks Has
// first.
bool ActionRegistry::Check(const ScenarioAction& action, std::string& error) const {
    const auto it = checks_.find(action.action);
    return it == checks_.end() || it->second(action.arguments, error);
}

bool ActionRegistry::Apply(engine::Engine& engine, const ScenarioAction& action, std::string& error) const {
    const auto it = handlers_.find(action.action);
    // Looked up again here, so an action that did not come through ParseScenario gets an error
    // instead of a call through a missing handler.
    if (it == handlers_.end()) {
        error = "unknown action \"" + action.action + "\"";
        return false;
    }
    return it->second(engine, action.arguments, error);
}

std::vector<std::string> ActionRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, handler] : handlers_) names.push_back(name);
    return names;
}

std::optional<std::string> ReadScenarioFile(const std::filesystem::path& file, std::string& error) {
    std::string problem;
    std::optional<std::string> text = engine::ReadWholeFile(file, &problem, kLargestScenario);
    if (!text) {
        error = "cannot read the scenario: " + problem;
        return std::nullopt;
    }
    // A file of nothing but white space gets a message of its own rather than a JSON syntax error.
    if (text->find_first_not_of(" \t\r\n") == std::string::npos) {
        error = "the scenario " + engine::json::QuotedPath(file) + " is empty";
        return std::nullopt;
    }
    return text;
}

std::optional<Scenario> ParseScenario(const std::string& text, const ActionRegistry& registry, std::string& error) {
    // Actions are nested three deep.
    const engine::json::Document document = engine::json::Parse(text, engine::json::Limits{32, kLargestScenario});
    if (!document.ok()) {
        error = "the scenario is not valid JSON: " + document.error;
        return std::nullopt;
    }
    const Object root("", document.value);
    const auto actions = root.Array("actions");
    if (!root.ok() || !actions.ok()) {
        error = "the scenario must be an object with an \"actions\" array";
        return std::nullopt;
    }
    Scenario scenario;
    std::size_t index = 0;
    for (const nlohmann::json& entry : *actions.value) {
        // Counts from zero in the order of the file, before sorting: a problem in the third entry
        // is reported as "action 2".
        const std::string where = "action " + std::to_string(index++);
        if (!entry.is_object()) {
            error = where + " is not an object";
            return std::nullopt;
        }
        const Object fields("", entry);
        const auto at = fields.Number("at", 0.0, kLatestActionSeconds);
        if (!at.ok()) {
            error = where + " needs a time \"at\" from 0 to " + std::to_string(static_cast<int>(kLatestActionSeconds)) +
                    " seconds (" + at.error + ")";
            return std::nullopt;
        }
        const auto name = fields.String("action");
        if (!name.ok()) {
            error = where + " needs an \"action\" name (" + name.error + ")";
            return std::nullopt;
        }
        // The whole entry serves as the arguments, so they sit beside the time and name: {"at": 2,
        // "action": "time_scale", "scale": 0.5} hands all three fields to the handler.
        ScenarioAction action{at.value, name.value, entry};
        if (!registry.Has(action.action)) {
            // Only the first 60 bytes of an unknown name are repeated, which keeps the message
            // short whatever the file holds.
            error = where + " names an unknown action \"" + action.action.substr(0, 60) + "\"";
            return std::nullopt;
        }
        if (std::string problem; !registry.Check(action, problem)) {
            error = where + " (\"" + action.action + "\"): " + problem;
            return std::nullopt;
        }
        scenario.actions.push_back(std::move(action));
    }
    // The sort must be stable so that actions due at the same time keep their order in the file:
    // times 5, 2, 5 become 2, then the first 5, then the second.
    std::stable_sort(scenario.actions.begin(), scenario.actions.end(),
                     [](const ScenarioAction& a, const ScenarioAction& b) { return a.atSeconds < b.atSeconds; });
    return scenario;
}

}  // namespace apps
