#include "sdk/analytics/analytics_script.h"

#include "sdk/common/enum_names.h"
#include "sdk/common/script_reader.h"

namespace sdk {

namespace {

// Reads one step; the fallback supplies the value for a field the script leaves out.
AnalyticsStep ReadStep(const ScriptReader& reader, const AnalyticsStep& fallback) {
    reader.ReportUnknownFields({"latencyMs", "fault"});
    return AnalyticsStep{reader.LatencyMicros(fallback.latencyMicros), reader.Fault(fallback.fault)};
}

DependencyCheckStep ReadDependencyStep(const ScriptReader& reader, const DependencyCheckStep& fallback) {
    reader.ReportUnknownFields({"latencyMs", "status", "fault"});
    return DependencyCheckStep{reader.LatencyMicros(fallback.latencyMicros),
                               reader.Enum("status", kDependencyStatusNames, fallback.status),
                               reader.Fault(fallback.fault)};
}
}  // namespace

AnalyticsScript AnalyticsScript::FromJson(const nlohmann::json& script, const std::filesystem::path& scriptFolder) {
    AnalyticsScript result;
    const ScriptReader reader("analytics script", "", script);
    reader.ReportUnknownFields(
        {"dependencyCheck", "setDefaults", "fetchAndActivate", "collectionEnabled", "serverValues", "serverValuesFile"});
    // The first default step serves as the fallback for the steps read here.
    result.dependencyCheck = ReadSequence(reader, "dependencyCheck", result.dependencyCheck.first(), ReadDependencyStep);
    result.setDefaults = ReadSequence(reader, "setDefaults", result.setDefaults.first(), ReadStep);
    result.fetchAndActivate = ReadSequence(reader, "fetchAndActivate", result.fetchAndActivate.first(), ReadStep);
    result.collectionEnabled = reader.Bool("collectionEnabled", result.collectionEnabled);
    if (const nlohmann::json* values = reader.Find("serverValues")) {
        ServerValuesRead read = ServerValuesFromJson(*values);
        // Values that fail to parse are reported, and result.serverValues keeps its default.
        if (read.ok()) {
            result.serverValues = std::move(read.values);
        } else {
            reader.Report("serverValues", read.error + "; no server values");
        }
    }
    if (auto file = reader.Text("serverValuesFile")) {
        // A script names a file beside it or below; it must not lead the game to any other file.
        const std::filesystem::path path(*file);
        // Backslashes are refused because some platforms treat them as ordinary characters, which
        // would hide a ".." from the check by parts.
        bool inside = !file->empty() && path.is_relative() && file->find('\\') == std::string::npos &&
                      file->find('\0') == std::string::npos;
        // Every part is checked: "data/values.json" passes, while "data/../values.json" is refused
        // even though it would end up inside the folder.
        for (const auto& part : path) inside = inside && part != "..";
        if (inside) {
            // Without a script folder the path stays relative as written.
            result.serverValuesFile = scriptFolder.empty() ? path : scriptFolder / path;
        } else {
            reader.Report("serverValuesFile",
                          "must name a file inside the script's folder (relative, without '..'); ignored");
        }
    }
    return result;
}

}  // namespace sdk
