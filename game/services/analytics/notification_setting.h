#pragma once
// The notification topics of the game, from the asset "NotificationSetting":
//
//   { "TopicRegister": ["general", "daily_reward"] }
//
// A topic is words joined by "_". A topic that is not text or is empty is reported and left out;
// one with empty words ("a__b", a trailing "_") is kept with a warning: its channel name leaves the
// empty words out. A missing asset, or one without a list, gives an error line and the one topic
// "general".

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace MainGame::Constants {

struct NotificationSetting {
    static constexpr std::string_view AssetName = "NotificationSetting";

    std::vector<std::string> TopicRegister{"general"};

    static NotificationSetting Load(engine::Engine& engine);
    static NotificationSetting FromJson(const nlohmann::json& asset);
};

}  // namespace MainGame::Constants
