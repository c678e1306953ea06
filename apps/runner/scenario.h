#pragma once
// A scenario: timed actions applied to a headless run (input messages, pause and resume,
// network on or off, quit, and whatever the game registers). The JSON shape is documented in
// docs/headless.md.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace apps {

struct ScenarioAction {
    double atSeconds = 0.0;  // real time since the run began
    std::string action;
    nlohmann::json arguments;
};

struct Scenario {
    std::vector<ScenarioAction> actions;  // sorted by time, ties in file order
};

using ActionHandler = std::function<bool(engine::Engine&, const nlohmann::json& arguments, std::string& error)>;
// Checks an action's arguments when the scenario is parsed, before anything runs; false with
// `error` filled when they are malformed.
using ActionCheck = std::function<bool(const nlohmann::json& arguments, std::string& error)>;

// The actions a scenario may name. The base set is built in; the game adds its own.
class ActionRegistry {
public:
    ActionRegistry();
    void Register(std::string name, ActionHandler handler, ActionCheck check = {});
    bool Has(const std::string& name) const { return handlers_.count(name) != 0; }
    // True when the action has no check or its arguments pass it.
    bool Check(const ScenarioAction& action, std::string& error) const;
    // False with `error` filled when the action fails.
    bool Apply(engine::Engine& engine, const ScenarioAction& action, std::string& error) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, ActionHandler> handlers_;
    std::map<std::string, ActionCheck> checks_;
};

// The text of a scenario file: a regular file (or a link to one) that is not empty and holds at
// most 4 MiB; nothing, with `error` naming the file, otherwise (a folder, a pipe, a device).
std::optional<std::string> ReadScenarioFile(const std::filesystem::path& file, std::string& error);

// Parses a scenario; nothing and a message naming the entry and the problem when it is malformed
// or names an action the registry does not know.
std::optional<Scenario> ParseScenario(const std::string& text, const ActionRegistry& registry, std::string& error);

}  // namespace apps
