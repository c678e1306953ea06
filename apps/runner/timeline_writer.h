#pragma once
// Writes the timeline as JSON lines: {"frame": F, "time": T, "kind": K, ...fields}. Error and
// exception log lines join it as kind "log".

#include <ostream>

#include "engine/kernel/log.h"
#include "engine/kernel/timeline.h"

namespace apps {

class TimelineWriter final : public engine::LogSink {
public:
    TimelineWriter(engine::Timeline& timeline, std::ostream& out);
    ~TimelineWriter() override;
    TimelineWriter(const TimelineWriter&) = delete;
    TimelineWriter& operator=(const TimelineWriter&) = delete;

    void Write(engine::LogLevel level, std::string_view text) override;
    std::size_t events() const { return events_; }

private:
    void WriteEvent(const engine::TimelineEvent& event);

    engine::Timeline* timeline_;
    std::ostream* out_;
    std::size_t events_ = 0;
};

}  // namespace apps
