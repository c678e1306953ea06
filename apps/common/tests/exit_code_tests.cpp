// Both programs, run as a person runs them: every bad option and every refused file gives the
// exit code of the shared table (apps/common/exit_codes.h) and a line saying what was wrong; and
// --log-level leaves out the quieter log lines.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/common/exit_codes.h"

namespace apps {
namespace {

// One command line with what it must lead to. An empty said matches every output, as find("")
// returns 0, so such a case checks the code alone.
struct Refusal {
    std::string arguments;
    int code;
    std::string said;  // a piece of standard error
};

struct Outcome {
    // Run overwrites this; -1 is no exit status a process can return.
    int code = -1;
    std::string errors;  // standard error
};

// Gives each test a new temporary folder with the input files, and runs a program through the
// shell with its standard error caught in that folder. Tests list their cases as Refusal rows and
// most hand them to ExpectAll; the folder goes with the test, so no case sees another test's
// files.
class ProgramExitCodes : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and
        // folder_ may take the path only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "snorf-exit-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        Write("empty.json", "");
        Write("blank.json", "  \n");
        Write("not_json.json", "{\"actions\": [");
        // The 100000 opening brackets are all closed again, so this is well-formed JSON and only a
        // limit on nesting can refuse it.
        Write("deep.json", std::string(100000, '[') + std::string(100000, ']'));
        Write("unknown_action.json", R"({"actions": [{"at": 0, "action": "fly"}]})");
        // 1e300 is a finite double, so a check for infinity alone would let it through; the range
        // has to catch it.
        Write("far_walk.json", R"({"actions": [{"at": 0, "action": "walk_to", "target": "point", "point": [1e300, 0, 0]}]})");
        Write("negative_scale.json", R"({"actions": [{"at": 0, "action": "time_scale", "scale": -1}]})");
        Write("message_object_number.json", R"({"actions": [{"at": 0, "action": "message", "object": 5, "name": "OnJump"}]})");
        Write("missing_object.json", R"({"actions": [{"at": 0, "action": "message", "object": "Nobody", "name": "OnJump"}]})");
        Write("quit.json", R"({"actions": [{"at": 0.05, "action": "quit"}]})");
        std::filesystem::create_directory(folder_ / "folder.json");
        // Opening a pipe for reading blocks until something writes to it, and nothing does here: a
        // program that opened it without looking at its type first would hang the test.
        ASSERT_EQ(::mkfifo((folder_ / "pipe.json").c_str(), 0600), 0);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before a program reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name) << text; }
    std::string In(const std::string& name) const { return (folder_ / name).string(); }

    Outcome Run(const std::string& command) const {
        const std::filesystem::path errors = folder_ / "stderr.txt";
        // Standard input is the null device, so a program cannot wait for typing. The 2>
        // redirection empties stderr.txt on each run, so the text belongs to this run alone.
        const int status = std::system((command + " >/dev/null 2>" + errors.string() + " </dev/null").c_str());
        Outcome outcome;
        // A run ended by a signal has no exit code of its own; it is given 128 plus the signal
        // number, as shells do: signal 11 gives 139. A crash thus cannot pass for exit code 0.
        outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::ifstream in(errors);
        std::ostringstream text;
        text << in.rdbuf();
        outcome.errors = text.str();
        return outcome;
    }

    void ExpectAll(const std::string& program, const std::vector<Refusal>& cases) const {
        for (const Refusal& c : cases) {
            const Outcome outcome = Run(program + " " + c.arguments);
            // EXPECT and not ASSERT, so that one wrong case does not hide the ones after it; the
            // arguments and the whole standard error are printed to tell which it was.
            EXPECT_EQ(outcome.code, c.code) << c.arguments << "\n" << outcome.errors;
            EXPECT_NE(outcome.errors.find(c.said), std::string::npos) << c.arguments << "\n" << outcome.errors;
        }
    }

    std::filesystem::path folder_;
};

