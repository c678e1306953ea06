/*
 * Stamps a recorded event with frame and game time and passes it to the sink at once.
 */
#include "engine/kernel/timeline.h"

#include "engine/kernel/time.h"
#include "engine/kernel/timeline_event.h"

namespace engine {

void Timeline::Record(std::string_view kind) const { Record(kind, nlohmann::json::object()); }

void Timeline::Record(std::string_view kind, nlohmann::json fields) const {
    // Calling an empty std::function would throw std::bad_function_call.
    if (!sink_) return;
    sink_(TimelineEvent{time_->frameCount(), static_cast<double>(time_->gameMicros()) / 1e6, std::string(kind),
                        std::move(fields)});
}

}  // namespace engine
