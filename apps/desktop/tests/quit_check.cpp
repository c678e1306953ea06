// Ctrl+C (SIGINT), SIGTERM and the quit key (F10) quit the desktop program in order under Xvfb:
// it saves the game and exits 0, also when it was started with SIGINT ignored (as a script's
// background job is). Each case starts the Game scene, waits until the program draws, sends the
// signal to the program itself (or presses the key from a scenario) and checks the exit code,
// the save on the timeline's last frame and the store file.
//
// usage: desktop_quit_check --program PATH --out DIR
// Exit codes: 0 all checks passed, 1 a check failed, 77 no xvfb-run (the test is skipped).

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "apps/desktop/tests/xvfb_program.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct QuitCase {
    const char* name;
    int signal;  // 0: the scenario presses the quit key instead
    bool startedIgnoringInterrupt;
};

constexpr QuitCase kCases[] = {
    {"SIGINT", SIGINT, false},
    {"SIGINT inherited ignored", SIGINT, true},
    {"SIGTERM", SIGTERM, false},
    {"the quit key", 0, false},
};

// Presses F10 a second in; the probe long after must never be reached.
constexpr const char* kQuitKeyScenario = R"({"actions": [
  {"at": 1.0, "action": "key", "key": "f10", "down": true},
  {"at": 1.1, "action": "key", "key": "f10", "down": false},
  {"at": 30.0, "action": "probe", "label": "too_late"}
]})";

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The child of `parent` named `command`, as /proc lists it.
std::optional<pid_t> ChildNamed(pid_t parent, const std::string& command) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
        const std::string stat = ReadFile(entry.path() / "stat");
        const auto open = stat.find('(');
        const auto close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        std::istringstream rest(stat.substr(close + 2));
        char state = 0;
        pid_t ppid = 0;
        rest >> state >> ppid;
        if (ppid == parent && stat.substr(open + 1, close - open - 1) == command) return std::stoi(entry.path().filename());
    }
    return std::nullopt;
}

// Starts xvfb-run with the program; the program is xvfb-run's child.
pid_t Start(const apps::tests::XvfbProgram& display, const fs::path& program, const QuitCase& tested, const fs::path& store,
            const fs::path& timeline, const fs::path& output, const fs::path& scenario) {
    std::cout.flush();
    std::fflush(stdout);
    const pid_t child = fork();
    if (child != 0) return child;
    if (tested.startedIgnoringInterrupt) std::signal(SIGINT, SIG_IGN);
    if (std::freopen(output.c_str(), "w", stdout) == nullptr) std::_Exit(126);
    dup2(fileno(stdout), STDERR_FILENO);
    std::vector<std::string> args = {display.xvfbRun().string(), "-a", "-s", "-screen 0 640x360x24"};
    if (const char* preload = std::getenv("SNORF_SCREENSHOT_PRELOAD"); preload != nullptr && *preload != '\0')
        args.insert(args.end(), {"env", "LD_PRELOAD=" + std::string(preload)});
    args.insert(args.end(), {program.string(), "--scene", "Game", "--size", "640x360", "--store", store.string(), "--timeline",
                             timeline.string()});
    if (!scenario.empty()) args.insert(args.end(), {"--scenario", scenario.string()});
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    std::_Exit(127);
}

// The timeline's last frame has the profile's save: the save of an orderly quit.
bool SavedOnTheLastFrame(const fs::path& timeline) {
    std::ifstream in(timeline);
    std::string lastFrame;
    bool saved = false;
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find("\"frame\":");
        if (at == std::string::npos) continue;
        const std::string frame = line.substr(at, line.find(',', at) - at);
        if (frame != lastFrame) saved = false;
        lastFrame = frame;
        saved = saved || line.find("\"kind\":\"profile\"") != std::string::npos;
    }
    return saved;
}

// The exit status of `child` within `seconds`; nullopt (and the child killed) past that.
std::optional<int> WaitExit(pid_t child, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (Clock::now() < end) {
        if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return std::nullopt;
}

void RunCase(const apps::tests::XvfbProgram& display, const fs::path& program, const fs::path& out, const QuitCase& tested,
             apps::tests::Checks& checks) {
    std::string label = tested.name;
    for (char& c : label)
        if (c == ' ') c = '_';
    const fs::path dir = out / ("quit_" + label);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path store = dir / "store.json";
    const fs::path timeline = dir / "timeline.jsonl";
    std::cout << tested.name << ":\n";

    const fs::path output = dir / "output.txt";
    fs::path scenario;
    if (tested.signal == 0) {
        scenario = dir / "quit_key.json";
        std::ofstream(scenario) << kQuitKeyScenario;
    }
    const pid_t child = Start(display, program, tested, store, timeline, output, scenario);
    // Drawing means the window is open; the scene loads right after.
    std::optional<pid_t> game;
    const auto deadline = Clock::now() + std::chrono::seconds(120);
    while (tested.signal != 0 && Clock::now() < deadline &&
           !(game && ReadFile(output).find("drawing with") != std::string::npos)) {
        if (!game) game = ChildNamed(child, "snorflets");
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            checks.Expect(false, "the program runs until it is signalled (" + output.string() + ")");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!game && tested.signal != 0) {
        checks.Expect(false, "the program started under xvfb-run (" + output.string() + ")");
        WaitExit(child, 0.0);
        return;
    }
    if (tested.signal != 0) std::this_thread::sleep_for(std::chrono::seconds(3));
    std::error_code error;
    std::optional<fs::file_time_type> before;
    if (fs::exists(store)) before = fs::last_write_time(store, error);
    if (tested.signal != 0) kill(*game, tested.signal);
    const std::optional<int> code = WaitExit(child, 60.0);
    checks.Expect(code.has_value(), std::string(tested.name) + " quits the program within a minute");
    if (!code) return;
    checks.Expect(*code == 0, std::string(tested.name) + " exits 0 (got " + std::to_string(*code) + ")");
    const bool stored = fs::exists(store) && (!before || fs::last_write_time(store, error) > *before) &&
                        ReadFile(store).find("\"SaveData\"") != std::string::npos;
    checks.Expect(stored, "the store was written after " + std::string(tested.name) + " (" + store.string() + ")");
    checks.Expect(SavedOnTheLastFrame(timeline), "the game saved on its last frame (" + timeline.string() + ")");
    if (tested.signal == 0)
        checks.Expect(ReadFile(timeline).find("too_late") == std::string::npos,
                      "the key quits at once, not at the scenario's end");
}

}  // namespace

int main(int argc, char** argv) {
    const apps::tests::CheckOptions options(argc, argv, "desktop_quit_check");
    if (!options.complete()) return 1;
    const apps::tests::XvfbProgram display(options.program(), 640, 360);
    if (!display.available()) return apps::tests::kSkipped;
    apps::tests::Checks checks;
    for (const QuitCase& tested : kCases) RunCase(display, options.program(), options.out(), tested, checks);
    std::cout << (checks.failed() ? "quit check FAILED" : "quit check passed") << "\n";
    return checks.failed() ? 1 : 0;
}
