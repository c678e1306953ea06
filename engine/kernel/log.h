#pragma once
// The platform log. Every line goes to the sinks installed at the time; with none installed
// lines go to standard error. Tests install a CapturingLogSink to read what was written.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel : std::uint8_t { Debug, Info, Warning, Error, Exception };

std::string_view LogLevelName(LogLevel level);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

// The log is the one process-wide facility of the engine: like standard error it exists before
// any engine object and outlives them all. Sinks register themselves for their lifetime.
namespace log {
void Write(LogLevel level, std::string_view text);
inline void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
inline void Info(std::string_view text) { Write(LogLevel::Info, text); }
inline void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
inline void Error(std::string_view text) { Write(LogLevel::Error, text); }
inline void Exception(std::string_view text) { Write(LogLevel::Exception, text); }

// "'text'": how log lines quote a name, a key or a path.
std::string Quoted(std::string_view text);

void AddSink(LogSink* sink);
void RemoveSink(LogSink* sink);
// Lines below this level are dropped before they reach any sink (standard error included).
void SetMinimumLevel(LogLevel level);
LogLevel MinimumLevel();
}  // namespace log

struct LogLine {
    LogLevel level;
    std::string text;
};

// Collects every line written while it lives; for tests and for the headless runner's timeline.
class CapturingLogSink final : public LogSink {
public:
    CapturingLogSink();
    ~CapturingLogSink() override;
    CapturingLogSink(const CapturingLogSink&) = delete;
    CapturingLogSink& operator=(const CapturingLogSink&) = delete;

    void Write(LogLevel level, std::string_view text) override;

    const std::vector<LogLine>& lines() const { return lines_; }
    std::vector<std::string> TextsAt(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
};

// Swallows every line while it lives: for benchmarks whose set-up would fill the terminal.
class DiscardingLogSink final : public LogSink {
public:
    DiscardingLogSink() { log::AddSink(this); }
    ~DiscardingLogSink() override { log::RemoveSink(this); }
    DiscardingLogSink(const DiscardingLogSink&) = delete;
    DiscardingLogSink& operator=(const DiscardingLogSink&) = delete;

    void Write(LogLevel /*level*/, std::string_view /*text*/) override {}
};

}  // namespace engine
