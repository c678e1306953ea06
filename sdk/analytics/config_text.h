#pragma once
// Remote values travel and are kept as text, as on the real service; these turn the game's typed
// defaults and the server file's JSON values into that text, and read it back as a type.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "sdk/analytics/remote_config_sdk.h"

namespace sdk {

std::string TextOfDefault(const ConfigDefault& value);
// Lists and objects become compact JSON text (how the advert unit lists travel); null has none.
std::optional<std::string> TextOfJsonValue(const nlohmann::json& value);

// "true"/"false" in any case, "1"/"0", "yes"/"no", "on"/"off"; an empty text reads false.
std::optional<bool> ReadBoolText(std::string_view text);
// The whole text must be the number.
std::optional<std::int64_t> ReadLongText(std::string_view text);
std::optional<double> ReadDoubleText(std::string_view text);

// A ConfigDefault as JSON, for records.
nlohmann::json JsonOfDefault(const ConfigDefault& value);

}  // namespace sdk
