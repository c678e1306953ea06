#pragma once
// Texts a bot shows the player.

#include <string>
#include <string_view>

namespace Game01::Scripts::BotBehaviour {

// The toast when a bot starts carrying off a figure of the player's base: the bot's name and the
// figure's name in red.
std::string StealToastText(std::string_view botName, std::string_view figureName);

}  // namespace Game01::Scripts::BotBehaviour