TEST_F(ProgramExitCodes, TheHeadlessRunner) {
    const std::string program = SNORF_HEADLESS_PROGRAM;
    // The bad numbers fail for different reasons: 1e400 is too large for a double, 5s has text
    // after the number, '' reaches the program as an empty argument, and 99999999999999999999 is
    // beyond the largest unsigned 64-bit value, 18446744073709551615. A scenario refused while it
    // is read gives kExitUsage; missing_object.json reads well and fails only when its action
    // runs, which gives kExitFailed.
    const std::vector<Refusal> cases = {
        {"--seconds 0.1", kExitOk, "ran scene \"Boot\""},
        {"--scene Game --seconds 0.1", kExitOk, "ran scene \"Game\""},
        {"--seconds 5 --scenario " + In("quit.json"), kExitOk, "ran scene"},
        {"--bogus 1", kExitUsage, "unknown option --bogus"},
        {"-x", kExitUsage, "unknown option -x"},
        {"-x 5", kExitUsage, "unknown option -x"},
        {"--seconds", kExitUsage, "--seconds needs a value"},
        {"--seconds inf", kExitUsage, "--seconds has a bad value \"inf\""},
        {"--seconds nan", kExitUsage, "--seconds has a bad value"},
        {"--seconds 1e300", kExitUsage, "--seconds has a bad value"},
        {"--seconds 1e400", kExitUsage, "--seconds has a bad value"},
        {"--seconds -1", kExitUsage, "--seconds has a bad value"},
        {"--seconds 5s", kExitUsage, "--seconds has a bad value"},
        {"--seconds ''", kExitUsage, "--seconds has a bad value"},
        {"--step 0", kExitUsage, "--step has a bad value"},
        {"--step -0.1", kExitUsage, "--step has a bad value"},
        {"--step 1e-9", kExitUsage, "--step has a bad value"},
        {"--step 10", kExitUsage, "--step has a bad value"},
        {"--step inf", kExitUsage, "--step has a bad value"},
        {"--seed -1", kExitUsage, "--seed has a bad value"},
        {"--seed 99999999999999999999", kExitUsage, "--seed has a bad value"},
        {"--scene Nowhere --seconds 0.1", kExitUsage, "no scene named \"Nowhere\""},
        {"--scenario " + In("absent.json"), kExitUsage, "cannot read the scenario"},
        {"--scenario " + In("folder.json"), kExitUsage, "not a regular file"},
        {"--scenario " + In("pipe.json"), kExitUsage, "not a regular file"},
        {"--scenario /dev/zero", kExitUsage, "not a regular file"},
        {"--scenario " + In("empty.json"), kExitUsage, "is empty"},
        {"--scenario " + In("blank.json"), kExitUsage, "is empty"},
        {"--scenario " + In("not_json.json"), kExitUsage, "not valid JSON"},
        {"--scenario " + In("deep.json"), kExitUsage, "nested deeper than"},
        {"--scenario " + In("unknown_action.json"), kExitUsage, "unknown action \"fly\""},
        {"--scenario " + In("far_walk.json"), kExitUsage, "from -10000 to 10000"},
        {"--scenario " + In("negative_scale.json"), kExitUsage, "scale: expected a finite number from 0.0 to 100.0"},
        {"--scenario " + In("message_object_number.json"), kExitUsage, "object: expected a text"},
        {"--timeline " + In("folder.json"), kExitUsage, "cannot write the timeline"},
        {"--seconds 1 --scenario " + In("missing_object.json"), kExitFailed, "no active object or tag \"Nobody\""},
        // A store path that is not a regular file is left alone (a pipe would hang the start, and
        // the null device must never be replaced); the run goes on with the settings in memory.
        {"--seconds 0.1 --store " + In("pipe.json"), kExitOk, "is not a regular file; it is left untouched"},
        {"--seconds 0.1 --store /dev/null", kExitOk, "is not a regular file; it is left untouched"},
        {"--log-level loud", kExitUsage, "--log-level has a bad value \"loud\" (debug, info, warning or error)"},
        {"--log-level", kExitUsage, "--log-level needs a value"},
        // Error lines are never left out.
        {"--seconds 0.1 --log-level error --store /dev/null", kExitOk, "is not a regular file; it is left untouched"},
    };
    ExpectAll(program, cases);
    // The two store cases must not have replaced what was at the path: the pipe is still a pipe,
    // and /dev/null still a character device.
    EXPECT_EQ(std::filesystem::status(folder_ / "pipe.json").type(), std::filesystem::file_type::fifo);
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

// --log-level leaves out the quieter lines of standard error and nothing else: the timeline is
// the same at every level. The template's settings dialog logs a warning (its music has no clip)
// and two information lines (the dialog goes).
TEST_F(ProgramExitCodes, TheLogLevelLeavesOutQuieterLinesOnly) {
    // The clicks come at 1.0, 2.0 and 2.5 seconds, inside the 4 seconds each run lasts; the dialog
    // must be open before its music button can be clicked.
    Write("settings.json", R"({"actions": [
        {"at": 1.0, "action": "click", "object": "ScreenManager/LobbyScreen/SettingsButton"},
        {"at": 2.0, "action": "click", "object": "ScreenManager/SettingDialog/Window/MusicButton"},
        {"at": 2.5, "action": "click", "object": "ScreenManager/SettingDialog/Window/CloseButton"}]})");
    struct LevelCase {
        const char* option;  // empty: none
        bool info;
        bool warning;
    };
    // A row says which lines must appear: at warning the information line goes and the warning
    // stays, at error both go. The row with no option expects the same as info.
    const LevelCase cases[] = {
        {"", true, true}, {"debug", true, true}, {"info", true, true}, {"warning", false, true}, {"error", false, false}};
    std::string firstTimeline;
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(std::string("--log-level ") + c.option);
        // The empty option adds nothing to the command line, not even the option's name, so that
        // row runs at the program's default level.
        const std::string level = *c.option != '\0' ? std::string(" --log-level ") + c.option : std::string();
        const Outcome outcome = Run(std::string(SNORF_HEADLESS_PROGRAM) + " --scene Template --seconds 4 --scenario " +
                                    In("settings.json") + " --timeline " + In("timeline.jsonl") + level);
        ASSERT_EQ(outcome.code, kExitOk) << outcome.errors;
        // Comparing found with expected checks both ways: the line must be there when c.info is
        // true and must be missing when it is false.
        EXPECT_EQ(outcome.errors.find("[info] RedFlag deactive screen: SettingDialog") != std::string::npos, c.info)
            << outcome.errors;
        EXPECT_EQ(outcome.errors.find("[warning] AudioSource") != std::string::npos, c.warning) << outcome.errors;
        EXPECT_NE(outcome.errors.find("ran scene \"Template\""), std::string::npos) << "the closing line stays";
        std::ifstream in(folder_ / "timeline.jsonl");
        std::ostringstream timeline;
        timeline << in.rdbuf();
        // The first run's timeline becomes the measure for the others; its own comparison below
        // holds trivially.
        if (firstTimeline.empty()) firstTimeline = timeline.str();
        EXPECT_EQ(timeline.str(), firstTimeline);
    }
    // Without this, five empty timelines would be equal and pass.
    EXPECT_NE(firstTimeline.find("SettingDialog"), std::string::npos) << "the timeline saw the dialog";
}

