/*
 * Starts a desktop check's program under a virtual X display and tallies what the check finds. The
 * options are read once from the command line, and a missing path leaves them incomplete with the
 * usage printed. The display looks up xvfb-run when it is built, and a run without it returns
 * false at once. Outcomes then gather in a list that stays failed after one failure.
 */
#include "apps/desktop/tests/xvfb_program.h"

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <system_error>

#include <unistd.h>

namespace apps::tests {

namespace {

// The first match in PATH order wins. The error_code overload makes a folder that cannot be read
// count as no match instead of throwing.
std::optional<std::filesystem::path> FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / program;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

}  // namespace

CheckOptions::CheckOptions(int argc, char** argv, std::string_view check, const std::vector<RequiredPath>& required) {
    // A trailing name without a value is dropped: "--program p --out" stores one pair, and the
    // output falls back to the temporary folder. A repeated name keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) values_[argv[i]] = argv[i + 1];
    program_ = Path("--program");
    out_ = Path("--out");
    if (out_.empty()) out_ = std::filesystem::temp_directory_path();
    complete_ = !program_.empty();
    for (const RequiredPath& path : required) complete_ = complete_ && !Path(path.name).empty();
    if (complete_) return;
    std::cerr << "usage: " << check << " --program PATH";
    for (const RequiredPath& path : required) std::cerr << ' ' << path.name << ' ' << path.what;
    std::cerr << " --out DIR\n";
}

std::filesystem::path CheckOptions::Path(const std::string& name) const {
    const auto found = values_.find(name);
    return found != values_.end() ? std::filesystem::path(found->second) : std::filesystem::path();
}

XvfbProgram::XvfbProgram(std::filesystem::path program, int width, int height)
    : xvfb_(FindOnPath("xvfb-run")), program_(std::move(program)), width_(width), height_(height) {
    if (!xvfb_) std::cout << "xvfb-run is not installed (package xvfb): skipped\n";
}

bool XvfbProgram::Run(const std::string& arguments) const {
    if (!xvfb_) return false;
    const char* preload = std::getenv("SNORF_SCREENSHOT_PRELOAD");
    const std::string launcher =
        preload != nullptr && *preload != '\0' ? "env LD_PRELOAD=\"" + std::string(preload) + "\" " : "";
    // An authority file of our own: without one xvfb-run makes and removes a temporary folder,
    // and a failed removal there turns a clean run into exit code 5.
    std::string authority = (std::filesystem::temp_directory_path() / "snorf-xauth-XXXXXX").string();
    // mkstemp creates the file and writes the real name over the X's in place, so the option and
    // the removal below use the same path.
    const int fd = ::mkstemp(authority.data());
    if (fd >= 0) ::close(fd);
    const std::string authorityOption = fd >= 0 ? " -f \"" + authority + "\"" : "";
    // With -a xvfb-run picks a free display number, so checks running side by side do not collide.
    const std::string command = xvfb_->string() + " -a" + authorityOption + " -s \"-screen 0 " +
                                std::to_string(width_) + "x" + std::to_string(height_) + "x24\" " + launcher +
                                program_.string() + " " + arguments;
    std::cout << "running: " << command << "\n";
    const bool ok = std::system(command.c_str()) == 0;
    if (fd >= 0) {
        std::error_code ignored;
        // A failed removal neither throws nor changes the outcome already held in ok.
        std::filesystem::remove(authority, ignored);
    }
    return ok;
}

void Checks::Expect(bool ok, const std::string& what) {
    std::cout << (ok ? "  ok    " : "  FAIL  ") << what << "\n";
    failed_ = failed_ || !ok;
}

}  // namespace apps::tests
