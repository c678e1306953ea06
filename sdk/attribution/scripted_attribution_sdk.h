#pragma once
// The attribution stand-in. Initialise keeps only whether the key was usable and its length: the
// records say "a key of N characters", and no record, log line or timeline event ever holds the
// key. Start answers on the main loop after its scripted latency. Events and revenue records that
// the SDK accepts go to the engine's timeline as kind "attribution".

#include <string>
#include <string_view>
#include <vector>

#include "sdk/attribution/attribution_script.h"
#include "sdk/attribution/attribution_sdk.h"
#include "sdk/common/call_recorder.h"
#include "sdk/common/result_delivery.h"

namespace engine {
class Engine;
}

namespace sdk {

struct SentAttributionEvent {
    std::string name;
    TextMap values;
};

struct SentAdRevenue {
    AdRevenueRecord record;
    TextMap additionalParameters;
};

class ScriptedAttributionSdk final : public AttributionSdk {
public:
    explicit ScriptedAttributionSdk(engine::Engine& engine, AttributionScript script = {});
    ScriptedAttributionSdk(const ScriptedAttributionSdk&) = delete;
    ScriptedAttributionSdk& operator=(const ScriptedAttributionSdk&) = delete;

    void SetScript(AttributionScript script) { script_ = std::move(script); }

    void Initialise(std::string_view developerKey, std::string_view appId) override;
    void Start(StartCallback done = {}) override;
    bool IsInitialised() const override { return initialised_; }
    void SendEvent(std::string_view name, const TextMap& values) override;
    void LogAdRevenue(const AdRevenueRecord& record, const TextMap& additionalParameters) override;

    // --- what tests read ---
    const std::vector<RecordedCall>& calls() const { return recorder_.calls(); }
    const CallRecorder& recorder() const { return recorder_; }
    bool started() const { return started_; }
    const std::string& appId() const { return appId_; }
    const std::vector<SentAttributionEvent>& sentEvents() const { return events_; }
    const std::vector<SentAdRevenue>& sentRevenue() const { return revenue_; }

private:
    ResultDelivery delivery_;
    AttributionScript script_;
    CallRecorder recorder_;
    bool initialised_ = false;
    bool started_ = false;
    std::string appId_;
    std::vector<SentAttributionEvent> events_;
    std::vector<SentAdRevenue> revenue_;
};

// True for a key the SDK accepts: not empty, letters and digits only.
bool IsUsableDeveloperKey(std::string_view key);

}  // namespace sdk
