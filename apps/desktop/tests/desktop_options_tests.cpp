/*
 * Checks ParseDesktopOptions from both sides: a table of argument lists it must accept or refuse,
 * then the fields and defaults of some lists it accepts. The parser returns an optional and fills
 * a caller's string with the reason for a refusal. The table looks at that pair, and the lines
 * after it look inside the optional.
 */
#include <gtest/gtest.h>

#include "apps/desktop/desktop_options.h"

namespace apps {
namespace {

TEST(DesktopOptions, ParsesTheCommandLineAndRefusesWhatItCannotUse) {
    // `errorFragment` is read just for refused rows, so accepted rows leave it empty.
    struct Case {
        std::vector<std::string> arguments;
        bool ok;
        std::string errorFragment;
    };
    // "--frames 0" also lacks a --screenshot, yet its row wants the bad-value message: a bad value
    // is reported ahead of a missing partner option.
    const Case cases[] = {
        {{}, true, ""},
        {{"--scene", "Demo", "--size", "800x600", "--store", "/tmp/s.json"}, true, ""},
        {{"--screenshot", "out.png", "--frames", "12"}, true, ""},
        {{"--benchmark-frames", "300"}, true, ""},
        {{"--frames", "0"}, false, "--frames has a bad value \"0\""},
        {{"--frames", "five"}, false, "bad value"},
        {{"--size", "800"}, false, "--size has a bad value"},
        {{"--size", "0x600"}, false, "--size has a bad value"},
        {{"--scene"}, false, "--scene needs a value"},
        {{"--fullscreen"}, false, "unknown option --fullscreen"},
        {{"--screenshot", "a.png", "--benchmark-frames", "10"}, false, "do not go together"},
        {{"--scenario", "play.json", "--timeline", "-"}, true, ""},
        {{"--scenario", "play.json", "--screenshot", "end.png", "--frames", "90"}, true, ""},
        {{"--scenario", "play.json", "--benchmark-frames", "10"}, false, "--scenario and --benchmark-frames"},
        {{"--timeline"}, false, "--timeline needs a value"},
        {{"--frames", "12"}, false, "--frames counts the frames before a --screenshot"},
        {{"-x"}, false, "unknown option -x"},
        {{"-x", "5"}, false, "unknown option -x"},
        {{"--benchmark-frames", "2000000"}, false, "--benchmark-frames has a bad value"},
        {{"--size", "99999999999x600"}, false, "--size has a bad value"},
        {{"--log-level", "warning"}, true, ""},
        {{"--log-level", "loud"}, false, "--log-level has a bad value \"loud\" (debug, info, warning or error)"},
        {{"--log-level", "exception"}, false, "--log-level has a bad value"},
        {{"--log-level", "Warning"}, false, "--log-level has a bad value"},
    };
    for (const Case& c : cases) {
        // A fresh string for each row, so a message left by one refusal cannot satisfy the next.
        std::string error;
        const auto options = ParseDesktopOptions(c.arguments, error);
        EXPECT_EQ(options.has_value(), c.ok) << error;
        if (!c.ok) {
            // A substring search, so a row may quote just the part of the message it cares about.
            EXPECT_NE(error.find(c.errorFragment), std::string::npos) << error;
        }
    }

    std::string error;
    const auto options = ParseDesktopOptions({"--size", "800x600", "--screenshot", "out.png", "--frames", "12"}, error);
    // Stops the test here on a refusal, since the lines below dereference the optional.
    ASSERT_TRUE(options.has_value());
    EXPECT_EQ(options->width, 800);
    EXPECT_EQ(options->height, 600);
    EXPECT_EQ(options->frames, 12);
    EXPECT_TRUE(options->tooling());
    EXPECT_FALSE(ParseDesktopOptions({}, error)->tooling());
    EXPECT_TRUE(ParseDesktopOptions({"--scenario", "play.json"}, error)->tooling()) << "a scenario steps at a fixed rate";
    EXPECT_EQ(ParseDesktopOptions({}, error)->logLevel, engine::LogLevel::Debug) << "every line, as always";
    // Round trip: each name LogLevelName gives must parse back to its own level, so renaming a
    // level there without the parser fails here.
    for (const engine::LogLevel level :
         {engine::LogLevel::Debug, engine::LogLevel::Info, engine::LogLevel::Warning, engine::LogLevel::Error})
        EXPECT_EQ(ParseDesktopOptions({"--log-level", std::string(engine::LogLevelName(level))}, error)->logLevel, level);
}

}  // namespace
}  // namespace apps
