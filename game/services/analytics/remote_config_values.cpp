#include "game/services/analytics/remote_config_values.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/json/checked_json.h"
#include "engine/kernel/log.h"
#include "game/services/analytics/firebase_service.h"

namespace MainGame::Services::FirebaseService {

namespace {

sdk::RemoteConfigSdk* Store(std::string_view key) {
    const FirebaseService* service = FirebaseService::InstancePrivate.get();
    sdk::RemoteConfigSdk* store = service != nullptr ? service->remoteConfig() : nullptr;
    if (store == nullptr)
        engine::log::Warning("remote config: no analytics service serves; '" + std::string(key) +
                             "' reads as the zero value");
    return store;
}

}  // namespace

bool RemoteConfigValues::GetBool(std::string_view key) {
    sdk::RemoteConfigSdk* store = Store(key);
    return store != nullptr && store->GetBool(key).value;
}

std::int64_t RemoteConfigValues::GetLong(std::string_view key) {
    sdk::RemoteConfigSdk* store = Store(key);
    return store != nullptr ? store->GetLong(key).value : 0;
}

std::string RemoteConfigValues::GetString(std::string_view key) {
    sdk::RemoteConfigSdk* store = Store(key);
    return store != nullptr ? store->GetString(key).value : std::string();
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
