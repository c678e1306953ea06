/*
 * Matches a name against LogLevelName's own spelling, case included, so parsing and printing share
 * one set of names.
 */
#include "apps/common/log_level_option.h"

namespace apps {

std::optional<engine::LogLevel> ParseLogLevel(std::string_view name) {
    for (const engine::LogLevel level :
         {engine::LogLevel::Debug, engine::LogLevel::Info, engine::LogLevel::Warning, engine::LogLevel::Error})
        if (name == engine::LogLevelName(level)) return level;
    return std::nullopt;
}

}  // namespace apps
