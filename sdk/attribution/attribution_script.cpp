/*
 * Builds the attribution script from JSON, starting from a default-built script so that its values
 * serve as the fallbacks.
 */
#include "sdk/attribution/attribution_script.h"

#include "sdk/common/script_reader.h"

namespace sdk {

AttributionScript AttributionScript::FromJson(const nlohmann::json& script) {
    AttributionScript result;
    const ScriptReader reader("attribution script", "", script);
    reader.ReportUnknownFields({"start"});
    // The default step fills in what a JSON step leaves out: { "fault": "x" } keeps the latency of
    // 200'000 microseconds.
    result.start = ReadSequence(reader, "start", result.start.first(),
                                [](const ScriptReader& step, const AttributionStep& fallback) {
                                    step.ReportUnknownFields({"latencyMs", "fault"});
                                    return AttributionStep{step.LatencyMicros(fallback.latencyMicros),
                                                           step.Fault(fallback.fault)};
                                });
    return result;
}

}  // namespace sdk
