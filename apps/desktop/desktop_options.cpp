/*
 * Turns the argument list into a DesktopOptions in one left-to-right pass, then refuses
 * combinations that cannot run together. Every option but help takes the argument after it as its
 * value. The first problem ends the parse with its reason in `error` and no options, so a caller
 * never sees a half-filled result. The checks on pairs wait until the loop is done, which lets
 * options come in any order.
 */
#include "apps/desktop/desktop_options.h"

#include <charconv>
#include <string_view>

#include "apps/common/log_level_option.h"

namespace apps {

// The defaults in this text are typed by hand: 1280x720 and 5 frames repeat the initial values in
// DesktopOptions and must change with them.
const char* const kDesktopUsage =
    "usage: snorflets [--scene NAME] [--size WxH] [--store FILE]\n"
    "                 [--screenshot FILE [--frames N]] [--benchmark-frames N]\n"
    "                 [--scenario FILE] [--timeline FILE] [--log-level LEVEL]\n"
    "  --scene             scene to start in (default: the game's first scene)\n"
    "  --size              window size in pixels (default 1280x720)\n"
    "  --store             key-value store file (default: the user's data directory; in memory\n"
    "                      for screenshots, benchmarks and scenarios)\n"
    "  --screenshot FILE   render N frames (--frames, default 5), write a PNG and exit\n"
    "  --benchmark-frames  render N frames as fast as possible, print the frame rate and exit\n"
    "  --scenario FILE     play timed actions (keys, mouse, input messages, ...) at a fixed\n"
    "                      60 frames a second; see docs/desktop.md\n"
    "  --timeline FILE     write the run's timeline as JSON lines (- for standard output)\n"
    "  --log-level LEVEL   the quietest log lines printed: debug (default, every line), info,\n"
    "                      warning or error\n"
    "exit codes: 0 done, 1 the run failed, 2 the command line was refused, 3 no display\n"
    "            (docs/exit-codes.md)\n";

namespace {

// A count of frames or pixels, from 1 to a million (an hour and a half at 180 frames a second).
bool ParseCount(std::string_view text, int& out) {
    // from_chars stops at the first character that is no digit, so the end has to match too:
    // "12abc" reads 12 and is still refused. An empty text, a leading plus sign and a number too
    // big for an int fail as well.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out > 0 && out <= 1'000'000;
}

// Splits at the first "x": "1280x720" gives 1280 and 720, while "1280x720x2" fails because the
// height part "720x2" is not all digits. Neither side may pass 16384.
bool ParseSize(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    return ParseCount(text.substr(0, x), width) && ParseCount(text.substr(x + 1), height) && width <= 16384 && height <= 16384;
}

}  // namespace

std::optional<DesktopOptions> ParseDesktopOptions(const std::vector<std::string>& arguments, std::string& error) {
    DesktopOptions options;
    bool framesGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view arg = arguments[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            // Parsing goes on after a help request, so a bad option later in the line is still
            // refused.
            continue;
        }
        // A new option needs its name in this list as well as a branch in the chain below.
        if (arg != "--scene" && arg != "--size" && arg != "--store" && arg != "--screenshot" && arg != "--frames" &&
            arg != "--benchmark-frames" && arg != "--scenario" && arg != "--timeline" && arg != "--log-level") {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            error = std::string(arg) + " needs a value";
            return std::nullopt;
        }
        // Takes the next argument whatever it looks like and steps over it: "--scene --size"
        // starts in a scene called "--size". An option given twice keeps the later value.
        const std::string& value = arguments[++i];
        bool ok = !value.empty();
        if (arg == "--scene") options.scene = value;
        else if (arg == "--store") options.storeFile = value;
        else if (arg == "--screenshot") options.screenshotFile = value;
        else if (arg == "--scenario") options.scenarioFile = value;
        else if (arg == "--timeline") options.timelineFile = value;
        else if (arg == "--frames") ok = framesGiven = ParseCount(value, options.frames);
        else if (arg == "--benchmark-frames") ok = ParseCount(value, options.benchmarkFrames);
        else if (arg == "--size") ok = ParseSize(value, options.width, options.height);
        else if (arg == "--log-level") {
            const std::optional<engine::LogLevel> level = ParseLogLevel(value);
            ok = level.has_value();
            if (ok) options.logLevel = *level;
        }
        if (!ok) {
            error = std::string(arg) + " has a bad value \"" + value + "\"";
            if (arg == "--log-level") error.append(" (").append(kLogLevelChoices).append(")");
            return std::nullopt;
        }
    }
    // Zero means no benchmark was asked for, since ParseCount accepts nothing below 1.
    if (!options.screenshotFile.empty() && options.benchmarkFrames > 0) {
        error = "--screenshot and --benchmark-frames do not go together";
        return std::nullopt;
    }
    if (framesGiven && options.screenshotFile.empty()) {
        error = "--frames counts the frames before a --screenshot; it does nothing alone";
        return std::nullopt;
    }
    if (!options.scenarioFile.empty() && options.benchmarkFrames > 0) {
        error = "--scenario and --benchmark-frames do not go together";
        return std::nullopt;
    }
    return options;
}

}  // namespace apps
