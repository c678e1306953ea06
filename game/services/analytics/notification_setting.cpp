/*
 * Turns the JSON asset into the list of notification topics. Load fetches the asset and FromJson
 * checks it entry by entry; both return a default-built setting, holding just "general", when
 * there is no list to read.
 */
#include "game/services/analytics/notification_setting.h"

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/resources/resources.h"

namespace MainGame::Constants {

namespace {

constexpr std::string_view kLogPrefix = "NotificationSetting: ";
constexpr std::string_view kTopicsField = "TopicRegister";

// `front` and `back` need a non-empty text, so the caller tests for emptiness first.
bool HasEmptyWord(std::string_view topic) {
    return topic.front() == '_' || topic.back() == '_' || topic.find("__") != std::string_view::npos;
}

}  // namespace

NotificationSetting NotificationSetting::FromJson(const nlohmann::json& asset) {
    NotificationSetting setting;
    if (!asset.is_object() || !asset.contains(kTopicsField) || !asset.at(kTopicsField).is_array()) {
        engine::log::Error(std::string(kLogPrefix) + "the asset has no list " + std::string(kTopicsField) +
                           "; the topic 'general' is used");
        return setting;
    }
    // The default "general" goes once a list is present. An empty list, or one with no usable
    // entry, therefore leaves no topics at all.
    setting.TopicRegister.clear();
    // Counts the skipped entries too, so a reported number is the position in the asset, from 0.
    std::size_t index = 0;
    for (const nlohmann::json& topic : asset.at(kTopicsField)) {
        const std::string text = topic.is_string() ? topic.get<std::string>() : std::string();
        if (text.empty()) {
            engine::log::Error(std::string(kLogPrefix) + "topic " + std::to_string(index) +
                               " is not a non-empty text; it is left out");
        } else {
            if (HasEmptyWord(text))
                engine::log::Warning(std::string(kLogPrefix) + "topic '" + text +
                                     "' has empty words; its channel name leaves them out");
            // Repeated topics are kept, in the asset's order.
            setting.TopicRegister.push_back(text);
        }
        ++index;
    }
    return setting;
}

NotificationSetting NotificationSetting::Load(engine::Engine& engine) {
    const nlohmann::json* asset = engine.resources().LoadJson(AssetName);
    if (asset == nullptr) {
        engine::log::Error(std::string(kLogPrefix) + "the asset could not be loaded; the topic 'general' is used");
        return NotificationSetting{};
    }
    return FromJson(*asset);
}

}  // namespace MainGame::Constants
