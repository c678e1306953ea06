#pragma once
// --log-level, which both programs take: the quietest log lines they print. "debug", the
// default, prints every line; "info", "warning" and "error" leave out the lines below them.
// Error lines are never left out, so a run's timeline is the same whatever the level.

#include <optional>
#include <string_view>

#include "engine/kernel/log.h"

namespace apps {

// What the usage and a refused value name.
inline constexpr std::string_view kLogLevelChoices = "debug, info, warning or error";

// The level of that name; nothing for any other text (the exception level is not offered: it
// would hide error lines).
std::optional<engine::LogLevel> ParseLogLevel(std::string_view name);

}  // namespace apps
