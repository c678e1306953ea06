/*
 * Drives immediate-mode GUI handlers through a recording backend and checks both the calls they
 * make and the state they end up with. An engine step runs a pass in which the recorder notes
 * calls, measures text with fixed glyph sizes and answers with input scripted beforehand. Input
 * therefore has to be queued before the step that should consume it. Most of the tests share a
 * small console whose fields can be read directly after a pass, while a deliberately careless
 * handler exercises the recorder's checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/kernel/log.h"
#include "engine/ui/recording_immediate_ui.h"
#include "engine/ui/tests/ui_test_scene.h"

namespace engine::testing {
namespace {

using Kind = ImmediateCall::Kind;
using Names = std::vector<std::string>;

std::string Lowered(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold. The conversion goes byte by byte.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A small console in the shape of the developer console: a dimmed screen, a close button, a
// search field and a scrolling list of entries.
class MiniConsole final : public Component, public IImmediateGuiHandler {
public:
    explicit MiniConsole(GameObject& owner) : Component(owner) {}

    void LateUpdate() override { ++lateUpdates; }

    // Draws and reacts in one go: the text field updates the search before the list is filtered,
    // so typed text takes effect in the same pass. A press on Close clears the flag but the rest
    // of this pass is still drawn; the early return takes effect from the next one.
    void OnImmediateGui(ImmediateUi& ui) override {
        lateUpdatesSeenByPass = lateUpdates;
        if (!open) return;
        ui.Box({0, 0, 1280, 720}, {0, 0, 0, 0.5f});
        const Vector2 close = ui.CalcLabelSize("Close");
        if (ui.Button({20, 20, close.x + 50, 40}, "Close")) open = false;
        ui.Label({810, 20, 150, 40}, "Search");
        ui.TextField("search", {960, 20, 300, 40}, search);
        // An empty search is found at position 0 of any string, so it keeps all entries.
        // Duplicates stay separate rows.
        std::vector<std::string> shown;
        for (const std::string& entry : entries)
            if (Lowered(entry).find(Lowered(search)) != std::string::npos) shown.push_back(entry);
        const float row = 48.0f;
        // Seven spare rows are added, but the content is never shorter than the view. Four entries
        // give 48 * 11 = 528, raised to 648; 28 entries give 48 * 35 = 1680.
        ui.BeginScrollView("entries", {0, 72, 1280, 648}, scroll, std::max(648.0f, row * static_cast<float>(shown.size() + 7)));
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const Vector2 label = ui.CalcLabelSize(shown[i]);
            // Buttons are centred on x 640. "Add Time" is 64 wide at 8 px a glyph, so its button
            // is 114 wide and starts at 640 - 57 = 583.
            if (ui.Button({640 - (label.x + 50) / 2, row * static_cast<float>(i), label.x + 50, 40}, shown[i]))
                pressed.push_back(shown[i]);
        }
        ui.EndScrollView();
    }

    bool open = true;
    std::string search;
    Vector2 scroll;
    std::vector<std::string> entries{"Cheat Money", "Add Time", "Toggle Player Params", "Cheat Money"};
    Names pressed;
    int lateUpdates = 0;
    // Stays at -1 until a pass reaches this component, which lets a test tell "no pass" from "a
    // pass before any LateUpdate".
    int lateUpdatesSeenByPass = -1;
};

// The members initialise in order: the recorder needs the scene's UI module, and both references
// point at objects held by the scene.
struct ConsoleFixture {
    UiTestScene scene;
    RecordingImmediateUi& recorder = scene.ui.SetImmediateUi(std::make_unique<RecordingImmediateUi>(8.0f, 16.0f));
    MiniConsole& console = scene.engine.CreateGameObject("Console").AddComponent<MiniConsole>();

    void Pass() { scene.engine.StepSeconds(0.02); }
};

TEST(ImmediateUi, RecordsEveryCallOfAPassInOrder) {
    ConsoleFixture f;
    f.Pass();
    std::vector<Kind> kinds;
    for (const ImmediateCall& call : f.recorder.calls()) kinds.push_back(call.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Box, Kind::Button, Kind::Label, Kind::TextField, Kind::BeginScrollView,
                                        Kind::Button, Kind::Button, Kind::Button, Kind::Button, Kind::EndScrollView}));
    EXPECT_EQ(f.recorder.ButtonLabels(), (Names{"Close", "Cheat Money", "Add Time", "Toggle Player Params", "Cheat Money"}));
    // Fixed glyphs of 8 px: "Close" is 40 wide, so its button is 90.
    EXPECT_EQ(Describe(f.recorder.FindButton("Close")->rect), Describe({20, 20, 90, 40}));
    EXPECT_EQ(Describe(f.recorder.FindButton("Add Time")->rect), Describe({583, 48, 114, 40}));
    EXPECT_EQ(f.recorder.CallsOf(Kind::Box).at(0)->tint, (Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(f.recorder.CallsOf(Kind::BeginScrollView).at(0)->contentHeight, 648.0f);
    EXPECT_EQ(f.recorder.screenSize(), Vector2(1280.0f, 720.0f));
    EXPECT_EQ(f.console.lateUpdatesSeenByPass, 1) << "the pass runs after LateUpdate";
}

TEST(ImmediateUi, AScriptedPressReachesTheLabelledButtonInTheNextPassOnly) {
    ConsoleFixture f;
    f.Pass();
    // The index counts buttons with the same label from zero, so 1 means the fourth row. The
    // presses are queued in the opposite order to the rows, yet the result follows drawing order,
    // because each button answers when it is drawn.
    f.recorder.PressButtonNextPass("Cheat Money", 1);
    f.recorder.PressButtonNextPass("Add Time");
    f.Pass();
    EXPECT_EQ(f.console.pressed, (Names{"Add Time", "Cheat Money"}));
    EXPECT_FALSE(f.recorder.FindButton("Cheat Money")->result) << "the first of the two was not pressed";
    // Nothing new is scripted, so the count staying at two proves that a press is used up by one
    // pass.
    f.Pass();
    EXPECT_EQ(f.console.pressed.size(), 2u);

    f.recorder.PressButtonNextPass("Close");
    f.Pass();
    EXPECT_FALSE(f.console.open);
    // This is the fifth pass. It is still counted although the closed console returns before
    // making a call.
    f.Pass();
    EXPECT_TRUE(f.recorder.calls().empty()) << "a closed console draws nothing";
    EXPECT_EQ(f.recorder.passCount(), 5);
}

TEST(ImmediateUi, ScriptedTypingAndScrollingChangeTheFieldsAndViews) {
    ConsoleFixture f;
    f.recorder.TypeNextPass("search", "MONEY");
    // Two entries match, giving 48 * 9 = 432, raised to the view's 648, so there is no room to
    // scroll. The sideways 30 is dropped as well.
    f.recorder.ScrollNextPass("entries", {30, 5000});
    f.Pass();
    EXPECT_TRUE(f.recorder.CallsOf(Kind::TextField).at(0)->result);
    EXPECT_EQ(f.console.search, "MONEY");
    // The list of this pass was already filtered by the new text; the scroll stops at the end.
    EXPECT_EQ(f.recorder.ButtonLabels(), (Names{"Close", "Cheat Money", "Cheat Money"}));
    EXPECT_EQ(f.console.scroll, Vector2(0.0f, 0.0f)) << "content no taller than the view does not scroll";

    // The search is still "MONEY", so of the 30 entries the two "Cheat Money" and the 26 fillers
    // match. That is 28 rows, plus the seven spare ones: 35.
    f.console.entries.resize(30, "Filler Money");
    f.recorder.ScrollNextPass("entries", {0, 5000});
    f.Pass();
    EXPECT_EQ(f.console.scroll, Vector2(0.0f, 48.0f * 35.0f - 648.0f));

    f.recorder.TypeNextPass("search", "MONEY");
    f.Pass();
    EXPECT_FALSE(f.recorder.CallsOf(Kind::TextField).at(0)->result) << "the same text is no change";
}

// Misuses the port in every way the checks catch.
class CarelessGui final : public Component, public IImmediateGuiHandler {
public:
    explicit CarelessGui(GameObject& owner) : Component(owner) {}
    // Makes an end call with nothing open, passes a width that is not a number, and ends a window
    // while a scroll view inside it is open. EndScrollView is never called.
    void OnImmediateGui(ImmediateUi& ui) override {
        ui.EndWindow();
        ui.Button({0, 0, std::nanf(""), 10}, "Broken");
        Vector2 scroll;
        ui.BeginWindow("menu", {10, 10, 100, 100});
        ui.BeginScrollView("list", {0, 0, 100, 100}, scroll, 300);
        ui.EndWindow();
    }
};

TEST(ImmediateUi, MisuseIsReportedAndThePassStillEndsBalanced) {
    UiTestScene scene;
    auto& recorder = scene.ui.SetImmediateUi(std::make_unique<RecordingImmediateUi>());
    scene.engine.CreateGameObject("Careless").AddComponent<CarelessGui>();
    // No button carries this label, so the press is left over when the pass ends and has to be
    // reported instead of vanishing silently.
    recorder.PressButtonNextPass("Nowhere");
    CapturingLogSink log;
    scene.engine.StepSeconds(0.02);

    EXPECT_TRUE(log.Contains(LogLevel::Error, "EndWindow does not match"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not finite"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "still open"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no button labelled 'Nowhere'"));
    std::vector<Kind> kinds;
    for (const ImmediateCall& call : recorder.calls()) kinds.push_back(call.kind);
    // The stray EndWindow and the broken button leave no record. The EndScrollView in this list
    // was supplied by the recorder, which closes the inner view before the window.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::BeginWindow, Kind::BeginScrollView, Kind::EndScrollView, Kind::EndWindow}));
    EXPECT_FALSE(recorder.inPass());

    log.Clear();
    // The earlier messages are cleared first, so the error must come from this call. Outside a
    // pass a button answers false.
    EXPECT_FALSE(recorder.Button({0, 0, 10, 10}, "Outside"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "outside a pass"));
}

TEST(ImmediateUi, OnlyActiveEnabledHandlersDrawAndNoBackendMeansNoPass) {
    ConsoleFixture f;
    f.console.SetEnabled(false);
    f.Pass();
    EXPECT_TRUE(f.recorder.calls().empty());
    EXPECT_EQ(f.recorder.passCount(), 1) << "the pass itself still runs";

    UiTestScene bare;
    auto& console = bare.engine.CreateGameObject("Console").AddComponent<MiniConsole>();
    // No backend was set in this scene, so the handler is not called even though the component is
    // active and enabled.
    bare.engine.StepSeconds(0.02);
    EXPECT_EQ(console.lateUpdatesSeenByPass, -1);
    EXPECT_EQ(bare.ui.immediateUi(), nullptr);
}

TEST(ImmediateUi, LabelsMeasureWithTheFixedGlyphWidth) {
    const RecordingImmediateUi recorder(10.0f, 20.0f);
    EXPECT_EQ(recorder.CalcLabelSize("Close"), Vector2(50.0f, 20.0f));
    // The width is that of the longest line, ten glyphs in "lines here", and the height is two
    // lines of 20.
    EXPECT_EQ(recorder.CalcLabelSize("two\nlines here"), Vector2(100.0f, 40.0f));
    // The three escaped bytes form one UTF-8 character, so with the 5 this is two glyphs. The
    // literal is split because a hex escape would otherwise take in the 5 as another digit.
    EXPECT_EQ(recorder.CalcLabelSize("\xE2\x82\xAC" "5"), Vector2(20.0f, 20.0f));
    // Empty text has no width but keeps the height of one line.
    EXPECT_EQ(recorder.CalcLabelSize(""), Vector2(0.0f, 20.0f));
}

}  // namespace
}  // namespace engine::testing
