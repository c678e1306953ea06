/*
 * Turns each event the timeline hands to its sink into one line of JSON. Severe log lines take the
 * same path: they are recorded on the timeline, not written straight to the stream.
 */
#include "apps/runner/timeline_writer.h"

#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/kernel/timeline_event.h"

namespace apps {

TimelineWriter::TimelineWriter(engine::Timeline& timeline, std::ostream& out) : timeline_(&timeline), out_(&out) {
    timeline_->SetSink([this](const engine::TimelineEvent& event) { WriteEvent(event); });
    engine::log::AddSink(this);
}

// Both registrations hold this object's address, so the timeline must outlive the writer.
TimelineWriter::~TimelineWriter() {
    engine::log::RemoveSink(this);
    timeline_->SetSink({});
}

void TimelineWriter::Write(engine::LogLevel level, std::string_view text) {
    // The timeline takes the lines a reviewer must see; everything still reaches standard error.
    std::cerr << '[' << engine::LogLevelName(level) << "] " << text << '\n';
    if (level < engine::LogLevel::Error) return;
    timeline_->Record("log", {{"level", std::string(engine::LogLevelName(level))}, {"text", std::string(text)}});
}

void TimelineWriter::WriteEvent(const engine::TimelineEvent& event) {
    // Keeps insertion order, so the three stamps lead the line.
    nlohmann::ordered_json line;
    line["frame"] = event.frame;
    line["time"] = event.gameSeconds;
    line["kind"] = event.kind;
    if (event.fields.is_object()) {
        // A field named like a stamp is dropped, not allowed to overwrite it.
        for (const auto& [key, value] : event.fields.items())
            if (key != "frame" && key != "time" && key != "kind") line[key] = value;
    } else if (!event.fields.is_null()) {
        // A bare 7 becomes "value": 7; null adds nothing.
        line["value"] = event.fields;
    }
    *out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    ++events_;
}

}  // namespace apps
