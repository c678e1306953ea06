#pragma once
// The desktop program's command line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/kernel/log.h"

namespace apps {

struct DesktopOptions {
    std::string scene;  // empty: the game's first scene
    int width = 1280;
    int height = 720;
    // Render this many frames at a fixed 60 a second, write the picture there, and exit.
    std::filesystem::path screenshotFile;
    int frames = 5;
    // Render this many frames as fast as possible, print the frame rate, and exit.
    int benchmarkFrames = 0;
    // Timed actions (the runner's scenario file, plus the desktop's own key and mouse actions);
    // the run then steps at a fixed 60 frames a second so that it plays the same every time.
    std::filesystem::path scenarioFile;
    // Write the run's timeline there as JSON lines, as the headless runner does.
    std::filesystem::path timelineFile;
    // Empty: the user's data directory when playing, memory only for screenshots, benchmarks and
    // scenarios.
    std::filesystem::path storeFile;
    // The quietest log lines printed (--log-level); every line by default.
    engine::LogLevel logLevel = engine::LogLevel::Debug;
    bool help = false;

    bool tooling() const { return !screenshotFile.empty() || benchmarkFrames > 0 || !scenarioFile.empty(); }
};

extern const char* const kDesktopUsage;

// Nothing, with the reason in `error`, for an unknown option or a bad value.
std::optional<DesktopOptions> ParseDesktopOptions(const std::vector<std::string>& arguments, std::string& error);

}  // namespace apps
