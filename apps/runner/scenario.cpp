/*
 * Turns scenario JSON into a time-sorted list of actions and carries those actions out by name.
 * The registry maps each name to a handler and, if one was given, a check. ParseScenario uses the
 * registry to refuse unknown names and malformed arguments before the run starts; Apply later
 * calls the handler with the engine. Game actions therefore have to be registered before a
 * scenario naming them is parsed.
 */
#include "apps/runner/scenario.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/kernel/engine.h"

namespace apps {

namespace {
// A JSON value as the one argument of a message: bool, number (float), text, [x, y] or [x, y, z].
std::optional<std::any> MessageArgument(const nlohmann::json& value) {
    // An empty std::any means "no argument" and is a valid result, unlike the nullopt at the end,
    // which means the value has no matching type.
    if (value.is_null()) return std::any{};
    if (value.is_boolean()) return std::any(value.get<bool>());
    // Integers become float as well: 3 arrives as 3.0f, so a receiver has to expect a float.
    if (value.is_number()) return std::any(value.get<float>());
    if (value.is_string()) return std::any(value.get<std::string>());
    // The length and every element are checked before the reads below: [1, 2] becomes a Vector2,
    // while [1, "a"] or a list of four falls through to nullopt.
    if (value.is_array() && (value.size() == 2 || value.size() == 3) &&
        std::all_of(value.begin(), value.end(), [](const nlohmann::json& v) { return v.is_number(); })) {
        if (value.size() == 2) return std::any(engine::Vector2{value[0].get<float>(), value[1].get<float>()});
        return std::any(engine::Vector3{value[0].get<float>(), value[1].get<float>(), value[2].get<float>()});
    }
    return std::nullopt;
}

bool SendMessageAction(engine::Engine& engine, const nlohmann::json& args, std::string& error) {
    const std::string object = args.value("object", "");
    const std::string name = args.value("name", "");
    if (object.empty() || name.empty()) {
        error = "a message needs \"object\" and \"name\"";
        return false;
    }
    // An object's name wins over a tag; the tag is tried only when no object has that name.
    engine::GameObject* target = engine.Find(object);
    if (target == nullptr) target = engine.FindWithTag(object);
    if (target == nullptr) {
        error = "no active object or tag \"" + object + "\"";
        return false;
    }
    // A missing "value" is treated like an explicit null and sends the message without an
    // argument. The contains test is needed because operator[] on a const JSON object requires the
    // key to exist.
    const auto argument = MessageArgument(args.contains("value") ? args["value"] : nlohmann::json());
    if (!argument) {
        error = "the value of message \"" + name + "\" is not a bool, number, text or vector";
        return false;
    }
    target->SendMessage(name, *argument);
    return true;
}
}  // namespace

// The built-in actions are registered without a check, so their bad arguments show up only when
// the action is applied, in the middle of a run.
ActionRegistry::ActionRegistry() {
    Register("message", SendMessageAction);
    Register("pause", [](engine::Engine& e, const nlohmann::json&, std::string&) {
        e.SetApplicationPaused(true);
        return true;
    });
    Register("resume", [](engine::Engine& e, const nlohmann::json&, std::string&) {
        e.SetApplicationPaused(false);
        return true;
    });
    Register("network", [](engine::Engine& e, const nlohmann::json& args, std::string& error) {
        if (!args.contains("reachable") || !args["reachable"].is_boolean()) {
            error = "\"network\" needs \"reachable\": true or false";
            return false;
        }
        e.SetInternetReachability(args["reachable"].get<bool>()
                                      ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                      : engine::NetworkReachability::NotReachable);
        return true;
    });
    Register("time_scale", [](engine::Engine& e, const nlohmann::json& args, std::string& error) {
        if (!args.contains("scale") || !args["scale"].is_number()) {
            error = "\"time_scale\" needs a number \"scale\"";
            return false;
        }
        e.time().SetTimeScale(args["scale"].get<float>());
        return true;
    });
    Register("quit", [](engine::Engine& e, const nlohmann::json&, std::string&) {
        e.Quit();
        return true;
    });
}

// Registering a name again replaces its handler, and its old check goes too: without a new check
// the old one is erased, so it cannot judge arguments meant for the new handler.
void ActionRegistry::Register(std::string name, ActionHandler handler, ActionCheck check) {
    if (check) checks_[name] = std::move(check);
    else checks_.erase(name);
    // The name is moved only here, after its last use as a key for the checks.
    handlers_[std::move(name)] = std::move(handler);
}

// An unknown name also passes, as it has no check; ParseScenario asks Has first.
bool ActionRegistry::Check(const ScenarioAction& action, std::string& error) const {
    const auto it = checks_.find(action.action);
    return it == checks_.end() || it->second(action.arguments, error);
}

bool ActionRegistry::Apply(engine::Engine& engine, const ScenarioAction& action, std::string& error) const {
    const auto it = handlers_.find(action.action);
    if (it == handlers_.end()) {
        error = "unknown action \"" + action.action + "\"";
        return false;
    }
    return it->second(engine, action.arguments, error);
}

// The names come out in alphabetical order, which is the order of the map.
std::vector<std::string> ActionRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, handler] : handlers_) names.push_back(name);
    return names;
}

std::optional<Scenario> ParseScenario(const std::string& text, const ActionRegistry& registry, std::string& error) {
    // The false turns exceptions off, so bad syntax gives a discarded value to test for.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "the scenario is not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object() || !root.contains("actions") || !root["actions"].is_array()) {
        error = "the scenario must be an object with an \"actions\" array";
        return std::nullopt;
    }
    Scenario scenario;
    std::size_t index = 0;
    for (const nlohmann::json& entry : root["actions"]) {
        // Entries are counted from 0 in messages: the first one is "action 0".
        const std::string where = "action " + std::to_string(index++);
        if (!entry.is_object()) {
            error = where + " is not an object";
            return std::nullopt;
        }
        // The order matters: presence and type are tested before get reads the number.
        if (!entry.contains("at") || !entry["at"].is_number() || !std::isfinite(entry["at"].get<double>()) ||
            entry["at"].get<double>() < 0.0) {
            error = where + " needs a time \"at\" of 0 seconds or more";
            return std::nullopt;
        }
        if (!entry.contains("action") || !entry["action"].is_string()) {
            error = where + " needs an \"action\" name";
            return std::nullopt;
        }
        // The whole entry is kept as the arguments, so handlers find their own keys beside "at"
        // and "action".
        ScenarioAction action{entry["at"].get<double>(), entry["action"].get<std::string>(), entry};
        if (!registry.Has(action.action)) {
            error = where + " names an unknown action \"" + action.action + "\"";
            return std::nullopt;
        }
        if (std::string problem; !registry.Check(action, problem)) {
            error = where + " (\"" + action.action + "\"): " + problem;
            return std::nullopt;
        }
        scenario.actions.push_back(std::move(action));
    }
    // The player walks the list front to back and stops at the first action not yet due, so it
    // must be sorted. Times 2, 1, 1 become 1, 1, 2 with the two at 1 in their written order.
    std::stable_sort(scenario.actions.begin(), scenario.actions.end(),
                     [](const ScenarioAction& a, const ScenarioAction& b) { return a.atSeconds < b.atSeconds; });
    return scenario;
}

}  // namespace apps
