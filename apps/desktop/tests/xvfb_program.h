#pragma once
// What the desktop program's checks share: running the program in a virtual X display, and a
// list of checks that prints each outcome.
//
//   apps::tests::XvfbProgram display(program, 1280, 720);
//   if (!display.available()) return apps::tests::kSkipped;
//   if (!display.Run("--scene Game --screenshot shot.png --frames 5")) ...

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace apps::tests {

// The exit code that makes CTest count the check as skipped (no xvfb-run here).
inline constexpr int kSkipped = 77;

// The three folders a scenario check is started with.
struct ScenarioCheckPaths {
    std::filesystem::path program;
    std::filesystem::path scenarios;
    std::filesystem::path out;
};

// The options a check was started with: "--name value" pairs, as CTest passes them.
class CheckOptions {
public:
    CheckOptions(int argc, char** argv);
    // The value given for `name` ("--program"), or `fallback` when it was not given.
    std::filesystem::path Path(const std::string& name, std::filesystem::path fallback = {}) const;
    // --program, --scenarios and --out; when one is missing, prints the usage of `check` and
    // gives nothing.
    std::optional<ScenarioCheckPaths> ScenarioPaths(const std::string& check) const;

private:
    std::map<std::string, std::string> values_;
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
