#pragma once
// Reading a developer's gold grant from a text field. The text is a whole number with an optional
// sign and white space around it; anything else ("12abc", "1.5", "") grants nothing. A negative
// amount grants nothing either: the cheat gives gold, it never takes it. An amount beyond the
// field's range grants the most the field holds, and the profile's own sum saturates in turn.

#include <cstdint>
#include <optional>
#include <string_view>

namespace QTZModules {

std::optional<std::int64_t> ParseGoldGrant(std::string_view text, std::int64_t largest);

}  // namespace QTZModules
