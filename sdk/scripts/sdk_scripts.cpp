#include "sdk/scripts/sdk_scripts.h"

#include "engine/kernel/log.h"
#include "sdk/common/json_document.h"
#include "sdk/common/script_reader.h"

namespace sdk {

SdkScripts SdkScripts::FromJson(const nlohmann::json& scripts, const std::filesystem::path& scriptFolder) {
    SdkScripts result;
    const ScriptReader reader("SDK scripts", "", scripts);
    reader.ReportUnknownFields({"analytics", "attribution", "notifications", "store", "mediation", "admob"});
    // A part that is absent leaves the default script already in result. Analytics is the one part
    // that also needs the folder.
    if (const nlohmann::json* part = reader.Find("analytics")) result.analytics = AnalyticsScript::FromJson(*part, scriptFolder);
    if (const nlohmann::json* part = reader.Find("attribution")) result.attribution = AttributionScript::FromJson(*part);
    if (const nlohmann::json* part = reader.Find("notifications")) result.notifications = NotificationsScript::FromJson(*part);
    if (const nlohmann::json* part = reader.Find("store")) result.store = StoreScript::FromJson(*part);
    if (const nlohmann::json* part = reader.Find("mediation")) result.mediation = MediationScript::FromJson(*part);
    if (const nlohmann::json* part = reader.Find("admob")) result.admob = AdmobScript::FromJson(*part);
    return result;
}

SdkScripts SdkScripts::LoadFile(const std::filesystem::path& path) {
    const JsonDocument document = ReadJsonFile(path);
    if (!document.ok()) {
        engine::log::Error("SDK scripts " + document.error + "; using the default scripts");
        return SdkScripts{};
    }
    // Relative names follow the script file: "runs/a.json" gives the folder "runs", and a bare
    // "a.json" gives an empty path.
    return FromJson(document.value, path.parent_path());
}

}  // namespace sdk
