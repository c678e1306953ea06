/*
 * Keeps one process-wide list of sinks and a minimum level, and hands each accepted line to the
 * sinks in the order they were added, or to standard error when there are none. The list holds
 * plain pointers and owns nothing, so a sink has to leave it before it dies. The capturing sink
 * does this by adding itself in its constructor and removing itself in its destructor.
 */
#include "engine/kernel/log.h"

#include <algorithm>
#include <iostream>

namespace engine {

namespace {
struct LogState {
    std::vector<LogSink*> sinks;
    LogLevel minimum = LogLevel::Debug;
};

// Built on the first call, so a sink constructed during static initialisation already finds a
// working list.
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "unknown";
}

namespace log {

std::string Quoted(std::string_view text) {
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "'" + text + "'".
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '\'';
    quoted += text;
    quoted += '\'';
    return quoted;
}

void Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    // Levels compare in declaration order: with the minimum at Warning (2), Info (1) is dropped
    // and Warning itself passes.
    if (level < state.minimum) return;
    if (state.sinks.empty()) {
        std::cerr << '[' << LogLevelName(level) << "] " << text << '\n';
        return;
    }
    // A sink may remove itself while writing; walk a copy.
    const std::vector<LogSink*> sinks = state.sinks;
    for (LogSink* sink : sinks) sink->Write(level, text);
}

void AddSink(LogSink* sink) { State().sinks.push_back(sink); }

void RemoveSink(LogSink* sink) {
    auto& sinks = State().sinks;
    // Drops every entry equal to sink and keeps the others in order; an unknown sink changes
    // nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void SetMinimumLevel(LogLevel level) { State().minimum = level; }
LogLevel MinimumLevel() { return State().minimum; }
}  // namespace log

CapturingLogSink::CapturingLogSink() { log::AddSink(this); }
CapturingLogSink::~CapturingLogSink() { log::RemoveSink(this); }

void CapturingLogSink::Write(LogLevel level, std::string_view text) {
    // The text is copied because the view need not outlive this call.
    lines_.push_back(LogLine{level, std::string(text)});
}

std::vector<std::string> CapturingLogSink::TextsAt(LogLevel level) const {
    std::vector<std::string> texts;
    for (const LogLine& line : lines_)
        if (line.level == level) texts.push_back(line.text);
    return texts;
}

bool CapturingLogSink::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(fragment) != std::string::npos;
    });
}

}  // namespace engine
