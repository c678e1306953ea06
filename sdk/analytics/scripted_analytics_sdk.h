#pragma once
// The analytics and remote-configuration stand-in. Calls return at once; the dependency check,
// installing defaults and fetching answer on the main loop after their scripted latency, with
// the scripted status or fault. Every call is recorded in order; every event sent while
// collection is on goes to the engine's timeline as kind "analytics" with its parameters.
//
// Remote values: the defaults the game installs, the server's values (set by a test, the script
// or a local file) and the active values, which a fetch-and-activate copies from the server.
// Reads give the active value (source remote), else the default (source default), else the
// type's zero value (source static).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/analytics/analytics_script.h"
#include "sdk/analytics/analytics_sdk.h"
#include "sdk/analytics/remote_config_sdk.h"
#include "sdk/analytics/server_values.h"
#include "sdk/common/call_recorder.h"
#include "sdk/common/result_delivery.h"

namespace engine {
class Engine;
}

namespace sdk {

struct SentAnalyticsEvent {
    std::string name;
    // Absent for the name-only form.
    std::optional<std::vector<EventParameter>> parameters;
};

class ScriptedAnalyticsSdk final : public AnalyticsSdk, public RemoteConfigSdk {
public:
    explicit ScriptedAnalyticsSdk(engine::Engine& engine, AnalyticsScript script = {});
    ScriptedAnalyticsSdk(const ScriptedAnalyticsSdk&) = delete;
    ScriptedAnalyticsSdk& operator=(const ScriptedAnalyticsSdk&) = delete;

    // For later calls. Also sets the collection switch and, when the script has any, the
    // server's values.
    void SetScript(AnalyticsScript script);

    // --- the server side ---
    void SetServerValues(ServerValues values);
    // A malformed file gives an error line naming the file and the problem, and changes nothing.
    bool LoadServerValuesFile(const std::filesystem::path& path);
    const ServerValues& serverValues() const { return server_; }

    // --- AnalyticsSdk ---
    void CheckAndFixDependencies(DependencyCallback done) override;
    void SetCollectionEnabled(bool enabled) override;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, const std::vector<EventParameter>& parameters) override;

    // --- RemoteConfigSdk ---
    void SetDefaults(const ConfigDefaults& defaults, CompletionCallback done) override;
    void FetchAndActivate(FetchCallback done) override;
    RemoteValue<bool> GetBool(std::string_view key) override;
    RemoteValue<std::int64_t> GetLong(std::string_view key) override;
    RemoteValue<double> GetDouble(std::string_view key) override;
    RemoteValue<std::string> GetString(std::string_view key) override;

    // --- what tests read ---
    const std::vector<RecordedCall>& calls() const { return recorder_.calls(); }
    const CallRecorder& recorder() const { return recorder_; }
    const std::vector<SentAnalyticsEvent>& sentEvents() const { return sent_; }
    bool collectionEnabled() const { return collectionEnabled_; }
    const ServerValues& installedDefaults() const { return defaults_; }
    const ServerValues& activeValues() const { return active_; }

private:
    struct Stored {
        std::string_view text;
        ValueSource source;
    };
    Stored Lookup(std::string_view key) const;
    template <class T, class Parse>
    RemoteValue<T> Read(std::string_view call, std::string_view key, std::string_view typeName, Parse parse);
    void Send(std::string_view name, std::optional<std::vector<EventParameter>> parameters);

    ResultDelivery delivery_;
    AnalyticsScript script_;
    CallRecorder recorder_;
    std::vector<SentAnalyticsEvent> sent_;
    bool collectionEnabled_ = true;
    ServerValues server_;
    ServerValues defaults_;
    ServerValues active_;
};

// Parameters as the records and the timeline show them: [{"name": value}, ...] in order.
nlohmann::json JsonOfParameters(const std::vector<EventParameter>& parameters);

}  // namespace sdk
