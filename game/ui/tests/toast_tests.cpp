/*
 * Exercises the toast from its static entry points to what the player sees: the text, the glow,
 * the log line, the timeline event and the moment it hides. The fixture creates one toast from its
 * template, and the tests step the engine in frames of 1/60 s and look at the state between steps.
 * Since frames do not land exactly on a deadline, times are checked a little before and a little
 * after it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/font_metrics.h"
#include "game/ui/tests/ui_test_world.h"
#include "game/ui/toast/toast_ui_script.h"

namespace QuenzoLibs::ToastUI {
namespace {

using Game01::Scripts::UI::Tests::UiWorld;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ToastTest : public UiWorld {
protected:
    // The template has to be registered before Instantiate can find it by name. The tests then
    // reach the toast through this pointer, while ShowToast goes through the static Instance.
    ToastTest() {
        ToastUIScript::RegisterTemplate(engine);
        toast = engine.Instantiate(ToastUIScript::TemplateName)->GetComponent<ToastUIScript>();
    }

    bool Showing() const { return toast->showing(); }
    // The raw text, markup included; plainText() on the same component gives what is shown.
    std::string Text() const { return toast->parts().txtContent->text(); }
    // Picks the toast events out of a timeline that other parts of the engine may write to as
    // well, and keeps their order.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        for (const auto& event : timeline)
            if (event.kind == "toast") texts.push_back(event.fields.at("text").get<std::string>());
        return texts;
    }

    ToastUIScript* toast = nullptr;
};

TEST_F(ToastTest, StartsHiddenAndShowsOneLineThatHidesAfterTwoAndAHalfSeconds) {
    EXPECT_EQ(ToastUIScript::Instance.get(), toast);
    EXPECT_FALSE(Showing());

    ToastUIScript::ShowToast("You do not have enough gold!");
    EXPECT_TRUE(Showing());
    EXPECT_EQ(Text(), "You do not have enough gold!");
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, "ToastUI: You do not have enough gold!"));
    EXPECT_THAT(Toasts(), ElementsAre("You do not have enough gold!"));

    // Samples at 2.45 s and 2.55 s, on either side of the 2.5 s a toast stays.
    Run(2.45);
    EXPECT_TRUE(Showing());
    Run(0.1);
    EXPECT_FALSE(Showing());
}

TEST_F(ToastTest, ASecondToastReplacesTheFirstAtOnceAndStaysAFullTimeAfterIt) {
    ToastUIScript::ShowToast("Buy success!!");
    Run(1.0);
    ToastUIScript::ShowToast("Rebirth Success!");
    EXPECT_EQ(Text(), "Rebirth Success!");

    Run(2.0);  // 3 s after the first: the first's hide must not fire
    EXPECT_TRUE(Showing());
    // Now 2.45 s after the second toast, still inside its own time; the next 0.1 s brings it to
    // 2.55 s.
    Run(0.45);
    EXPECT_TRUE(Showing());
    Run(0.1);
    EXPECT_FALSE(Showing());
    EXPECT_THAT(Toasts(), ElementsAre("Buy success!!", "Rebirth Success!"));
}

TEST_F(ToastTest, HidesOnRealTimeWhileTheGameIsPaused) {
    // A scale of 0 stops game time, so a hide that waited on game time would never come.
    engine.time().SetTimeScale(0.0f);
    ToastUIScript::ShowToast("Ads are skipped!");
    Run(2.55);
    EXPECT_FALSE(Showing());
}

TEST_F(ToastTest, RendersColourMarkup) {
    ToastUIScript::ShowToast("<color=red>Gnasher</color> has stole your <color=red>Pebble Pup</color>!");
    const engine::Text& content = *toast->parts().txtContent;
    EXPECT_EQ(content.plainText(), "Gnasher has stole your Pebble Pup!");
    // Guards the indexing below. The line splits into at least four runs: "Gnasher", " has stole
    // your ", "Pebble Pup" and "!".
    ASSERT_GE(content.runs().size(), 4u);
    EXPECT_EQ(content.runs()[0].text, "Gnasher");
    EXPECT_EQ(content.runs()[0].color, engine::Color::Red());
    EXPECT_EQ(content.runs()[1].color, engine::Color::White());
    ASSERT_TRUE(content.gradient().has_value()) << "the toast's line has its corner gradient";
}

// The glow is 2.4 times the text as shown, markup removed, in both directions.
struct GlowCase {
    const char* name;
    const char* text;
    std::size_t glyphs;
    int lines;
};

void PrintTo(const GlowCase& c, std::ostream* out) { *out << c.name; }

// Glyphs are counted without markup: "Bot wins" is 8. For the two-line row 12 is the length of the
// longer line, "Cash multi: " with its trailing space, but the test compares widths only for
// single lines.
const GlowCase kGlowCases[] = {
    {"short", "Buy success!!", 13, 1},
    {"long", "You have been claimed Pebble Pup and a great many other things", 62, 1},
    {"markup is not measured", "<color=red>Bot</color> wins", 8, 1},
    {"two lines", "Cash multi: \n x2", 12, 2},
};

class ToastGlowTest : public ToastTest, public ::testing::WithParamInterface<GlowCase> {};

TEST_P(ToastGlowTest, IsTheTextsPreferredSizeTimesTwoPointFour) {
    // Set before the toast is shown, because the glow is sized once, inside Show. With the
    // template's font size of 30, "Buy success!!" is 13 * 0.5 * 30 = 195 wide and 1.2 * 30 = 36
    // high, so the glow is 468 by 86.4.
    ui.SetFontMetrics(std::make_unique<engine::FixedFontMetrics>(0.5f, 1.2f));
    ToastUIScript::ShowToast(GetParam().text);
    const engine::Text& content = *toast->parts().txtContent;
    const engine::Vector2 glow = toast->parts().rectGlow->sizeDelta();
    EXPECT_FLOAT_EQ(glow.x, content.preferredWidth() * 2.4f);
    EXPECT_FLOAT_EQ(glow.y, content.preferredHeight() * 2.4f);
    // With fixed metrics the preferred size follows the glyphs and lines shown.
    EXPECT_FLOAT_EQ(content.preferredHeight(), 1.2f * content.fontSize() * static_cast<float>(GetParam().lines));
    if (GetParam().lines == 1) {
        EXPECT_FLOAT_EQ(content.preferredWidth(), 0.5f * content.fontSize() * static_cast<float>(GetParam().glyphs));
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ToastGlowTest, ::testing::ValuesIn(kGlowCases));

TEST_F(ToastTest, ADelayedToastWaitsForGameTime) {
    ToastUIScript::ShowToast("Not enough money!", 1.0f);
    // Samples at 0.95 s and 1.05 s, on either side of the 1 s delay.
    Run(0.95);
    EXPECT_FALSE(Showing());
    Run(0.1);
    EXPECT_TRUE(Showing());
    EXPECT_EQ(Text(), "Not enough money!");
}

TEST_F(ToastTest, AColouredToastWrapsItsTextInMarkup) {
    ToastUIScript::ShowToast("Rebirth Success!", engine::Color{1.0f, 0.5f, 0.0f, 1.0f});
    // The green channel 0.5 becomes 127.5, which rounds up to 128, or 80 in hex.
    EXPECT_EQ(Text(), "<color=#FF8000FF>Rebirth Success!</color>");
    EXPECT_EQ(toast->parts().txtContent->plainText(), "Rebirth Success!");
}

TEST(ToastColourText, IsEightUpperCaseDigitsOfClampedChannels) {
    EXPECT_EQ(ToastUIScript::HexRGBA(engine::Color::White()), "FFFFFFFF");
    EXPECT_EQ(ToastUIScript::HexRGBA(engine::Color{0.0f, 0.0f, 0.0f, 0.0f}), "00000000");
    // 0.2, 0.6 and 0.8 of 255 are 51, 153 and 204, which are 33, 99 and CC in hex.
    EXPECT_EQ(ToastUIScript::HexRGBA(engine::Color{0.2f, 0.6f, 0.8f, 0.5f}), "3399CC80");
    // Red 2.0 is clamped to 1 and green -1.0 to 0 before scaling, so neither can spill into a
    // neighbouring pair of digits.
    EXPECT_EQ(ToastUIScript::HexRGBA(engine::Color{2.0f, -1.0f, 0.5f, 1.0f}), "FF0080FF");
}

TEST_F(ToastTest, ASecondToastObjectRemovesItself) {
    engine::GameObject* copy = engine.Instantiate(ToastUIScript::TemplateName);
    ASSERT_NE(copy, nullptr);
    // Gives the copy a frame in which to remove itself before the toasts are counted.
    Run(1.0 / 60.0);
    EXPECT_EQ(ToastUIScript::Instance.get(), toast);
    EXPECT_EQ(engine.FindObjectsOfType<ToastUIScript>(true).size(), 1u);
    ToastUIScript::ShowToast("Your base is locked");
    EXPECT_TRUE(Showing());
}

TEST_F(ToastTest, SurvivesASceneLoad) {
    engine.RegisterScene("Next", [](engine::Engine&) {});
    ToastUIScript::ShowToast("Your base already lock");
    engine.LoadScene("Next");
    // Two frames are far less than 2.5 s, so a hidden toast here would mean that the scene load
    // took it down, not its timer.
    Run(2.0 / 60.0);
    EXPECT_EQ(ToastUIScript::Instance.get(), toast);
    EXPECT_TRUE(Showing());
}

// Built on UiWorld, which creates no toast. Instance is static and outlives each test's engine, so
// a toast from an earlier test must read as empty here. The 1 s run goes past the 0.5 s delay, so
// a delayed toast started by mistake would show up in the log or the timeline.
TEST_F(UiWorld, WithoutAToastShowToastDoesNothing) {
    QuenzoLibs::ToastUI::ToastUIScript::ShowToast("Your warehouse is full!");
    QuenzoLibs::ToastUI::ToastUIScript::ShowToast("Your warehouse is full!", 0.5f);
    QuenzoLibs::ToastUI::ToastUIScript::ShowToast("Your warehouse is full!", engine::Color::Red());
    Run(1.0);
    EXPECT_TRUE(logs.lines().empty());
    EXPECT_TRUE(timeline.empty());
}

}  // namespace
}  // namespace QuenzoLibs::ToastUI
