/*
 * Plays the analytics and remote-configuration back ends from a script. Each SDK call is recorded;
 * those with a callback also take their scripted step at once and leave the answer to delivery_,
 * to arrive after the step's latency. Remote values move through three maps: a fetch copies
 * server_ into active_, a successful SetDefaults replaces defaults_, and reads look in active_
 * before defaults_. A change to server_ therefore shows in reads after the next successful fetch.
 */
#include "sdk/analytics/scripted_analytics_sdk.h"

#include <utility>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "sdk/analytics/config_text.h"

namespace sdk {

nlohmann::json JsonOfParameters(const std::vector<EventParameter>& parameters) {
    // One object per parameter rather than one for all, so parameters that share a name both
    // survive.
    nlohmann::json list = nlohmann::json::array();
    for (const EventParameter& parameter : parameters) {
        nlohmann::json entry = nlohmann::json::object();
        std::visit([&](const auto& value) { entry[parameter.name] = value; }, parameter.value);
        list.push_back(std::move(entry));
    }
    return list;
}

ScriptedAnalyticsSdk::ScriptedAnalyticsSdk(engine::Engine& engine, AnalyticsScript script) : delivery_(engine) {
    SetScript(std::move(script));
}

// defaults_ and active_ are left alone, so reads keep their answers until a later SetDefaults or
// FetchAndActivate completes.
void ScriptedAnalyticsSdk::SetScript(AnalyticsScript script) {
    script_ = std::move(script);
    collectionEnabled_ = script_.collectionEnabled;
    if (!script_.serverValues.empty()) server_ = script_.serverValues;
    // Loading replaces server_ as a whole, so after a good file the keys found just in
    // serverValues are gone; after a bad one serverValues stay.
    if (script_.serverValuesFile) LoadServerValuesFile(*script_.serverValuesFile);
}

void ScriptedAnalyticsSdk::SetServerValues(ServerValues values) { server_ = std::move(values); }

bool ScriptedAnalyticsSdk::LoadServerValuesFile(const std::filesystem::path& path) {
    ServerValuesRead read = ReadServerValuesFile(path);
    if (!read.ok()) {
        engine::log::Error("remote values file " + read.error + "; the server's values are unchanged");
        return false;
    }
    server_ = std::move(read.values);
    return true;
}

// ---------------------------------------------------------------- analytics

void ScriptedAnalyticsSdk::CheckAndFixDependencies(DependencyCallback done) {
    recorder_.Record("CheckAndFixDependencies");
    // Taken at the call, not at delivery, so a SetScript in between does not change an answer
    // already under way. A call with an empty callback uses up a step too.
    const DependencyCheckStep step = script_.dependencyCheck.Next();
    delivery_.After(step.latencyMicros, [step, done = std::move(done)] {
        if (!done) return;
        done(step.fault ? TaskResult<DependencyStatus>::Faulted(*step.fault)
                        : TaskResult<DependencyStatus>::Completed(step.status));
    });
}

void ScriptedAnalyticsSdk::SetCollectionEnabled(bool enabled) {
    recorder_.Record("SetCollectionEnabled", {{"enabled", enabled}});
    collectionEnabled_ = enabled;
}

void ScriptedAnalyticsSdk::LogEvent(std::string_view name) { Send(name, std::nullopt); }

void ScriptedAnalyticsSdk::LogEvent(std::string_view name, const std::vector<EventParameter>& parameters) {
    Send(name, parameters);
}

void ScriptedAnalyticsSdk::Send(std::string_view name, std::optional<std::vector<EventParameter>> parameters) {
    nlohmann::json fields = {{"name", name}};
    // An empty list still writes "parameters": [], while the name-only form has no such field.
    if (parameters) fields["parameters"] = JsonOfParameters(*parameters);
    nlohmann::json arguments = fields;
    arguments["sent"] = collectionEnabled_;
    recorder_.Record("LogEvent", std::move(arguments));
    // With collection off the back end never sees the event.
    if (!collectionEnabled_) return;
    sent_.push_back(SentAnalyticsEvent{std::string(name), std::move(parameters)});
    delivery_.engine().timeline().Record("analytics", std::move(fields));
}

// ---------------------------------------------------------------- remote configuration

void ScriptedAnalyticsSdk::SetDefaults(const ConfigDefaults& defaults, CompletionCallback done) {
    nlohmann::json listed = nlohmann::json::array();
    ServerValues installed;
    for (const auto& [key, value] : defaults) {
        listed.push_back({{key, JsonOfDefault(value)}});
        // emplace leaves an existing key as it is: with ads_interval given as 30 and then 60, both
        // appear in the record but "30" is installed.
        if (!installed.emplace(key, TextOfDefault(value)).second) {
            engine::log::Warning("remote config: the default for '" + key + "' is given twice; the first is kept");
        }
    }
    recorder_.Record("SetDefaults", {{"defaults", std::move(listed)}});
    const AnalyticsStep step = script_.setDefaults.Next();
    delivery_.After(step.latencyMicros, [this, step, installed = std::move(installed), done = std::move(done)]() mutable {
        // Installed before done runs, so the callback already reads the new defaults. A fault
        // keeps the earlier ones.
        if (!step.fault) defaults_ = std::move(installed);
        if (done) done(step.fault ? TaskResult<>::Faulted(*step.fault) : TaskResult<>::Completed());
    });
}

void ScriptedAnalyticsSdk::FetchAndActivate(FetchCallback done) {
    recorder_.Record("FetchAndActivate");
    const AnalyticsStep step = script_.fetchAndActivate.Next();
    delivery_.After(step.latencyMicros, [this, step, done = std::move(done)] {
        if (step.fault) {
            if (done) done(TaskResult<bool>::Faulted(*step.fault));
            return;
        }
        // The server's values as they are when the answer arrives.
        const bool activated = active_ != server_;
        active_ = server_;
        if (done) done(TaskResult<bool>::Completed(activated));
    });
}

// The returned text is a view into active_ or defaults_, so it must be used before either map
// changes.
ScriptedAnalyticsSdk::Stored ScriptedAnalyticsSdk::Lookup(std::string_view key) const {
    if (const auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::Remote};
    if (const auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::Default};
    return {std::string_view(), ValueSource::Static};
}

// Text that fails to parse does not fall through to the default: a remote "abc" read as an integer
// gives 0 with source remote. An unknown key skips parsing, and so gives no warning.
template <class T, class Parse>
RemoteValue<T> ScriptedAnalyticsSdk::Read(std::string_view call, std::string_view key, std::string_view typeName,
                                          Parse parse) {
    const Stored stored = Lookup(key);
    RemoteValue<T> read{T{}, stored.source};
    if (stored.source != ValueSource::Static) {
        if (auto parsed = parse(stored.text)) {
            read.value = std::move(*parsed);
        } else {
            engine::log::Warning("remote config: '" + std::string(key) + "' holds '" + std::string(stored.text) + "' (" +
                                 std::string(ValueSourceName(stored.source)) + "), which does not read as " +
                                 std::string(typeName) + "; reading the zero value");
        }
    }
    recorder_.Record(std::string(call),
                     {{"key", key}, {"value", read.value}, {"source", ValueSourceName(read.source)}});
    return read;
}

RemoteValue<bool> ScriptedAnalyticsSdk::GetBool(std::string_view key) {
    return Read<bool>("GetBool", key, "a bool", ReadBoolText);
}

RemoteValue<std::int64_t> ScriptedAnalyticsSdk::GetLong(std::string_view key) {
    return Read<std::int64_t>("GetLong", key, "an integer", ReadLongText);
}

RemoteValue<double> ScriptedAnalyticsSdk::GetDouble(std::string_view key) {
    return Read<double>("GetDouble", key, "a double", ReadDoubleText);
}

RemoteValue<std::string> ScriptedAnalyticsSdk::GetString(std::string_view key) {
    return Read<std::string>("GetString", key, "a text",
                             [](std::string_view text) { return std::optional<std::string>(std::string(text)); });
}

}  // namespace sdk