#ifdef SNORF_DESKTOP_PROGRAM
// The command line is read before a window opens, so these need no display.
TEST_F(ProgramExitCodes, TheDesktopProgramsCommandLine) {
    const std::string program = SNORF_DESKTOP_PROGRAM;
    // Options are checked against each other as well as alone: --frames 10 is a good number but is
    // refused without --screenshot, while 1e3 is refused as a count of frames even with it.
    const std::vector<Refusal> cases = {
        {"--help", kExitOk, ""},
        {"--bogus", kExitUsage, "unknown option --bogus"},
        {"-x", kExitUsage, "unknown option -x"},
        {"-x 5", kExitUsage, "unknown option -x"},
        {"--scene", kExitUsage, "--scene needs a value"},
        {"--frames 10", kExitUsage, "--frames counts the frames before a --screenshot"},
        {"--screenshot a.png --frames 0", kExitUsage, "--frames has a bad value"},
        {"--screenshot a.png --frames 1e3", kExitUsage, "--frames has a bad value"},
        {"--benchmark-frames -5", kExitUsage, "--benchmark-frames has a bad value"},
        {"--size 800", kExitUsage, "--size has a bad value"},
        {"--size 0x600", kExitUsage, "--size has a bad value"},
        {"--screenshot a.png --benchmark-frames 10", kExitUsage, "do not go together"},
        {"--scenario a.json --benchmark-frames 10", kExitUsage, "do not go together"},
        {"--log-level quiet", kExitUsage, "--log-level has a bad value \"quiet\""},
    };
    ExpectAll(program, cases);
}

