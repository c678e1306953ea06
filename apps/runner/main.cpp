// snorflets-headless: runs the game without a window. See docs/headless.md.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "apps/common/exit_codes.h"
#include "apps/common/game_registration.h"
#include "apps/common/log_level_option.h"
#include "apps/runner/headless_runner.h"
#include "engine/kernel/log.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "engine/navigation/navigation_module.h"
#include "engine/storage/user_data_directory.h"

namespace {

// The ranges here and in main's refusals are written out by hand, so a change to the constants
// below has to be repeated in both: 604800 is kLongestRunSeconds.
constexpr std::string_view kUsage =
    "usage: snorflets-headless [--scene NAME] [--seconds S] [--step S] [--seed N]\n"
    "                          [--scenario FILE] [--timeline FILE|-] [--store FILE]\n"
    "                          [--log-level LEVEL]\n"
    "  --scene     scene to run (default: the game's first scene)\n"
    "  --seconds   how long to run, in seconds of real (run) time, 0 to 604800 (default 10)\n"
    "  --step      fixed frame step in seconds, 0.000001 to 1 (default 1/60)\n"
    "  --seed      random seed (default 1)\n"
    "  --scenario  JSON file of timed actions\n"
    "  --timeline  write the timeline as JSON lines to FILE, or to standard output with -\n"
    "  --store     key-value store file (default: kept in memory)\n"
    "  --log-level the quietest log lines printed: debug (default, every line), info, warning\n"
    "              or error\n"
    "exit codes: 0 done, 1 the run failed, 2 the command line was refused (docs/exit-codes.md)\n";

// The longest run a command line may ask for: a week of run time, well past any soak.
constexpr double kLongestRunSeconds = 604800.0;
// Steps from a microsecond (the clock's unit) to a second (past that, nothing moves smoothly).
constexpr double kShortestStep = 1e-6;
constexpr double kLongestStep = 1.0;

// A finite number within [low, high], written whole ("1e400", "inf", "nan" and "5s" are refused).
bool ParseNumber(std::string_view text, double low, double high, double& out) {
    // strtod reads up to a terminating zero, which a string_view does not promise, hence the copy.
    const std::string copy(text);
    char* end = nullptr;
    // strtod sets errno on overflow but does not clear it on success, so a value left from an
    // earlier call would look like a range error.
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    // NaN has to be refused here: both comparisons of the range test below are false for it, so it
    // would pass as in range.
    if (copy.empty() || end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(value)) return false;
    if (value < low || value > high) return false;
    // Written only on success, so a refused text leaves the caller's value as it was.
    out = value;
    return true;
}

// from_chars takes no sign or leading space for an unsigned type, so "-1" and "+1" are refused.
// "12x" parses as 12 but stops before the end, and 18446744073709551616 is one past the range;
// both are refused too.
bool ParseSeed(std::string_view text, std::uint64_t& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// Keep this list in step with the branches in main: a name listed here without a branch there
// would be accepted with its value and then do nothing.
bool IsOption(std::string_view arg) {
    for (const std::string_view known :
         {"--scene", "--seconds", "--step", "--seed", "--scenario", "--timeline", "--store", "--log-level"})
        if (arg == known) return true;
    return false;
}

// Returns the exit code so that main can print the problem and leave in one statement.
int Refuse(const std::string& problem) {
    std::cerr << "snorflets-headless: " << problem << "\n" << kUsage;
    return apps::kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    apps::RunOptions options;
    options.scene = apps::DefaultSceneName();
    std::string scenarioFile;
    std::string timelineFile;
    // Names and values alternate, and a repeated option keeps the last value. Help is recognised
    // only where a name is expected: in "--scene --help" the second word is taken as the scene's
    // name.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return apps::kExitOk;
        }
        if (!IsOption(arg)) return Refuse("unknown option " + std::string(arg));
        if (i + 1 >= argc) return Refuse(std::string(arg) + " needs a value");
        const std::string_view value = argv[++i];
        // The plain text options rely on this test alone to refuse an empty value; the numeric
        // ones replace it with the result of their own parse.
        bool ok = !value.empty();
        std::string range;
        if (arg == "--scene") {
            options.scene = value;
        } else if (arg == "--seconds") {
            ok = ParseNumber(value, 0.0, kLongestRunSeconds, options.seconds);
            range = " (seconds from 0 to 604800)";
        } else if (arg == "--step") {
            ok = ParseNumber(value, kShortestStep, kLongestStep, options.stepSeconds);
            range = " (seconds from 0.000001 to 1)";
        } else if (arg == "--seed") {
            ok = ParseSeed(value, options.seed);
            range = " (a whole number from 0 to 18446744073709551615)";
        } else if (arg == "--scenario") {
            scenarioFile = value;
        } else if (arg == "--timeline") {
            timelineFile = value;
        } else if (arg == "--store") {
            options.storeFile = std::string(value);
        } else if (arg == "--log-level") {
            const std::optional<engine::LogLevel> level = apps::ParseLogLevel(value);
            ok = level.has_value();
            // Takes effect at once, before the remaining options are read.
            if (ok) engine::log::SetMinimumLevel(*level);
            range = std::string(" (").append(apps::kLogLevelChoices).append(")");
        }
        // For "--step 2" this reads: --step has a bad value "2" (seconds from 0.000001 to 1).
        // Options without a range leave that part empty.
        if (!ok) return Refuse(std::string(arg) + " has a bad value \"" + std::string(value) + "\"" + range);
    }
    // Read before the timeline is opened: opening truncates the file, so a scenario that cannot be
    // read leaves an earlier timeline untouched.
    if (!scenarioFile.empty()) {
        std::string error;
        std::optional<std::string> text = apps::ReadScenarioFile(scenarioFile, error);
        if (!text) {
            std::cerr << "snorflets-headless: " << error << "\n";
            return apps::kExitUsage;
        }
        options.scenarioText = std::move(*text);
    }

