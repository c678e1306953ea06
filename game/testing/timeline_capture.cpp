/*
 * Records an engine's timeline events into a caller's list through the timeline's sink, and picks
 * texts out of such lists afterwards.
 */
#include "game/testing/timeline_capture.h"

#include "engine/kernel/engine.h"
#include "engine/kernel/timeline_event.h"

namespace game_testing {

TimelineCapture::TimelineCapture(engine::Engine& engine, std::vector<engine::TimelineEvent>& events)
    : engine_(engine) {
    // The sink holds a reference to the list, so the list must outlive this object.
    engine_.timeline().SetSink([&events](const engine::TimelineEvent& event) { events.push_back(event); });
}

// An empty sink ends the recording.
TimelineCapture::~TimelineCapture() { engine_.timeline().SetSink({}); }

// Passing the list's size from before a step as `from` reads just that step's events; a start past
// the end gives an empty result. A matching event must have the field, as text.
std::vector<std::string> FieldsOf(const std::vector<engine::TimelineEvent>& events, std::string_view kind,
                                  std::string_view field, std::size_t from) {
    std::vector<std::string> texts;
    const std::string key(field);
    for (std::size_t i = from; i < events.size(); ++i)
        if (events[i].kind == kind) texts.push_back(events[i].fields.at(key).get<std::string>());
    return texts;
}

std::vector<std::string> ScreenEventTexts(const std::vector<engine::TimelineEvent>& events, std::size_t from) {
    std::vector<std::string> texts;
    for (std::size_t i = from; i < events.size(); ++i)
        if (events[i].kind == "screen")
            texts.push_back(events[i].fields.at("event").get<std::string>() + " " +
                            events[i].fields.at("name").get<std::string>());
    return texts;
}

}  // namespace game_testing
