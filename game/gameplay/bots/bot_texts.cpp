/*
 * Joins the two names, each wrapped in a red colour tag, into one sentence; both are inserted
 * exactly as given.
 */
#include "game/gameplay/bots/bot_texts.h"

namespace Game01::Scripts::BotBehaviour {

std::string StealToastText(std::string_view botName, std::string_view figureName) {
    std::string text = "<color=red>";
    text += botName;
    text += "</color> has stole your <color=red>";
    text += figureName;
    text += "</color>!";
    return text;
}

}  // namespace Game01::Scripts::BotBehaviour