    // Declared out here because the pointer may refer to it until RunHeadless has returned.
    std::ofstream timelineStream;
    std::ostream* timeline = nullptr;
    if (timelineFile == "-") {
        timeline = &std::cout;
    } else if (!timelineFile.empty()) {
        timelineStream.open(timelineFile);
        if (!timelineStream) {
            std::cerr << "snorflets-headless: cannot write the timeline " << timelineFile << "\n";
            return apps::kExitUsage;
        }
        timeline = &timelineStream;
    }

    // The baked navigation mesh is kept beside the player's data; it changes nothing but the time
    // a start takes.
    const auto registerGame = [](engine::Engine& engine, apps::ActionRegistry& actions) {
        // Runs inside RunHeadless, once the engine exists; the cache file is named before the game
        // registers anything.
        engine::NavigationModule::Of(engine).SetBakeCacheFile(engine::UserDataDirectory("snorflets") /
                                                              engine::kNavMeshCacheFileName);
        return apps::RegisterGame(engine, actions);
    };
    const apps::RunResult result = apps::RunHeadless(options, registerGame, timeline);
    if (!result.ok) {
        std::cerr << "snorflets-headless: " << result.error << "\n";
        // An unknown scene or malformed scenario is refused and exits as a usage error, while an
        // action that fails in the middle of a run exits as a failed run.
        return result.refused ? apps::kExitUsage : apps::kExitFailed;
    }
    // The summary goes to standard error, so that with "--timeline -" it stays out of the JSON
    // lines on standard output.
    std::cerr << "snorflets-headless: ran scene \"" << options.scene << "\" for " << result.frames << " frames ("
              << result.gameSeconds << " s of game time)";
    if (timeline != nullptr) std::cerr << ", " << result.timelineEvents << " timeline events";
    std::cerr << "\n";
    return apps::kExitOk;
}
