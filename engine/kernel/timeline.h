#pragma once
// Observable events of a run (analytics events, bus topics, toasts, screens, sounds, profile and
// preference writes, error lines), for the headless runner's timeline. Recording is off until a
// sink is attached, so sources may record freely.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Time;

struct TimelineEvent {
    std::int64_t frame;
    double gameSeconds;
    std::string kind;
    nlohmann::json fields;
};

class Timeline {
public:
    explicit Timeline(const Time& time) : time_(&time) {}

    using Sink = std::function<void(const TimelineEvent&)>;
    void SetSink(Sink sink) { sink_ = std::move(sink); }
    bool recording() const { return static_cast<bool>(sink_); }

    // `kind` names the event ("analytics", "bus", "toast", ...); `fields` are its details.
    void Record(std::string_view kind, nlohmann::json fields = nlohmann::json::object()) const;

private:
    const Time* time_;
    Sink sink_;
};

}  // namespace engine
