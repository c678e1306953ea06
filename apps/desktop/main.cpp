// snorflets: the game in a window, played with mouse and keyboard (or touch).

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "apps/desktop/desktop_app.h"
#include "apps/desktop/desktop_options.h"
#include "engine/kernel/log.h"

namespace {

// The headless runner is built beside the desktop program: apps/runner/snorflets-headless.
std::string HeadlessCommand(const char* argv0) {
    // canonical() fails when argv0 does not lead to an existing file, as with a bare name found
    // through PATH; the runner is then named without a directory too. Otherwise two levels are
    // dropped: /b/apps/desktop/snorflets gives /b/apps/runner/snorflets-headless.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::canonical(argv0, error);
    const std::filesystem::path runner = error ? std::filesystem::path("snorflets-headless")
                                               : self.parent_path().parent_path() / "runner" / "snorflets-headless";
    return runner.string() + " --seconds 10 --timeline -";
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    const auto options = apps::ParseDesktopOptions(arguments, error);
    if (!options) {
        std::cerr << "snorflets: " << error << "\n" << apps::kDesktopUsage;
        return apps::kExitUsage;
    }
    // Usage that was asked for goes to standard output with a success code; after a parse error it
    // goes to standard error.
    if (options->help) {
        std::cout << apps::kDesktopUsage;
        return apps::kExitOk;
    }
    // Set before RunDesktop, so messages from start-up obey the chosen level too.
    engine::log::SetMinimumLevel(options->logLevel);
    return apps::RunDesktop(*options, HeadlessCommand(argv[0]));
}
