#pragma once
// What the desktop program's checks share: the paths they are started with, running the program
// in a virtual X display, and a list of checks that prints each outcome.
//
//   const apps::tests::CheckOptions options(argc, argv, "desktop_play_check", {{"--scenario", "FILE"}});
//   if (!options.complete()) return 1;
//   const apps::tests::XvfbProgram display(options.program(), 1280, 720);
//   if (!display.available()) return apps::tests::kSkipped;
//   if (!display.Run("--scene Game --screenshot shot.png --frames 5")) ...

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace apps::tests {

// The exit code that makes CTest count the check as skipped (no xvfb-run here).
inline constexpr int kSkipped = 77;

// A path a check cannot run without, and what it names in the usage line: {"--scenario", "FILE"}.
struct RequiredPath {
    const char* name;
    const char* what;
};

// The paths a check was started with, "--name value" pairs as CTest passes them: the program
// (--program), the ones the check requires, and the folder its output goes to (--out, else the
// system's temporary folder).
class CheckOptions {
public:
    // When --program or a required path is missing, prints the usage of `check`.
    CheckOptions(int argc, char** argv, std::string_view check, const std::vector<RequiredPath>& required = {});

    bool complete() const { return complete_; }
    const std::filesystem::path& program() const { return program_; }
    const std::filesystem::path& out() const { return out_; }
    // The path given for `name` ("--scenario"); empty when it was not given.
    std::filesystem::path Path(const std::string& name) const;

private:
    std::map<std::string, std::string> values_;
    std::filesystem::path program_;
    std::filesystem::path out_;
    bool complete_ = true;
};

class XvfbProgram {
public:
    // Says on standard output when xvfb-run is missing.
    XvfbProgram(std::filesystem::path program, int width, int height);

    bool available() const { return xvfb_.has_value(); }
    // The xvfb-run found on the PATH, for checks that start the program themselves.
    const std::filesystem::path& xvfbRun() const { return *xvfb_; }
    // Runs the program with `arguments` (already quoted as a shell needs them); true when it
    // exited cleanly. Libraries in $SNORF_SCREENSHOT_PRELOAD are preloaded into the program only
    // (not into Xvfb), for sanitizer builds.
    bool Run(const std::string& arguments) const;

private:
    std::optional<std::filesystem::path> xvfb_;
    std::filesystem::path program_;
    int width_;
    int height_;
};

class Checks {
public:
    void Expect(bool ok, const std::string& what);
    bool failed() const { return failed_; }

private:
    bool failed_ = false;
};

}  // namespace apps::tests
