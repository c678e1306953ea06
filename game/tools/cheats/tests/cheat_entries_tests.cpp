// The gold entry of the console and the developer panel: what a typed amount grants (never a
// negative grant, never an overflow), and the panel's hide button toggling the HUD.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/kernel/transform.h"
#include "engine/ui/canvas_group.h"
#include "game/tools/cheats/cheat_controller.h"
#include "game/tools/cheats/gold_grant.h"
#include "game/tools/cheats/tests/cheat_world.h"
#include "game/ui/hud/in_game_ui_template.h"
#include "game/ui/master_ui.h"

namespace QTZModules::Tests {
namespace {

// The two limits used below: the console's entry grants up to the 64-bit maximum, the panel up to
// the 32-bit one.
constexpr std::int64_t kLong = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt = std::numeric_limits<std::int32_t>::max();

struct ParseCase {
    const char* text;
    // The most the parser may return; a larger amount is cut down to this.
    std::int64_t largest;
    // Nothing means the text is refused, which is not the same as a grant of 0.
    std::optional<std::int64_t> grant;
};

// The parser needs no engine, so these cases run without the cheat world.
class GoldGrantTexts : public ::testing::TestWithParam<ParseCase> {};

TEST_P(GoldGrantTexts, AreWholeNumbersNeverNegativeAndSaturateAtTheFieldsRange) {
    EXPECT_EQ(ParseGoldGrant(GetParam().text, GetParam().largest), GetParam().grant) << "'" << GetParam().text << "'";
}

// The limit decides between equal texts: 2147483648 is cut to the 32-bit maximum under kInt and
// kept under kLong. "-2147483649" is refused although its digits go beyond the limit, and the long
// number ending in x because the digits are still checked after the amount is capped.
INSTANTIATE_TEST_SUITE_P(
    Cheats, GoldGrantTexts,
    ::testing::Values(ParseCase{"10000", kLong, 10000}, ParseCase{" 42 ", kInt, 42}, ParseCase{"+25", kInt, 25},
                      ParseCase{"0", kInt, 0}, ParseCase{"-0", kInt, 0}, ParseCase{"12abc", kLong, std::nullopt},
                      ParseCase{"1.5", kLong, std::nullopt}, ParseCase{"1 000", kLong, std::nullopt},
                      ParseCase{"", kLong, std::nullopt}, ParseCase{"  ", kLong, std::nullopt},
                      ParseCase{"-", kLong, std::nullopt}, ParseCase{" -500 ", kLong, std::nullopt},
                      ParseCase{"-2147483649", kInt, std::nullopt}, ParseCase{"2147483647", kInt, kInt},
                      ParseCase{"2147483648", kInt, kInt}, ParseCase{"2147483648", kLong, 2147483648},
                      ParseCase{"9223372036854775807", kLong, kLong}, ParseCase{"9223372036854775808", kLong, kLong},
                      ParseCase{"99999999999999999999999999", kLong, kLong},
                      ParseCase{"99999999999999999999999x", kLong, std::nullopt}));

struct GrantCase {
    const char* name;
    const char* text;  // nullptr: the untouched input
    std::int64_t startGold;
    std::int64_t endGold;
};

class ConsoleGoldEntry : public CheatWorld, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(ConsoleGoldEntry, AddsTheTypedGoldThroughTheProfile) {
    const GrantCase& c = GetParam();
    // Set directly in the save data, so the start is exact, even 5 below the maximum.
    Profile().saveData.playerData.gold = c.startGold;
    Console().SetCheatCodeState(ShowCheatCodeState::ShowCheatCode);
    Frame();
    // The entry's text followed by "#0" names the field of its first input.
    if (c.text != nullptr) recorder.TypeNextPass(std::string(CheatController::kMoneyEntry) + "#0", c.text);
    // Typing and pressing are set up for the same pass, so the action has to see text entered just
    // before it in that pass.
    recorder.PressButtonNextPass(std::string(CheatController::kMoneyEntry));
    Frame();
    EXPECT_EQ(Profile().GetGold(), c.endGold);
}

// Untouched grants the 10000 the input starts with: 100 + 10000 = 10100. In the last two cases the
// sum would overflow, once through the starting gold and once through the amount, and stops at the
// maximum.
INSTANTIATE_TEST_SUITE_P(
    Cheats, ConsoleGoldEntry,
    ::testing::Values(GrantCase{"Untouched", nullptr, 100, 10'100}, GrantCase{"Typed", "250", 100, 350},
                      GrantCase{"NotANumber", "12abc", 100, 100}, GrantCase{"Negative", " -500 ", 1000, 1000},
                      GrantCase{"BeyondThirtyTwoBits", "2147483648", 0, 2147483648},
                      GrantCase{"SumSaturates", "10", kLong - 5, kLong},
                      GrantCase{"AmountSaturates", "9223372036854775808", 1, kLong}),
    [](const auto& test) { return std::string(test.param.name); });

class PanelGold : public CheatWorld, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(PanelGold, TheGrantButtonAddsTheFieldsGold) {
    const GrantCase& c = GetParam();
    Profile().saveData.playerData.gold = c.startGold;
    Hud().OpenCheat();
    Frame();
    auto& panel = Panel();
    ASSERT_TRUE(panel.gameObject().activeInHierarchy());
    // Without a text the panel's field stays empty and grants nothing, unlike the console's input,
    // which starts with an amount.
    if (c.text != nullptr) panel.moneyText->SetText(c.text);
    ASSERT_TRUE(driver.ClickPath("MasterUI/Screens/CheatUI/" + std::string(Game01::Scripts::UI::Cheat::CheatPaths::kGrantButton)));
    for (int i = 0; i < 12; ++i) Frame();  // the game's buttons answer after 0.1 s
    EXPECT_EQ(Profile().GetGold(), c.endGold);
}

// Only the amount is limited to 32 bits: 2147483648 grants 2147483647 here, where the console
// grants it in full. The profile's sum still runs up to the 64-bit maximum.
INSTANTIATE_TEST_SUITE_P(
    Cheats, PanelGold,
    ::testing::Values(GrantCase{"Empty", nullptr, 100, 100}, GrantCase{"Typed", " 42 ", 100, 142},
                      GrantCase{"NotANumber", "12abc", 100, 100}, GrantCase{"Negative", " -500 ", 1000, 1000},
                      GrantCase{"BeyondThirtyTwoBits", "2147483648", 0, kInt},
                      GrantCase{"SumSaturates", "10", kLong - 5, kLong}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(CheatWorld, ThePanelsHideButtonHidesTheHudAndThenBringsItBack) {
    Hud().OpenCheat();
    Frame();
    auto& hud = Hud();
    const std::string hide = "MasterUI/Screens/CheatUI/" + std::string(Game01::Scripts::UI::Cheat::CheatPaths::kHideButton);
    // The gold panel serves as the sample part of the HUD whose visibility is checked.
    const engine::Transform* goldPart = hud.transform().Find(Game01::Scripts::UI::InGame::HudPaths::kGoldPanel);
    ASSERT_NE(goldPart, nullptr);
    const engine::GameObject& gold = goldPart->gameObject();
    ASSERT_TRUE(gold.activeInHierarchy());
    // What each click must leave behind. The third round shows that the button goes on alternating
    // after a full cycle.
    for (const bool hidden : {true, false, true}) {
        ASSERT_TRUE(driver.ClickPath(hide));
        // As with the grant button, the click is answered only after a delay, so the result is
        // read some frames later.
        for (int i = 0; i < 12; ++i) Frame();
        // Three signs have to agree: the gold panel's activity, the alpha of the mobile group and
        // the HUD's own flag.
        EXPECT_EQ(!gold.activeInHierarchy(), hidden);
        EXPECT_EQ(hud.mobileGroup->alpha(), hidden ? 0.0f : 1.0f);
        EXPECT_EQ(hud.isHideUI(), hidden);
    }
    // The last round left the HUD hidden, so this also shows that the panel can still be closed in
    // that state.
    ASSERT_TRUE(driver.ClickPath("MasterUI/Screens/CheatUI/" +
                                 std::string(Game01::Scripts::UI::Cheat::CheatPaths::kCloseButton)));
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_FALSE(Panel().gameObject().activeInHierarchy()) << "the close button hides the panel";
}

}  // namespace
}  // namespace QTZModules::Tests
