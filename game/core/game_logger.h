#pragma once
// The game's log facility. Information and warning calls print nothing (the shipped game keeps
// its log quiet); error lines carry the red "GameLog:" tag; exception records carry the bare
// message.

#include <string>
#include <string_view>

namespace MainGame::Services::Utils {

class GameLogger {
public:
    GameLogger() = delete;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    // One line at error level: GetLogMessage(message, "red").
    static void LogError(std::string_view message);
    // "<color={color}><b><size=14>GameLog:</size></b></color> {message}"
    static std::string GetLogMessage(std::string_view message, std::string_view color);
    // One record at exception level whose text is `message` itself.
    static void LogException(std::string_view message);
};

}  // namespace MainGame::Services::Utils
