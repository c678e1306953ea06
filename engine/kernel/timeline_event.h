#pragma once
// One event of the timeline as a sink receives it: the frame, the game time and the details.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/kernel/timeline.h"

namespace engine {

struct TimelineEvent {
    std::int64_t frame;
    double gameSeconds;
    std::string kind;
    nlohmann::json fields;
};

}  // namespace engine