// What the desktop program reads once its window is open: the scene, the scenario and its own
// key, mouse and touch actions.
TEST_F(ProgramExitCodes, TheDesktopProgramsScenesAndScenarios) {
    // These cases need a display; where xvfb-run is absent the test is reported as skipped, not
    // failed.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    Write("button_number.json", R"({"actions": [{"at": 0, "action": "mouse_button", "button": 5, "down": true}]})");
    Write("key_number.json", R"({"actions": [{"at": 0, "action": "key", "key": 7, "down": true}]})");
    Write("probe_label.json", R"({"actions": [{"at": 0, "action": "probe", "label": {"a": 1}}]})");
    Write("mouse_far.json", R"({"actions": [{"at": 0, "action": "mouse_move", "x": 1e300, "y": 0}]})");
    Write("mouse_delta.json", R"({"actions": [{"at": 0, "action": "mouse_move", "object": "MasterUI", "dx": "left"}]})");
    Write("touch_nowhere.json", R"({"actions": [{"at": 0, "action": "touch", "down": true}]})");
    Write("touch_down_text.json", R"({"actions": [{"at": 0, "action": "touch", "down": "yes", "x": 1, "y": 1}]})");
    // The sanitizer build preloads the GL driver into the program (not into Xvfb), as the
    // screenshot check does.
    const char* preload = std::getenv("SNORF_SCREENSHOT_PRELOAD");
    // A variable that is set but empty counts as unset. The quotes keep a list of several
    // libraries as one shell word.
    const std::string launcher = preload != nullptr && *preload != '\0' ? "env LD_PRELOAD=\"" + std::string(preload) + "\" " : "";
    // An explicit store file keeps these runs off the player's own store.json.
    const std::string program = launcher + SNORF_DESKTOP_PROGRAM + " --store " + In("store.json");
    const std::vector<Refusal> cases = {
        {"--scene Nowhere", kExitUsage, "no scene named \"Nowhere\""},
        {"--scenario " + In("folder.json"), kExitUsage, "not a regular file"},
        {"--scenario " + In("empty.json"), kExitUsage, "is empty"},
        {"--scenario " + In("negative_scale.json"), kExitUsage, "scale: expected a finite number"},
        {"--scenario " + In("button_number.json"), kExitUsage, "\"button\" must be"},
        {"--scenario " + In("key_number.json"), kExitUsage, "key: expected a text, got the number 7"},
        {"--scenario " + In("probe_label.json"), kExitUsage, "label: expected a text, got an object"},
        {"--scenario " + In("mouse_far.json"), kExitUsage, "x: expected a finite number from -100000.0 to 100000.0"},
        {"--scenario " + In("mouse_delta.json"), kExitUsage, "dx: expected a finite number"},
        {"--scenario " + In("touch_nowhere.json"), kExitUsage, "puts the finger down needs \"x\" and \"y\""},
        {"--scenario " + In("touch_down_text.json"), kExitUsage, "\"down\" must be true or false"},
    };
    // One virtual display for every case: each run's code and standard error go to files, so that
    // xvfb-run's own exit code (it may fail to clean up under a busy machine) plays no part.
    std::string script;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string n = std::to_string(i);
        // The index ties a case to its files: case 2 writes err2 and code2. The semicolon before
        // echo lets the code be written after a failing run too, and $? is still that run's
        // status.
        script += program + " " + cases[i].arguments + " >/dev/null 2>" + In("err" + n) + " </dev/null; echo $? >" +
                  In("code" + n) + "\n";
    }
    Write("cases.sh", script);
    std::system(("xvfb-run -a sh " + In("cases.sh") + " >/dev/null 2>&1").c_str());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string n = std::to_string(i);
        std::ifstream codeFile(folder_ / ("code" + n));
        // If a case never ran, its file is missing, the read fails and code stays -1, which
        // matches no expected code.
        int code = -1;
        codeFile >> code;
        std::ifstream errorFile(folder_ / ("err" + n));
        std::ostringstream errors;
        errors << errorFile.rdbuf();
        EXPECT_EQ(code, cases[i].code) << cases[i].arguments << "\n" << errors.str();
        EXPECT_NE(errors.str().find(cases[i].said), std::string::npos) << cases[i].arguments << "\n" << errors.str();
    }
}
#endif

}  // namespace
}  // namespace apps
