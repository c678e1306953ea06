#pragma once
// Observable events of a run (analytics events, bus topics, toasts, screens, sounds, profile and
// preference writes, error lines), for the headless runner's timeline. Recording is off until a
// sink is attached, so sources may record freely.
//
// Only the JSON library's forward declarations come in here: a source that records fields builds
// them with <nlohmann/json.hpp>, and a sink that reads events includes timeline_event.h. Most
// files see the engine without ever parsing the JSON library.

#include <functional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Time;
struct TimelineEvent;

class Timeline {
public:
    explicit Timeline(const Time& time) : time_(&time) {}

    using Sink = std::function<void(const TimelineEvent&)>;
    void SetSink(Sink sink) { sink_ = std::move(sink); }
    bool recording() const { return static_cast<bool>(sink_); }

    // `kind` names the event ("analytics", "bus", "toast", ...); `fields` are its details.
    void Record(std::string_view kind) const;
    void Record(std::string_view kind, nlohmann::json fields) const;

private:
    const Time* time_;
    Sink sink_;
};

}  // namespace engine
