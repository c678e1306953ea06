/*
 * Plays the attribution SDK from a script. Initialise decides whether the key is usable, and that
 * one flag governs the rest: without it Start faults, and events and revenue are dropped with a
 * warning. Calls are recorded whether dropped or not, while accepted events and revenue also go to
 * a list and to the engine's timeline.
 */
#include "sdk/attribution/scripted_attribution_sdk.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"

namespace sdk {

namespace {
nlohmann::json JsonOfTextMap(const TextMap& values) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values) object[key] = value;
    return object;
}

nlohmann::json JsonOfRevenue(const AdRevenueRecord& record, const TextMap& additionalParameters) {
    // The platform goes in by name and by number, so IronSource gives "IronSource" and 2.
    return {{"monetizationNetwork", record.monetizationNetwork},
            {"mediationNetwork", MediationNetworkName(record.mediationNetwork)},
            {"mediationNetworkId", static_cast<int>(record.mediationNetwork)},
            {"currency", record.currency},
            {"revenue", record.revenue},
            {"additionalParameters", JsonOfTextMap(additionalParameters)}};
}
}  // namespace

bool IsUsableDeveloperKey(std::string_view key) {
    // all_of is true for an empty range, so emptiness is checked on its own. The unsigned char
    // parameter keeps bytes above 127 from reaching isalnum as negative values, which would be
    // undefined behaviour.
    return !key.empty() &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

ScriptedAttributionSdk::ScriptedAttributionSdk(engine::Engine& engine, AttributionScript script)
    : delivery_(engine), script_(std::move(script)) {}

void ScriptedAttributionSdk::Initialise(std::string_view developerKey, std::string_view appId) {
    const bool usable = IsUsableDeveloperKey(developerKey);
    recorder_.Record("Initialise",
                     {{"developerKeyLength", developerKey.size()}, {"appId", appId}, {"accepted", usable}});
    // Set on each call, so a later call with an unusable key turns the SDK off again.
    initialised_ = usable;
    appId_ = appId;
    if (!usable) {
        // The length tells a person what went wrong without showing the credential.
        engine::log::Warning("attribution: the developer key (" + std::to_string(developerKey.size()) +
                             " characters) is empty or not letters and digits; the SDK stays uninitialised");
    }
}

void ScriptedAttributionSdk::Start(StartCallback done) {
    recorder_.Record("Start");
    const AttributionStep step = script_.start.Next();
    if (!initialised_) engine::log::Warning("attribution: start before a successful initialise; nothing starts");
    // The answer depends on the state at the call: an Initialise that comes before delivery does
    // not rescue this Start.
    const bool initialisedAtCall = initialised_;
    delivery_.After(step.latencyMicros, [this, step, initialisedAtCall, done = std::move(done)] {
        TaskResult<> result = TaskResult<>::Completed();
        // Tested before the step's fault, so an uninitialised start gives this message even when
        // the script has a fault of its own. The scripted step is used up either way.
        if (!initialisedAtCall) {
            result = TaskResult<>::Faulted("the SDK is not initialised");
        } else if (step.fault) {
            result = TaskResult<>::Faulted(*step.fault);
        } else {
            started_ = true;
        }
        if (done) done(result);
    });
}

void ScriptedAttributionSdk::SendEvent(std::string_view name, const TextMap& values) {
    recorder_.Record("SendEvent", {{"name", name}, {"values", JsonOfTextMap(values)}, {"sent", initialised_}});
    if (!initialised_) {
        engine::log::Warning("attribution: event '" + std::string(name) + "' dropped: the SDK is not initialised");
        return;
    }
    events_.push_back(SentAttributionEvent{std::string(name), values});
    delivery_.engine().timeline().Record("attribution",
                                         {{"type", "event"}, {"name", name}, {"values", JsonOfTextMap(values)}});
}

void ScriptedAttributionSdk::LogAdRevenue(const AdRevenueRecord& record, const TextMap& additionalParameters) {
    nlohmann::json arguments = JsonOfRevenue(record, additionalParameters);
    arguments["sent"] = initialised_;
    recorder_.Record("LogAdRevenue", std::move(arguments));
    if (!initialised_) {
        engine::log::Warning("attribution: advert revenue dropped: the SDK is not initialised");
        return;
    }
    revenue_.push_back(SentAdRevenue{record, additionalParameters});
    // Built again because arguments was moved into the recorder and carries "sent", which the
    // timeline entry leaves out. The type field tells it from the "event" entries.
    nlohmann::json fields = JsonOfRevenue(record, additionalParameters);
    fields["type"] = "ad_revenue";
    delivery_.engine().timeline().Record("attribution", std::move(fields));
}

}  // namespace sdk
