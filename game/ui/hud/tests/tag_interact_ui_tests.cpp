// The interaction tag's text and icon by kind: each kind its entry of the icon list, None keeping
// the previous icon, and kinds the list has no entry for leaving the icon alone with one error
// line rather than reading past the list.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "game/ui/hud/tag_interact_ui.h"

namespace Game01::Scripts::UI::InGame::Tests {
namespace {

using Mechanic::Interact::InteractUIType;

// The cases expect a kind to pick its icon by position: Buy the first entry, Sell the second,
// Steal the third. Reordering the list changes the result of nearly every case below.
const std::vector<InteractIcon> kThreeIcons = {
    {"buy", engine::Color::Green()}, {"sell", engine::Color::Yellow()}, {"steal", engine::Color::Red()}};

// One call of Prompt. A case plays its steps in order on the same component, so an icon set by one
// step is still there for the next.
struct PromptStep {
    std::string text;
    InteractUIType kind;
};

struct TagCase {
    const char* name;
    std::vector<InteractIcon> icons;
    std::vector<PromptStep> prompts;
    std::string sprite;  // after the last prompt
    // Total over all prompts of the case, not per prompt.
    std::size_t errorLines;
    friend std::ostream& operator<<(std::ostream& os, const TagCase& c) { return os << c.name; }
};

// Makes kinds that the enum does not name, such as 4 or -2, so that lookups outside the list can
// be tried.
InteractUIType Kind(std::int32_t value) { return static_cast<InteractUIType>(value); }

// The log is declared before the engine, so it exists first and is destroyed last. The member
// named engine does not hide the namespace in engine::GameObject, because a name before :: is
// looked up among namespaces and types only.
class TagPrompt : public ::testing::TestWithParam<TagCase> {
protected:
    TagPrompt() {
        engine::GameObject& object = engine.CreateGameObject("TagInteract");
        tag = &object.AddComponent<TagInteractUI>();
        tag->showTxt = engine::MakeHandle(engine.CreateGameObject("Prompt", &object.transform()).AddComponent<engine::Text>());
        icon = &engine.CreateGameObject("Icon", &object.transform()).AddComponent<engine::Image>();
        // No icon list holds this id, so a case can tell an icon that was never set from one that
        // was.
        icon->SetSpriteId("initial");
        tag->interactImg = engine::MakeHandle(icon);
    }

    engine::CapturingLogSink log;
    engine::Engine engine;
    TagInteractUI* tag = nullptr;
    engine::Image* icon = nullptr;
};

// Only the state after the last step is compared. In AShortListReportsTheKindsItLacks, Steal finds
// no entry in a list of one and logs one line, then Buy takes entry 0, leaving "buy" and one
// error.
TEST_P(TagPrompt, TheTextAlwaysAndTheIconOfTheKindWhenTheListHasIt) {
    const TagCase& c = GetParam();
    tag->listSpr = c.icons;
    for (const PromptStep& step : c.prompts) tag->Prompt(step.text, step.kind);
    // Expected for None and for kinds without an entry too: the text must not depend on the icon
    // lookup.
    EXPECT_EQ(tag->showTxt->text(), c.prompts.back().text);
    EXPECT_EQ(icon->spriteId(), c.sprite);
    EXPECT_EQ(log.TextsAt(engine::LogLevel::Error).size(), c.errorLines);
}

// The error counts pin down when a missing kind is reported again. Three prompts in a row with
// kind 4 give one line, while Sell, Buy, Sell on a list holding only "buy" give two, because the
// good prompt in between makes the second Sell news again.
INSTANTIATE_TEST_SUITE_P(
    Hud, TagPrompt,
    ::testing::Values(
        TagCase{"Buy", kThreeIcons, {{"Press [E] to Buy", InteractUIType::Buy}}, "buy", 0},
        TagCase{"Sell", kThreeIcons, {{"Press [E] to Sell", InteractUIType::Sell}}, "sell", 0},
        TagCase{"Steal", kThreeIcons, {{"Press [E] to Steal", InteractUIType::Steal}}, "steal", 0},
        TagCase{"NoneKeepsThePreviousIcon",
                kThreeIcons,
                {{"Press [E] to Sell", InteractUIType::Sell}, {"Press [E] to interact", InteractUIType::None}},
                "sell",
                0},
        TagCase{"NoneFirstKeepsTheIconAsBuilt", kThreeIcons, {{"Press [E] to interact", InteractUIType::None}},
                "initial", 0},
        TagCase{"AKindPastTheEnumIsReportedOnceAndKeepsTheIcon",
                kThreeIcons,
                {{"Press [E] to Buy", InteractUIType::Buy}, {"odd", Kind(4)}, {"odd", Kind(4)}, {"odd", Kind(4)}},
                "buy",
                1},
        TagCase{"ANegativeKindIsReported", kThreeIcons, {{"odd", Kind(-2)}}, "initial", 1},
        TagCase{"AShortListReportsTheKindsItLacks",
                {{"buy", engine::Color::Green()}},
                {{"Press [E] to Steal", InteractUIType::Steal}, {"Press [E] to Buy", InteractUIType::Buy}},
                "buy",
                1},
        TagCase{"AnEmptyListKeepsTheIcon", {}, {{"Press [E] to Buy", InteractUIType::Buy}}, "initial", 1},
        TagCase{"AKindMissingAgainAfterAGoodOneIsReportedAgain",
                {{"buy", engine::Color::Green()}},
                {{"s", InteractUIType::Sell}, {"b", InteractUIType::Buy}, {"s", InteractUIType::Sell}},
                "buy",
                2}),
    [](const auto& test) { return std::string(test.param.name); });

// Written with TEST_F, so it runs once and has no parameter: GetParam must not be called here, and
// the icon list is set by hand.
TEST_F(TagPrompt, TheIconTakesTheTintOfItsKind) {
    tag->listSpr = kThreeIcons;
    tag->Prompt("Press [E] to Steal", InteractUIType::Steal);
    EXPECT_EQ(icon->color(), engine::Color::Red());
}

}  // namespace
}  // namespace Game01::Scripts::UI::InGame::Tests
