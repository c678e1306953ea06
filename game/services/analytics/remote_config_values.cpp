#include "game/services/analytics/remote_config_values.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/json/checked_json.h"
#include "engine/kernel/log.h"
#include "game/services/analytics/firebase_service.h"
#include "sdk/analytics/config_text.h"

namespace MainGame::Services::FirebaseService {

namespace {

const FirebaseService* Service(std::string_view key) {
    const FirebaseService* service = FirebaseService::InstancePrivate.get();
    if (service == nullptr || service->remoteConfig() == nullptr) {
        engine::log::Warning("remote config: no analytics service serves; '" + std::string(key) +
                             "' reads as the zero value");
        return nullptr;
    }
    return service;
}

// The store answers its defaults only once their install has completed (and never when it
// faulted); until then a key it does not know reads as the shipped default, parsed as the store
// parses its own text, so a reader early in the run is not handed the zero value.
template <class T, class Parse>
T Read(std::string_view key, sdk::RemoteValue<T> (sdk::RemoteConfigSdk::*get)(std::string_view), Parse parse) {
    const FirebaseService* service = Service(key);
    if (service == nullptr) return T{};
    sdk::RemoteValue<T> read = (service->remoteConfig()->*get)(key);
    if (read.source != sdk::ValueSource::Static) return std::move(read.value);
    const sdk::ConfigDefault* shipped = service->ShippedDefault(key);
    if (shipped == nullptr) return std::move(read.value);
    std::optional<T> parsed = parse(sdk::TextOfDefault(*shipped));
    return parsed ? std::move(*parsed) : T{};
}

}  // namespace

bool RemoteConfigValues::GetBool(std::string_view key) {
    return Read<bool>(key, &sdk::RemoteConfigSdk::GetBool, sdk::ReadBoolText);
}

std::int64_t RemoteConfigValues::GetLong(std::string_view key) {
    return Read<std::int64_t>(key, &sdk::RemoteConfigSdk::GetLong, sdk::ReadLongText);
}

std::string RemoteConfigValues::GetString(std::string_view key) {
    return Read<std::string>(key, &sdk::RemoteConfigSdk::GetString,
                             [](std::string text) { return std::optional<std::string>(std::move(text)); });
}

std::vector<std::string> RemoteConfigValues::GetStringList(std::string_view key) {
    const std::string text = GetString(key);
    // The server's text is outside input like any file: read through the checked reader, and
    // shown only in part.
    const engine::json::Document document = engine::json::Parse(text, engine::json::Limits{8, std::size_t{1} << 20});
    const nlohmann::json& list = document.value;
    std::vector<std::string> texts;
    const bool allText = list.is_array() && std::all_of(list.begin(), list.end(),
                                                        [](const nlohmann::json& item) { return item.is_string(); });
    if (!allText) {
        const std::string shown = text.size() > 80 ? text.substr(0, 80) + "..." : text;
        engine::log::Error("remote config: '" + std::string(key) + "' holds '" + shown +
                           "', which is not a JSON list of texts; it reads as an empty list");
        return texts;
    }
    for (const nlohmann::json& item : list) texts.push_back(item.get<std::string>());
    return texts;
}

}  // namespace MainGame::Services::FirebaseService
