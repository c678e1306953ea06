/*
 * Sends error and exception text to the engine log, the former wrapped in rich-text markup, and
 * discards the two lower levels.
 */
#include "game/core/game_logger.h"

#include "engine/kernel/log.h"

namespace MainGame::Services::Utils {

void GameLogger::Log(std::string_view /*message*/) {}

void GameLogger::LogWarning(std::string_view /*message*/) {}

void GameLogger::LogError(std::string_view message) { engine::log::Error(GetLogMessage(message, "red")); }

// The message is appended unescaped after the closed tags, so markup inside it survives.
std::string GameLogger::GetLogMessage(std::string_view message, std::string_view color) {
    std::string text = "<color=";
    text += color;
    text += "><b><size=14>GameLog:</size></b></color> ";
    text += message;
    return text;
}

void GameLogger::LogException(std::string_view message) { engine::log::Exception(message); }

}  // namespace MainGame::Services::Utils
