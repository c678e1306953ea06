#pragma once
// Keeps every timeline event of an engine in a list while it lives, and reads fields back out of
// such a list.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kernel/timeline_event.h"

namespace engine {
class Engine;
}

namespace game_testing {

// Declare it after both the engine and the list: it detaches first, before either goes, and
// after the owner's teardown has run (so the teardown's events are kept too).
class TimelineCapture {
public:
    TimelineCapture(engine::Engine& engine, std::vector<engine::TimelineEvent>& events);
    ~TimelineCapture();
    TimelineCapture(const TimelineCapture&) = delete;
    TimelineCapture& operator=(const TimelineCapture&) = delete;

private:
    engine::Engine& engine_;
};

// The text field `field` of each event of `kind`, from the `from`-th event on.
std::vector<std::string> FieldsOf(const std::vector<engine::TimelineEvent>& events, std::string_view kind,
                                  std::string_view field, std::size_t from = 0);
// "shown ShopUI", "hidden HudScreen", ... from the screen events, from the `from`-th event on.
std::vector<std::string> ScreenEventTexts(const std::vector<engine::TimelineEvent>& events, std::size_t from = 0);

}  // namespace game_testing
