#pragma once
// The values the remote-configuration server holds, as text by key. On the desktop they come from
// a local file so that a person can change remote values without rebuilding. The file is one JSON
// object of key -> value:
//
//   { "ads_interval": 45, "banner_enabled": false, "list_interstitial_id": ["unit-a", "unit-b"] }
//
// Bools, numbers and texts are kept as their text; a list or object becomes compact JSON text.
// Text that is not JSON, a top level that is not an object, a repeated key, an empty key or a
// null value makes the whole file malformed.

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace sdk {

using ServerValues = std::map<std::string, std::string, std::less<>>;

struct ServerValuesRead {
    ServerValues values;
    std::string error;  // empty when read
    bool ok() const { return error.empty(); }
};

ServerValuesRead ServerValuesFromJson(const nlohmann::json& document);
ServerValuesRead ReadServerValuesFile(const std::filesystem::path& path);

}  // namespace sdk
