// The developer console: the corner tap sequence and its counts, the code screen, the open and
// close notices with the pointer switch, a build without a console code, the registry and its
// search, the rows as drawn, the drop-down, and the field editor.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tools/cheats/tests/cheat_world.h"

namespace QTZModules::Tests {
namespace {

// "x, y, width x height", so a failed comparison reads as a rectangle.
std::string Describe(const engine::UiRect& rect) {
    // std::to_string writes six decimals, so rectangles count as equal when their numbers agree to
    // that precision, not only when they are equal bit for bit.
    return std::to_string(rect.x) + ", " + std::to_string(rect.y) + ", " + std::to_string(rect.width) + " x " +
           std::to_string(rect.height);
}

using Kind = engine::ImmediateCall::Kind;
using Names = std::vector<std::string>;
using State = ShowCheatCodeState;

// ---------------------------------------------------------------- the tap sequence

struct TapCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from the other cases' names.
    const char* name;
    // When true, the code has been accepted before the first tap, which lowers the taps needed
    // from eight to three.
    bool codeTyped;
    std::vector<Corner> taps;
    bool touch;
    State state;
    // The count after the last tap. It is 0 both when a tap outside the counted corners reset it
    // and when the console has just opened.
    int count;
};

// Starts at the top right: Alternating(3) gives TopRight, BotLeft, TopRight.
std::vector<Corner> Alternating(int taps) {
    std::vector<Corner> list;
    for (int i = 0; i < taps; ++i) list.push_back(i % 2 == 0 ? Corner::TopRight : Corner::BotLeft);
    return list;
}

// The first list is taken by value, so it can be extended and returned without touching the
// caller's.
std::vector<Corner> Joined(std::vector<Corner> a, const std::vector<Corner>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class TapSequences : public CheatWorld, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapSequences, CountCornerReleasesAndOpenOnTheEighthOrWithTheCodeTheThird) {
    const TapCase& c = GetParam();
    // Typing the code opens the console, so it is hidden again before the taps. The case then also
    // shows that an accepted code is remembered after the console closes.
    if (c.codeTyped) {
        TypeCode(kCode);
        Console().SetCheatCodeState(State::Hide);
        Frame();
    }
    for (const Corner corner : c.taps) Tap(corner, c.touch);
    EXPECT_EQ(Console().showCheatCodeState(), c.state);
    EXPECT_EQ(Console().tapCount(), c.count);
}

// In MiddleAfterTheFifthStartsAgain five taps count to 5, the middle one sets the count back to 0
// and seven more reach 7, one short of opening. Without the reset the third of those seven would
// have been the eighth. OneCornerAloneCounts shows that the corners need not alternate, and the
// two cases with fingers that touch counts like the pointer.
INSTANTIATE_TEST_SUITE_P(
    Console, TapSequences,
    ::testing::Values(
        TapCase{"EightOpen", false, Alternating(8), false, State::ShowCheatCode, 0},
        TapCase{"EightFingersOpen", false, Alternating(8), true, State::ShowCheatCode, 0},
        TapCase{"SevenDoNot", false, Alternating(7), false, State::Hide, 7},
        TapCase{"OneCornerAloneCounts", false, std::vector<Corner>(8, Corner::BotLeft), false, State::ShowCheatCode, 0},
        TapCase{"MiddleAfterTheFifthStartsAgain", false, Joined(Joined(Alternating(5), {Corner::Middle}), Alternating(7)),
                false, State::Hide, 7},
        TapCase{"MiddleAfterTheFifthThenEight", false, Joined(Joined(Alternating(5), {Corner::Middle}), Alternating(8)),
                false, State::ShowCheatCode, 0},
        TapCase{"TopLeftDoesNotCountByDefault", false, std::vector<Corner>(8, Corner::TopLeft), false, State::Hide, 0},
        TapCase{"TopLeftResetsTheCount", false, Joined(Alternating(7), {Corner::TopLeft}), false, State::Hide, 0},
        TapCase{"BottomRightDoesNotCount", false, std::vector<Corner>(8, Corner::BotRight), false, State::Hide, 0},
        TapCase{"ThreeWithTheCode", true, Alternating(3), false, State::ShowCheatCode, 0},
        TapCase{"ThreeFingersWithTheCode", true, Alternating(3), true, State::ShowCheatCode, 0},
        TapCase{"TwoWithTheCode", true, Alternating(2), false, State::Hide, 2},
        TapCase{"ThreeWithoutTheCode", false, Alternating(3), false, State::Hide, 3}),
    [](const auto& test) { return std::string(test.param.name); });

// The two halves differ only in how the console was opened: by eight taps without a code, then by
// the code itself. The same kind of tap closes it in the first half and leaves it open in the
// second.
TEST_F(CheatWorld, ACountedTapClosesTheConsoleUntilTheCodeIsTyped) {
    TapTimes(Corner::TopRight, Corner::BotLeft, 8);
    ASSERT_EQ(Console().showCheatCodeState(), State::ShowCheatCode);
    Tap(Corner::TopRight);
    EXPECT_EQ(Console().showCheatCodeState(), State::Hide) << "the first tap of a new count closes it";

    TypeCode(kCode);
    ASSERT_EQ(Console().showCheatCodeState(), State::ShowCheatCode);
    // Two taps stay below the three that open the console with the code, so it is open here
    // because nothing closed it, not because the taps opened it again.
    Tap(Corner::TopRight);
    Tap(Corner::BotLeft);
    EXPECT_EQ(Console().showCheatCodeState(), State::ShowCheatCode) << "with the code, taps leave it open";
}

TEST_F(CheatWorld, TheTopZoneMovesDownWithTheTopOffset) {
    // With an offset of zero the same sum gives 0.8 x 720 = 576, and a release at y 400 would lie
    // outside the zone. The taps below count only because the offset is read when they arrive,
    // after the console was created.
    Console().topOffset = 0.3f;
    // (0.8 - 0.3) x 720 = 360: a release at y 400 on the right is in the top-right zone now.
    for (int i = 0; i < 8; ++i) TapAt({1272.0f, 400.0f});
    EXPECT_EQ(Console().showCheatCodeState(), State::ShowCheatCode);
}

// ---------------------------------------------------------------- state changes

TEST_F(CheatWorld, OpeningAndClosingRaiseTheirNoticesAndSwitchThePointer) {
    // All three listeners write to one list, so the comparison covers the order of the notices as
    // well as their number: "change" comes before "open" or "close".
    std::vector<std::string> notices;
    Console().onCheatCodeOpen().AddListener([&] { notices.push_back("open"); });
    Console().onCheatCodeClose().AddListener([&] { notices.push_back("close"); });
    Console().onCheatCodeStateChange().AddListener([&] { notices.push_back("change"); });
    EXPECT_FALSE(Console().haveOpenedCheatCode());

    // One change of state with what it must raise. Each step starts from the state the step before
    // it left, so the order of the table matters.
    struct Step {
        State to;
        Names notices;
        bool pointerOn;
    };
    const Step steps[] = {
        {State::ShowPasswordInput, {"change", "open"}, false},
        {State::ShowCheatCode, {"change"}, false},  // open already: no second open notice
        {State::Hide, {"change", "close"}, true},
        {State::Hide, {"change", "close"}, true},   // hiding again still tells
        {State::ShowCheatCode, {"change", "open"}, false},
    };
    for (const Step& step : steps) {
        // Cleared for each step, so that a notice is counted only against the change that raised
        // it.
        notices.clear();
        Console().SetCheatCodeState(step.to);
        EXPECT_EQ(Console().showCheatCodeState(), step.to);
        EXPECT_EQ(notices, step.notices);
        // The pointer is off in both open states, the code screen included, and comes back only
        // with Hide.
        EXPECT_EQ(ui.pointerEventsEnabled(), step.pointerOn);
    }
    EXPECT_TRUE(Console().haveOpenedCheatCode());
}

TEST_F(CheatWorld, ThePressedCloseButtonHidesTheConsoleAndGivesThePointerBack) {
    TapTimes(Corner::TopRight, Corner::BotLeft, 8);
    Frame();
    // The press is set up for the next pass and takes effect in the Frame that follows. The Frame
    // before it has drawn the open console once.
    recorder.PressButtonNextPass(std::string(CheatCode::kCloseText));
    Frame();
    EXPECT_EQ(Console().showCheatCodeState(), State::Hide);
    EXPECT_TRUE(ui.pointerEventsEnabled());
    // The press was taken while the console was still being drawn, so only a later frame can show
    // that nothing is drawn any more.
    Frame();
    EXPECT_TRUE(recorder.calls().empty()) << "a hidden console draws nothing";
}

// An open console holds the pointer switched off. If it went away without switching it back on,
// the rest of the interface would stay deaf to the pointer.
TEST_F(CheatWorld, DestroyingAnOpenConsoleGivesThePointerBack) {
    Console().SetCheatCodeState(State::ShowCheatCode);
    ASSERT_FALSE(ui.pointerEventsEnabled());
    engine.Destroy(Console().gameObject());
    // The check comes a full frame after Destroy, so the test does not require the pointer back at
    // once.
    Frame();
    EXPECT_TRUE(ui.pointerEventsEnabled());
}

// ---------------------------------------------------------------- the code

struct CodeCase {
    const char* name;
    // The code as the configuration holds it, before any trimming or lowering.
    const char* code;
    const char* typed;
    bool accepted;
};

class CodeScreen : public CheatWorld, public ::testing::WithParamInterface<CodeCase> {
protected:
    // The code has to be known when the world is built, and googletest makes GetParam available in
    // the fixture's constructor already.
    CodeScreen() : CheatWorld(GetParam().code) {}
};

TEST_P(CodeScreen, AcceptsTheCodeWithoutRegardToCaseOrSurroundingSpace) {
    const CodeCase& c = GetParam();
    TypeCode(c.typed);
    EXPECT_EQ(Console().haveInputPassword(), c.accepted);
    // A refused code leaves the code screen up for another try; it does not hide the console.
    EXPECT_EQ(Console().showCheatCodeState(), c.accepted ? State::ShowCheatCode : State::ShowPasswordInput);
    EXPECT_FALSE(LogMentions(c.code)) << "the code is never logged";
    // What follows concerns only the text of an accepted code.
    if (!c.accepted) return;
    // Accepted, the typed code is dropped: the next time the code screen shows an empty field.
    Console().SetCheatCodeState(State::Hide);
    Console().SetCheatCodeState(State::ShowPasswordInput);
    Frame();
    // The code screen draws a single text field, so the one at index 0 is the code's.
    ASSERT_EQ(recorder.CallsOf(Kind::TextField).size(), 1u);
    EXPECT_EQ(recorder.CallsOf(Kind::TextField)[0]->text, "");
}

// Both sides are normalised: " Ab12 " in the setting and a typed "aB12" each become "ab12". Only
// the ends are trimmed, so "84 16" keeps its inner space and fails, and the whole text must match,
// so neither "841" nor "84160" passes.
INSTANTIATE_TEST_SUITE_P(Console, CodeScreen,
                         ::testing::Values(CodeCase{"Exact", "8416", "8416", true},
                                           CodeCase{"Spaces", "8416", "  8416 \t", true},
                                           CodeCase{"Capitals", "ab12", "AB12", true},
                                           CodeCase{"CapitalsInTheSetting", " Ab12 ", "aB12", true},
                                           CodeCase{"TooShort", "8416", "841", false},
                                           CodeCase{"SpaceInside", "8416", "84 16", false},
                                           CodeCase{"Longer", "8416", "84160", false},
                                           CodeCase{"Empty", "8416", "", false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(CheatWorld, TheCodeScreenClosesByItsLowerAreaOrItsSendButton) {
    // Both ways out are tried on one console, which is why each round opens the code screen again.
    for (const bool bySend : {false, true}) {
        Console().SetCheatCodeState(State::ShowPasswordInput);
        Frame();
        // The lower three quarters are one invisible button without a label.
        const engine::ImmediateCall* area = recorder.FindButton("");
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->look, engine::ImmediateButtonLook::Invisible);
        // The area starts at a quarter of the 720 high screen, 180, and covers the remaining 540.
        EXPECT_EQ(Describe(area->rect), Describe({0.0f, 180.0f, 1280.0f, 540.0f}));
        const engine::ImmediateCall* field = recorder.CallsOf(Kind::TextField).at(0);
        // The field runs from y 50 to y 350 and so overlaps the closing area, which begins at 180.
        EXPECT_EQ(Describe(field->rect), Describe({320.0f, 50.0f, 640.0f, 300.0f}));
        EXPECT_TRUE(field->style.masked) << "what is typed shows as dots";
        // The first round presses the area without a label, the second the Send button.
        recorder.PressButtonNextPass(bySend ? std::string(CheatCode::kSendText) : std::string());
        Frame();
        EXPECT_EQ(Console().showCheatCodeState(), State::Hide) << (bySend ? "Send" : "the lower area");
        // Nothing was typed, so leaving the screen must not count as having entered the code,
        // whichever way it was left.
        EXPECT_FALSE(Console().haveInputPassword());
    }
}

class NoConsoleCode : public CheatWorld {
protected:
    // No code at all, as opposed to a wrong or blank one: the console then has nothing a typed
    // text could match.
    NoConsoleCode() : CheatWorld(std::nullopt) {}
};

TEST_F(NoConsoleCode, NeitherTapsNorWiringOpenTheConsole) {
    EXPECT_FALSE(Console().hasConsoleCode());
    // Twice the eight taps that open a console whose build has a code.
    TapTimes(Corner::TopRight, Corner::BotLeft, 16);
    EXPECT_EQ(Console().showCheatCodeState(), State::Hide);
    // Setting the state directly is refused as well, so other code wired to the console cannot get
    // round the missing code. The checks below show that a refused opening leaves no trace but the
    // warning: it is not remembered as an opening, the pointer stays on and nothing is drawn.
    for (const State state : {State::ShowCheatCode, State::ShowPasswordInput}) {
        Console().SetCheatCodeState(state);
        EXPECT_EQ(Console().showCheatCodeState(), State::Hide);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no console code"));
    EXPECT_FALSE(Console().haveOpenedCheatCode());
    EXPECT_TRUE(ui.pointerEventsEnabled());
    Frame();
    EXPECT_TRUE(recorder.calls().empty());
}

// ---------------------------------------------------------------- the registry

TEST_F(CheatWorld, RegisteringATextAgainReplacesTheEntryAndRemovalTakesEveryCopy) {
    // One counter for each action, so the test can tell which of the two registrations survived.
    int first = 0;
    int second = 0;
    Console().AddCheatCodeButton("Cheat Money", [&](CheatCodeParam&) { ++first; });
    // An entry may be registered with an empty action.
    Console().AddCheatCodeButton("Reset", {});
    Console().AddCheatCodeButton("Cheat Money", [&](CheatCodeParam&) { ++second; });
    Names texts;
    for (const CheatCodeParam* entry : Console().entries()) texts.push_back(entry->buttonText);
    EXPECT_EQ(texts, (Names{"Reset", "Cheat Money"})) << "the game's own entry was replaced too; the later one is last";
    CheatCodeParam* found = Console().GetCheatCodeParam("Cheat Money");
    ASSERT_NE(found, nullptr);
    // The game's own "Cheat Money" has an input; the replacement is a plain button, so the type
    // shows that the whole entry was exchanged and not just its action.
    EXPECT_EQ(found->type, CheatCodeType::Button);
    found->action(*found);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Console().GetCheatCodeParam("cheat money"), nullptr) << "texts match exactly";

    Console().RemoveCheatCodeButtonByName("Cheat Money");
    EXPECT_EQ(Console().GetCheatCodeParam("Cheat Money"), nullptr);
    // Only "Reset" is left. The replaced entries were really removed and do not come back into
    // view when the last one goes.
    EXPECT_EQ(Console().entries().size(), 1u);
}

struct SearchCase {
    const char* search;
    // The labels of the rows expected, in the order they were registered.
    Names shown;
};

class EntrySearch : public CheatWorld, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(EntrySearch, ShowsTheEntriesWhoseTextHoldsTheSearchInAnyCase) {
    // The game's own "Cheat Money" is registered before these two and so heads the expected lists.
    Console().AddCheatCodeButton("Reset Tutorial", {});
    Console().AddCheatCodeButton("Money Rain", {});
    Console().SetCheatCodeState(State::ShowCheatCode);
    // The search field is drawn before the rows, so text typed in a pass already filters the rows
    // of that same pass, and one Frame is enough.
    recorder.TypeNextPass(std::string(CheatCode::kSearchFieldId), GetParam().search);
    Frame();
    Names rows = recorder.ButtonLabels();
    // Labels come in the order drawn, and the bar with its close button comes before the rows.
    rows.erase(rows.begin());  // "Close"
    EXPECT_EQ(rows, GetParam().shown);
}

// The search is a plain piece of text, spaces included: "t m" is found in "cheat money" across the
// gap between the words, but not in "reset tutorial" or "money rain". An empty search filters
// nothing out.
INSTANTIATE_TEST_SUITE_P(Console, EntrySearch,
                         ::testing::Values(SearchCase{"", {"Cheat Money", "Reset Tutorial", "Money Rain"}},
                                           SearchCase{"MONEY", {"Cheat Money", "Money Rain"}},
                                           SearchCase{"t m", {"Cheat Money"}},
                                           SearchCase{"tutor", {"Reset Tutorial"}},
                                           SearchCase{"gold", {}}));

TEST_F(CheatWorld, TheTestButtonAddsAButtonNamedAfterTheGameTime) {
    Console().AddTestButton();
    CheatCodeParam* test = Console().GetCheatCodeParam(CheatCode::kTestButtonText);
    ASSERT_NE(test, nullptr);
    // Thirty frames bring the game time to about half a second, which the expected prefix "Add
    // Time: 0.5" reads. Only the beginning is compared, as more digits may follow.
    for (int i = 0; i < 30; ++i) Frame();
    test->action(*test);
    const std::vector<const CheatCodeParam*> list = Console().entries();
    // The game's own entry, the test button and the button it has just added, which is last.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list.back()->buttonText.starts_with("Add Time: 0.5")) << list.back()->buttonText;
    // The list holds pointers to const while an action takes a reference it may change, so the
    // entry is looked up again by its text.
    list.back()->action(*Console().GetCheatCodeParam(list.back()->buttonText));  // does nothing
    EXPECT_EQ(Console().entries().size(), 3u);
}

// ---------------------------------------------------------------- the rows as drawn

TEST_F(CheatWorld, TheConsoleDrawsItsBarAndRowsWhereTheScreenSays) {
    // The second row, after the game's own entry, so its y within the view is 1.2 r.
    Console().AddCheatCodeButton("Reset", {});
    Console().SetCheatCodeState(State::ShowCheatCode);
    Frame();
    // Rows: 2 x (1280 / 27) = 94 high, 1.2 x 94 apart; 8 px glyphs measure the labels.
    const float r = 94.0f;
    EXPECT_EQ(recorder.CallsOf(Kind::Box).at(0)->tint, (engine::Color{0.0f, 0.0f, 0.0f, 0.5f}));
    EXPECT_EQ(Describe(recorder.CallsOf(Kind::Box).at(0)->rect), Describe({0.0f, 0.0f, 1280.0f, 720.0f}));
    // Five glyphs of 8 px and 50 px of padding make the button 90 wide.
    EXPECT_EQ(Describe(recorder.FindButton("Close")->rect), Describe({20.0f, 20.0f, 5 * 8.0f + 50.0f, r}));
    // The label ends at 810 + 150 = 960, where the search field begins; the field ends at 1260,
    // which leaves the same margin of 20 as on the left.
    EXPECT_EQ(Describe(recorder.FindLabel("Search")->rect), Describe({810.0f, 20.0f, 150.0f, r}));
    EXPECT_EQ(Describe(recorder.CallsOf(Kind::TextField).at(0)->rect), Describe({960.0f, 20.0f, 300.0f, r}))
        << "the search field, drawn before the rows";
    const engine::ImmediateCall* view = recorder.CallsOf(Kind::BeginScrollView).at(0);
    // The view starts at a tenth of the screen's height, 72, and takes the remaining 648.
    EXPECT_EQ(Describe(view->rect), Describe({0.0f, 72.0f, 1280.0f, 648.0f}));
    // 1.2 x 94 x 9 is 1015.2, so the view can scroll even with two rows.
    EXPECT_FLOAT_EQ(view->contentHeight, 1.2f * r * (2 + 7)) << "taller than the view: 1.2 r (rows + 7)";
    const float resetWidth = 5 * 8.0f + 50.0f;
    // A row without inputs has its button centred: (1280 - 90) / 2 = 595.
    EXPECT_EQ(Describe(recorder.FindButton("Reset")->rect), Describe({(1280.0f - resetWidth) / 2.0f, 1.2f * r, resetWidth, r}));
}

TEST_F(CheatWorld, AnInputRowShowsItsValueAsTextAndLaysItsFieldsOutLeftOfTheButton) {
    // The game's entry: one input, its value the number 10000 until first drawn.
    const CheatCodeParam* money = Console().GetCheatCodeParam("Cheat Money");
    ASSERT_NE(money, nullptr);
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(money->inputParams.at(0).value));
    // One labelled number and one text without a label, to cover both kinds of value and the label
    // that is left out.
    Console().AddCheatCodeButtonWithInput("Teleport", {}, InputParam{"X", 1.5}, InputParam{"", std::string("up")});
    Console().SetCheatCodeState(State::ShowCheatCode);
    Frame();

    const float r = 94.0f;
    // Drawing turns the number into text, so an action has to expect either form, depending on
    // whether its row has been drawn yet. The pointer taken before the drawing still refers to the
    // same entry.
    ASSERT_TRUE(std::holds_alternative<std::string>(money->inputParams.at(0).value)) << "text after the first drawing";
    EXPECT_EQ(money->inputParams.at(0).text(), "10000");
    const auto fields = recorder.CallsOf(Kind::TextField);
    ASSERT_EQ(fields.size(), 4u);  // search, money, and the teleport's two
    // One input: its edge is W / 2; "Money: " is 56 px, so the field is min((640 - 56) / 1, 320) wide.
    EXPECT_EQ(fields[1]->text, "10000");
    // 640 - 56 leaves 584, so the limit of 320 applies: the field covers 320 to 640, its label
    // starts 56 px before it at 264, and the button follows 10 px after the edge at 650.
    EXPECT_EQ(Describe(fields[1]->rect), Describe({320.0f, 0.0f, 320.0f, r}));
    EXPECT_EQ(Describe(recorder.FindLabel("Money: ")->rect), Describe({264.0f, 0.0f, 56.0f, r}));
    EXPECT_EQ(Describe(recorder.FindButton("Cheat Money")->rect), Describe({650.0f, 0.0f, 11 * 8.0f + 50.0f, r}));
    // Two inputs: the edge is 2W / 3; the last input (no label) nearest the button.
    const float edge = 2.0f * 1280.0f / 3.0f;
    // The edge is about 853.3, and (853.3 - 24) / 2 is about 414.7, so the limit of 320 applies to
    // each of the two fields here as well.
    const float width = std::min((edge - 24.0f) / 2.0f, 320.0f);
    // Fields are drawn from the button outwards, so the second input comes before the first in the
    // recorded calls.
    EXPECT_EQ(fields[2]->text, "up");
    EXPECT_EQ(Describe(fields[2]->rect), Describe({edge - width, 1.2f * r, width, r}));
    EXPECT_EQ(fields[3]->text, "1.5");
    EXPECT_EQ(Describe(fields[3]->rect), Describe({edge - 2 * width, 1.2f * r, width, r}));
    // "X: " measures 3 x 8 = 24 px and stands directly left of its field. The input without a
    // label takes no room for one.
    EXPECT_EQ(Describe(recorder.FindLabel("X: ")->rect), Describe({edge - 2 * width - 24.0f, 1.2f * r, 24.0f, r}));
    EXPECT_EQ(recorder.FindButton("Teleport")->rect.x, edge + 10.0f);
}

TEST_F(CheatWorld, ADropDownOpensBelowItsButtonAndAChoiceSelectsClosesAndRuns) {
    // The action notes the option selected at the moment it runs, which shows that the choice is
    // stored before the action is called.
    std::vector<std::string> chosen;
    Console().AddCheatCodeButtonWithDropdown("Rarity", [&](CheatCodeParam& entry) {
        chosen.push_back(entry.dropdownParam.selected());
    }, {"Common", "Rare", "Epic"}, 1);
    Console().SetCheatCodeState(State::ShowCheatCode);
    Frame();
    const float r = 94.0f;
    const engine::ImmediateCall* button = recorder.FindButton("Rare");
    ASSERT_NE(button, nullptr) << "the selected option while closed";
    // Four glyphs need far less than 3 x 94 = 282, so the minimum width decides. The button begins
    // at 640, the middle of the screen.
    EXPECT_EQ(Describe(button->rect), Describe({640.0f, 1.2f * r, 3.0f * r, r})) << "at least 3 r wide";
    EXPECT_NE(recorder.FindLabel("Rarity: "), nullptr);

    recorder.PressButtonNextPass("Rare");
    Frame();
    // The press is taken during the first frame; the second draws the list from the start in its
    // open state.
    Frame();
    // The second "Close" is the row's own button, which shows that word instead of the selected
    // option while the list is open.
    EXPECT_EQ(recorder.ButtonLabels(), (Names{"Close", "Cheat Money", "Close", "Common", "Rare", "Epic"}));
    const engine::ImmediateCall* window = recorder.CallsOf(Kind::BeginWindow).at(0);
    // Below the row's button on the screen: the view starts at 72, the row at 1.2 r in it.
    EXPECT_EQ(Describe(window->rect), Describe({640.0f, 72.0f + 1.2f * r + r, 3.0f * r, 3 * 0.9f * r}));
    // The row's button does not read "Rare" while the list is open, so this finds the option
    // inside the window.
    EXPECT_EQ(recorder.FindButton("Rare")->style.color, (engine::Color{0.0f, 1.0f, 1.0f, 1.0f})) << "the selected one";
    EXPECT_EQ(recorder.FindButton("Epic")->style.color, engine::Color::White());
    EXPECT_EQ(recorder.FindButton("Epic")->style.alignment, engine::TextAlignment::MiddleLeft);

    recorder.PressButtonNextPass("Epic");
    Frame();
    EXPECT_EQ(chosen, (Names{"Epic"}));
    const CheatCodeParam* rarity = Console().GetCheatCodeParam("Rarity");
    // The index counts from 0, so "Epic" is 2; the entry started at 1, "Rare".
    EXPECT_EQ(rarity->dropdownParam.value, 2);
    EXPECT_FALSE(rarity->dropdownParam.isShowOption);
    // The window was still drawn in the frame that took the choice, so its absence shows only in
    // the next one.
    Frame();
    EXPECT_TRUE(recorder.CallsOf(Kind::BeginWindow).empty());
}

TEST_F(CheatWorld, ALongDropDownScrollsAfterTenOptionsAndWidensForThreeMoreDigits) {
    std::vector<std::string> options;
    for (int i = 0; i < 12; ++i) options.push_back("Option " + std::to_string(i));
    Console().AddCheatCodeButtonWithDropdown("Many", {}, options, 0);
    // Opening the list through its flag instead of a press lets a single frame draw it.
    Console().GetCheatCodeParam("Many")->dropdownParam.isShowOption = true;
    Console().SetCheatCodeState(State::ShowCheatCode);
    Frame();
    const float r = 94.0f;
    // "Option 10000" is 12 glyphs: 96 px, less than 3 r.
    const engine::ImmediateCall* window = recorder.CallsOf(Kind::BeginWindow).at(0);
    // The window stops growing at ten options, 10 x 84.6 = 846, although there are twelve.
    EXPECT_FLOAT_EQ(window->rect.height, 10 * 0.9f * r);
    const auto views = recorder.CallsOf(Kind::BeginScrollView);
    // The first scroll view holds the console's rows, the second the options.
    ASSERT_EQ(views.size(), 2u);
    // The content keeps its full height for all twelve options, so the last two are reached by
    // scrolling.
    EXPECT_FLOAT_EQ(views[1]->contentHeight, 12 * 0.9f * r);
}

// ---------------------------------------------------------------- the field editor

struct Tuning {
    // One field for each type the test hands to the editor. The initial values differ from those
    // stored later, so an edit that did nothing would be noticed.
    bool godMode = false;
    std::int32_t lives = 3;
    std::int64_t gold = 100;
    float speed = 2.5f;
    double drag = 0.25;
    std::string name = "Snorf";
};

TEST_F(CheatWorld, TheFieldEditorTogglesFlagsAndStoresParsedValues) {
    Tuning tuning;
    int changes = 0;
    // The editor is given the addresses of the fields, so the object has to live for as long as
    // its entries can be run.
    Console().AddCheatCodeFromObject("Tuning",
                                     {{"godMode", &tuning.godMode}, {"lives", &tuning.lives}, {"gold", &tuning.gold},
                                      {"speed", &tuning.speed}, {"drag", &tuning.drag}, {"name", &tuning.name}},
                                     [&] { ++changes; });
    Names texts;
    for (const CheatCodeParam* entry : Console().entries()) texts.push_back(entry->buttonText);
    // A flag carries its value in the entry's text and has no input to type in; the other fields
    // keep a fixed text and show their value in an input.
    EXPECT_EQ(texts, (Names{"Cheat Money", "Toggle Tuning Params", "Tuning/godMode: False", "Tuning/lives", "Tuning/gold",
                            "Tuning/speed", "Tuning/drag", "Tuning/name"}));

    CheatCodeParam* flag = Console().GetCheatCodeParam("Tuning/godMode: False");
    flag->action(*flag);
    EXPECT_TRUE(tuning.godMode);
    // The action renames its own entry. The pointer stays good, but a search for the old text
    // would no longer find it.
    EXPECT_EQ(flag->buttonText, "Tuning/godMode: True");
    EXPECT_EQ(changes, 1);

    struct Edit {
        const char* entry;
        const char* text;
        // Whether the text is taken; the callback must run exactly once when it is and not at all
        // when it is refused.
        bool stored;
    };
    // The edits run in order on one object, so a refused text has to leave the value stored before
    // it: lives stays 7 after "12abc" and after 2147483648, which is one more than 32 bits hold.
    // "inf" is refused although it names a floating-point value. Unlike a gold grant, the gold
    // field takes a negative number.
    const Edit edits[] = {
        {"Tuning/lives", "7", true},         {"Tuning/lives", "12abc", false}, {"Tuning/lives", "2147483648", false},
        {"Tuning/gold", " -40 ", true},      {"Tuning/gold", "", false},       {"Tuning/speed", "0.75", true},
        {"Tuning/speed", "inf", false},      {"Tuning/drag", "1e-3", true},    {"Tuning/drag", "fast", false},
        {"Tuning/name", " Snorflet ", true},
    };
    for (const Edit& edit : edits) {
        CheatCodeParam* entry = Console().GetCheatCodeParam(edit.entry);
        ASSERT_NE(entry, nullptr) << edit.entry;
        const int before = changes;
        // Stands for typing: an edit reaches the field only when the entry's action runs.
        entry->inputParams.at(0).value = std::string(edit.text);
        entry->action(*entry);
        EXPECT_EQ(changes - before, edit.stored ? 1 : 0) << edit.entry << " <- '" << edit.text << "'";
    }
    EXPECT_EQ(tuning.lives, 7);
    EXPECT_EQ(tuning.gold, -40);
    EXPECT_FLOAT_EQ(tuning.speed, 0.75f);
    EXPECT_DOUBLE_EQ(tuning.drag, 0.001);
    EXPECT_EQ(tuning.name, " Snorflet ") << "text is taken as typed";
    // A refused text is not replaced by the field's value, so the input can differ from the field:
    // here it reads "inf" while speed is 0.75.
    EXPECT_EQ(Console().GetCheatCodeParam("Tuning/speed")->inputParams.at(0).text(), "inf") << "the input keeps the text";
}

TEST_F(CheatWorld, AnInputStartsWithTheFieldsValueAndAGuardedObjectOnceGoneChangesNothing) {
    // Kept alive to the end although its guard is destroyed, so that the test can still read the
    // fields and prove them unchanged.
    auto tuning = std::make_unique<Tuning>();
    engine::GameObject& owner = engine.CreateGameObject("Owner");
    int changes = 0;
    // The last argument ties the entries to a game object: once that object is gone, they must not
    // write through the addresses they hold.
    Console().AddCheatCodeFromObject("Tuning", {{"speed", &tuning->speed}, {"godMode", &tuning->godMode}},
                                     [&] { ++changes; }, &owner);
    EXPECT_EQ(Console().GetCheatCodeParam("Tuning/speed")->inputParams.at(0).text(), "2.5");
    engine.Destroy(owner);
    Frame();
    // The entries themselves remain registered after the owner is gone; only their actions stop
    // having an effect.
    CheatCodeParam* speed = Console().GetCheatCodeParam("Tuning/speed");
    speed->inputParams.at(0).value = std::string("9");
    speed->action(*speed);
    CheatCodeParam* flag = Console().GetCheatCodeParam("Tuning/godMode: False");
    flag->action(*flag);
    EXPECT_EQ(changes, 0);
    EXPECT_FLOAT_EQ(tuning->speed, 2.5f);
    EXPECT_FALSE(tuning->godMode);
}

TEST_F(CheatWorld, TogglingAClassTwiceHidesItsEntriesThenPutsThemBackAtTheEnd) {
    Tuning tuning;
    Console().AddCheatCodeFromObject("Tuning", {{"lives", &tuning.lives}, {"name", &tuning.name}}, {});
    Console().AddCheatCodeButton("Later", {});
    // Reads the registry anew at each call, because toggling changes both its entries and their
    // order.
    auto texts = [this] {
        Names list;
        for (const CheatCodeParam* entry : Console().entries()) list.push_back(entry->buttonText);
        return list;
    };
    // The toggle's text has no state until its first use and then ends in ": False" or ": True".
    // The pointer is kept because the text it was found by changes.
    CheatCodeParam* toggle = Console().GetCheatCodeParam("Toggle Tuning Params");
    toggle->action(*toggle);
    EXPECT_EQ(texts(), (Names{"Cheat Money", "Toggle Tuning Params: False", "Later"}));
    toggle->action(*toggle);
    // The class's entries come back behind "Later", which was registered after them; the toggle
    // itself keeps its place.
    EXPECT_EQ(texts(), (Names{"Cheat Money", "Toggle Tuning Params: True", "Later", "Tuning/lives", "Tuning/name"}));
    EXPECT_FALSE(Console().ToggleClassParam("Nobody")) << "a class with no entries hides nothing";
    // The unknown class has not added a toggle or any other entry.
    EXPECT_EQ(texts().size(), 5u);
}

}  // namespace
}  // namespace QTZModules::Tests
