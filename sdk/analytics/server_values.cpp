/*
 * Turns a JSON object into the server's text values, all or nothing: the first bad entry ends the
 * reading with an error and no values.
 */
#include "sdk/analytics/server_values.h"

#include "sdk/analytics/config_text.h"
#include "sdk/common/json_document.h"

namespace sdk {

ServerValuesRead ServerValuesFromJson(const nlohmann::json& document) {
    ServerValuesRead read;
    if (!document.is_object()) {
        read.error = "expected one object of key -> value, got " + std::string(document.type_name());
        return read;
    }
    for (const auto& [key, value] : document.items()) {
        if (key.empty()) {
            read.error = "a key is empty";
        } else if (auto text = TextOfJsonValue(value)) {
            read.values.emplace(key, std::move(*text));
            // A good entry moves on to the next; both error branches fall through to the clear and
            // return below.
            continue;
        } else {
            read.error = "the key '" + key + "' has no value (null)";
        }
        read.values.clear();
        return read;
    }
    return read;
}

ServerValuesRead ReadServerValuesFile(const std::filesystem::path& path) {
    const JsonDocument document = ReadJsonFile(path);
    if (!document.ok()) return ServerValuesRead{{}, document.error};
    ServerValuesRead read = ServerValuesFromJson(document.value);
    // ServerValuesFromJson does not know the path, so it is put in front of the message here.
    if (!read.ok()) read.error = QuotedPath(path) + ": " + read.error;
    return read;
}

}  // namespace sdk
