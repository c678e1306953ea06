/*
 * Checks how bindings text becomes axes, buttons and a list of errors, and what stands in when the
 * text is refused. Two tests hand JSON straight to ParseInputBindingsText: one runs a table of
 * good and bad texts, the other inspects the values read from a single text. The other two go
 * through LoadInputBindings, first with the default root and then with a temporary folder holding
 * a broken file, and judge the outcome by the captured log as well as by the returned bindings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/input/input_bindings.h"
#include "engine/kernel/log.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

// Compares whether the file was used, which names survived and which errors came out, in order.
// Damage to the whole text clears usedFile, while a bad entry costs only itself: "Spacebar" drops
// "Jump", but "Roll" still loads.
TEST(InputBindings, ParsesAxesAndButtonsAndReportsEachBadEntry) {
    struct Case {
        const char* name;
        const char* text;
        bool usedFile;
        std::vector<std::string> axes;     // names kept, in order
        std::vector<std::string> buttons;  // names kept, in order
        std::vector<std::string> errors;   // a fragment of each error, in order
    };
    // The table keeps only a const char* into this string, so it must be declared before the cases
    // and live as long as they do.
    const std::string deep = R"({"axes": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const Case cases[] = {
        {"a good file", R"({"axes": [{"name": "Horizontal", "negative": ["a"], "positive": ["D", "RightArrow"]},
                                     {"name": "Mouse X", "mouse": "x", "sensitivity": 0.5}],
                            "buttons": [{"name": "Jump", "keys": ["Space"]}, {"name": "Zoom", "keys": ["Mouse1"]}]})",
         true, {"Horizontal", "Mouse X"}, {"Jump", "Zoom"}, {}},
        {"not JSON", R"({"axes": [)", false, {}, {}, {"bindings.json: not JSON"}},
        {"nested past any stack", deep.c_str(), false, {}, {},
         {"bindings.json: not JSON (nested deeper than 64 levels"}},
        {"not an object", R"([1, 2])", false, {}, {}, {"must be an object"}},
        {"no lists at all", R"({"keys": {}})", false, {}, {}, {"must be lists"}},
        {"a list that is not one", R"({"axes": {}, "buttons": []})", false, {}, {}, {"must be lists"}},
        {"an unknown key drops only its entry",
         R"({"buttons": [{"name": "Jump", "keys": ["Spacebar"]}, {"name": "Roll", "keys": ["Q"]}]})", true, {}, {"Roll"},
         {"button 1 \"Jump\": unknown key \"Spacebar\""}},
        {"a nameless entry", R"({"axes": [{"positive": ["W"]}], "buttons": [{"name": "", "keys": ["E"]}]})", true, {}, {},
         {"axis 1: needs a \"name\"", "button 1: needs a \"name\""}},
        {"a button with no keys", R"({"buttons": [{"name": "Jump", "keys": []}, {"name": "Walk"}]})", true, {}, {},
         {"\"Jump\": \"keys\" names no key", "\"Walk\": needs \"keys\""}},
        {"an axis with neither keys nor mouse", R"({"axes": [{"name": "Vertical"}]})", true, {}, {},
         {"needs \"negative\" or \"positive\" keys, or \"mouse\""}},
        {"a mouse axis of the wrong kind", R"({"axes": [{"name": "Mouse Z", "mouse": "z"}]})", true, {}, {},
         {"\"mouse\" must be \"x\", \"y\" or \"wheel\""}},
        {"numbers and flags of the wrong type",
         R"({"axes": [{"name": "H", "positive": ["D"], "sensitivity": -1}, {"name": "V", "positive": ["W"], "snap": "yes"}]})",
         true, {}, {}, {"\"sensitivity\" must be a number of 0 or more", "\"snap\" must be true or false"}},
        {"a name used twice keeps the first",
         R"({"buttons": [{"name": "Jump", "keys": ["Space"]}, {"name": "Jump", "keys": ["J"]}]})", true, {}, {"Jump"},
         {"button \"Jump\" is named twice"}},
        {"a misspelt field is reported but the entry kept", R"({"buttons": [{"name": "Jump", "keys": ["Space"], "key": "J"}]})",
         true, {}, {"Jump"}, {"unknown field \"key\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BindingsParse parsed = ParseInputBindingsText(c.text, "input/bindings.json");
        EXPECT_EQ(parsed.usedFile, c.usedFile);
        // The sizes must match before the loop below indexes both lists. The message checks for an
        // empty list first, because the parser may have reported nothing where an error was
        // expected.
        ASSERT_EQ(parsed.errors.size(), c.errors.size()) << (parsed.errors.empty() ? "" : parsed.errors.front());
        for (std::size_t i = 0; i < c.errors.size(); ++i) {
            EXPECT_NE(parsed.errors[i].find(c.errors[i]), std::string::npos) << parsed.errors[i];
            // rfind from position 0 can match only at the start, so each error has to begin with
            // the source name given to the parser.
            EXPECT_EQ(parsed.errors[i].rfind("input/bindings.json", 0), 0u) << parsed.errors[i];
        }
        if (!c.usedFile) {
            // Refused whole: the built-in bindings stand in.
            EXPECT_NE(parsed.bindings.FindAxis("Horizontal"), nullptr);
            EXPECT_NE(parsed.bindings.FindButton("Jump"), nullptr);
            // The table lists no names for refused texts, while the built-in bindings do have
            // some, so the exact comparison below must be skipped.
            continue;
        }
        std::vector<std::string> axes;
        for (const AxisBinding& axis : parsed.bindings.axes) axes.push_back(axis.name);
        std::vector<std::string> buttons;
        for (const ButtonBinding& button : parsed.bindings.buttons) buttons.push_back(button.name);
        EXPECT_EQ(axes, c.axes);
        EXPECT_EQ(buttons, c.buttons);
    }
}

TEST(InputBindings, ReadsControlsAndTuningAsWritten) {
    const BindingsParse parsed = ParseInputBindingsText(
        R"({"axes": [{"name": "H", "negative": ["a", "Mouse2"], "positive": ["D"], "sensitivity": 5, "gravity": 0,
                      "snap": false, "invert": true},
                     {"name": "Wheel", "mouse": "wheel"}],
            "buttons": [{"name": "Fire", "keys": ["Mouse0", "LeftControl"]}]})",
        "test");
    // The message, and so front(), is evaluated only when the assertion fails, and then the list
    // has an entry.
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    const AxisBinding* h = parsed.bindings.FindAxis("H");
    ASSERT_NE(h, nullptr);
    // A control is either a key without a mouse button, or Key::None with one. Both kinds may
    // share a list, and the lower-case "a" finds Key::A.
    EXPECT_EQ(h->negative, (std::vector<InputControl>{{Key::A, std::nullopt}, {Key::None, MouseButton::Middle}}));
    EXPECT_EQ(h->sensitivity, 5.0f);
    EXPECT_EQ(h->gravity, 0.0f);
    EXPECT_FALSE(h->snap);
    EXPECT_TRUE(h->invert);
    EXPECT_EQ(parsed.bindings.FindAxis("Wheel")->source, AxisSource::MouseWheel);
    EXPECT_EQ(parsed.bindings.FindAxis("Wheel")->sensitivity, 0.1f);  // the mouse's default
    EXPECT_EQ(parsed.bindings.FindButton("Fire")->controls,
              (std::vector<InputControl>{{Key::None, MouseButton::Left}, {Key::LeftControl, std::nullopt}}));
}

// Every name the player controller reads is in the shipped file, and the file is clean.
TEST(InputBindings, TheShippedFileBindsEveryNameTheGameReads) {
    Resources resources(Resources::DefaultRoot());
    // The sink has to exist before the load, or errors logged during it would be missed.
    CapturingLogSink log;
    const InputBindings bindings = LoadInputBindings(resources);
    EXPECT_TRUE(log.TextsAt(LogLevel::Error).empty());
    for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"}) EXPECT_NE(bindings.FindAxis(axis), nullptr) << axis;
    for (const char* button : {"Jump", "Walk", "Crouch", "Roll", "Crawl", "Zoom", "Interact", "Pause"})
        EXPECT_NE(bindings.FindButton(button), nullptr) << button;
}

TEST(InputBindings, AMalformedFileIsLoggedAndTheBuiltInBindingsUsed) {
    const auto root = std::filesystem::temp_directory_path() / "snorf_bindings_test";
    std::filesystem::create_directories(root / "input");
    // The text breaks off after a comma inside the "axes" list, so it is not JSON although its one
    // entry is complete. The temporary stream closes at the end of this statement, before the file
    // is read.
    std::ofstream(root / "input" / "bindings.json") << R"({"axes": [{"name": "Horizontal", "positive": ["D"]},)";
    Resources resources(root);
    CapturingLogSink log;
    const InputBindings bindings = LoadInputBindings(resources);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "input/bindings"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "using the built-in bindings"));
    // Neither "Mouse Y" nor "Interact" occurs in the broken text, so finding them shows that the
    // built-in bindings were returned. "Horizontal" would not show that.
    EXPECT_NE(bindings.FindAxis("Mouse Y"), nullptr);
    EXPECT_NE(bindings.FindButton("Interact"), nullptr);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine
