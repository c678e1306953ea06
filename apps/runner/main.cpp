// snorflets-headless: runs the game without a window. See docs/headless.md.

#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "apps/common/game_registration.h"
#include "apps/runner/headless_runner.h"

namespace {

constexpr std::string_view kUsage =
    "usage: snorflets-headless [--scene NAME] [--seconds S] [--step S] [--seed N]\n"
    "                          [--scenario FILE] [--timeline FILE|-] [--store FILE]\n"
    "  --scene     scene to run (default: the game's first scene)\n"
    "  --seconds   how long to run, in seconds of real (run) time (default 10)\n"
    "  --step      fixed frame step in seconds (default 1/60)\n"
    "  --seed      random seed (default 1)\n"
    "  --scenario  JSON file of timed actions\n"
    "  --timeline  write the timeline as JSON lines to FILE, or to standard output with -\n"
    "  --store     key-value store file (default: kept in memory)\n";

// The whole text must be a number: "10s" stops after two characters and is refused. std::stod
// throws on text without a number and on values out of range, which becomes false here. "nan" does
// pass, and RunHeadless then rejects it.
bool ParseNumber(std::string_view text, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(std::string(text), &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

// Accepts decimal digits only: a sign, a leading space, trailing text such as "12x" or a value
// beyond 64 bits gives false.
bool ParseSeed(std::string_view text, std::uint64_t& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Exit codes: 0 after a completed run or the help text, 1 when RunHeadless reports an error, 2
// when the command line or one of its files is unusable.
int main(int argc, char** argv) {
    apps::RunOptions options;
    options.scene = apps::DefaultSceneName();
    std::string scenarioFile;
    std::string timelineFile;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Tested before the value check below, because help is the one option that takes no value.
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (i + 1 >= argc) {
            std::cerr << "snorflets-headless: " << arg << " needs a value\n" << kUsage;
            return 2;
        }
        // The next argument is consumed whatever it looks like, so "--scene --help" asks for a
        // scene named "--help".
        const std::string_view value = argv[++i];
        bool ok = true;
        if (arg == "--scene") options.scene = value;
        else if (arg == "--seconds") ok = ParseNumber(value, options.seconds);
        else if (arg == "--step") ok = ParseNumber(value, options.stepSeconds);
        else if (arg == "--seed") ok = ParseSeed(value, options.seed);
        else if (arg == "--scenario") scenarioFile = value;
        else if (arg == "--timeline") timelineFile = value;
        else if (arg == "--store") options.storeFile = std::string(value);
        else {
            std::cerr << "snorflets-headless: unknown option " << arg << "\n" << kUsage;
            return 2;
        }
        if (!ok) {
            std::cerr << "snorflets-headless: " << arg << " has a bad value \"" << value << "\"\n";
            return 2;
        }
    }
    // The file is read whole and passed on as text; RunHeadless parses it, since the action names
    // are known only after the game has registered them.
    if (!scenarioFile.empty()) {
        std::ifstream in(scenarioFile);
        if (!in) {
            std::cerr << "snorflets-headless: cannot read the scenario " << scenarioFile << "\n";
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        options.scenarioText = text.str();
    }

    // Declared outside the branch because RunHeadless writes through a pointer to it, so it must
    // outlive that call.
    std::ofstream timelineStream;
    std::ostream* timeline = nullptr;
    if (timelineFile == "-") {
        timeline = &std::cout;
    } else if (!timelineFile.empty()) {
        timelineStream.open(timelineFile);
        if (!timelineStream) {
            std::cerr << "snorflets-headless: cannot write the timeline " << timelineFile << "\n";
            return 2;
        }
        timeline = &timelineStream;
    }

    const apps::RunResult result = apps::RunHeadless(options, apps::RegisterGame, timeline);
    if (!result.ok) {
        std::cerr << "snorflets-headless: " << result.error << "\n";
        return 1;
    }
    // The summary goes to standard error so that it does not mix with the JSON lines when the
    // timeline is written to standard output.
    std::cerr << "snorflets-headless: ran scene \"" << options.scene << "\" for " << result.frames << " frames ("
              << result.gameSeconds << " s of game time)";
    if (timeline != nullptr) std::cerr << ", " << result.timelineEvents << " timeline events";
    std::cerr << "\n";
    return 0;
}
