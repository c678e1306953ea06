// The first-purchase guide: which figure the line points at, how long a target is kept, when a
// new one is sought, and how the first purchase ends the guide for good.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/kernel/game_object.h"
#include "engine/kernel/transform.h"
#include "game/core/observer.h"
#include "game/core/observer_key.h"
#include "game/gameplay/player/guide/tests/guide_test_world.h"
#include "game/gameplay/player/guide/tutorial_buy.h"

namespace Game01::Scripts::Player::Tests {
namespace {

using Figure::FigureControl;
using Figure::FigureState;

// Away from the origin, so a line end left at zero would not pass for the guide's position.
constexpr engine::Vector3 kGuideAt{1.0f, 0.0f, -2.0f};

class FirstPurchaseGuide : public GuideWorld {
protected:
    // The frame at the end lets the guide start and make its first check. Gold, figures and
    // profile flags therefore have to be set before this call if that check is to see them.
    TutorialBuy& AddGuide() {
        engine::GameObject& holder = engine.CreateGameObject("PlayerBody");
        holder.transform().SetPosition(kGuideAt);
        TutorialBuy& guide = TutorialBuy::AddTo(holder);
        Frame();
        return guide;
    }
    static bool LineShown(const TutorialBuy& guide) { return guide.lineRenderer->gameObject().activeSelf(); }
    // Compares positions exactly, so a frame must have run since anything moved. Point 0 is the
    // figure's end and point 1 the guide's, both raised by the same lift.
    static void ExpectLineTo(const TutorialBuy& guide, const FigureControl& figure) {
        ASSERT_TRUE(LineShown(guide));
        const engine::Vector3 lift{0.0f, TutorialBuy::kLineLift, 0.0f};
        EXPECT_EQ(guide.lineRenderer->GetPosition(0), figure.transform().position() + lift);
        EXPECT_EQ(guide.lineRenderer->GetPosition(1), kGuideAt + lift);
    }
};

// ---------------------------------------------------------------- the target

struct Rider {
    // The defaults let a case write {150} for an active figure on the belt with that price.
    std::int64_t price;
    FigureState state = FigureState::Conveyor;
    bool active = true;
};

struct TargetCase {
    const char* name;
    std::int64_t gold;
    std::vector<Rider> riders;
    std::optional<std::size_t> target;  // index into riders
    friend std::ostream& operator<<(std::ostream& os, const TargetCase& c) { return os << c.name; }
};

class GuideTarget : public FirstPurchaseGuide, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(GuideTarget, TheFirstAffordableFigureOnTheBeltInCreationOrder) {
    const TargetCase& c = GetParam();
    SetGold(c.gold);
    std::vector<FigureControl*> figures;
    for (std::size_t i = 0; i < c.riders.size(); ++i) {
        // Riders stand 2 units apart along x, at 0, 2, 4 and so on, so the line's end tells which
        // of them was chosen.
        FigureControl& figure = BeltFigure(c.riders[i].price, {static_cast<float>(i) * 2.0f, 0.0f, 5.0f}, c.riders[i].active);
        // The figure is first put on the belt by BeltFigure; this then overrides its state for the
        // case.
        figure.SetState(c.riders[i].state);
        figures.push_back(&figure);
    }
    TutorialBuy& guide = AddGuide();
    Run(1.0);
    // Tests whether a target is expected at all; index 0 is a valid target and does not end up
    // here.
    if (!c.target) {
        EXPECT_EQ(guide.figTarget.get(), nullptr);
        EXPECT_FALSE(LineShown(guide));
        return;
    }
    EXPECT_EQ(guide.figTarget.get(), figures[*c.target]);
    ExpectLineTo(guide, *figures[*c.target]);
}

// With 100 gold, 150 is passed over and 80 is taken, while 80 before 20 stays with 80 because
// order counts and not price. A price of exactly 100 is affordable and 101 is not. An inactive
// figure at 50 is still chosen, since the search includes inactive objects.
INSTANTIATE_TEST_SUITE_P(
    Guide, GuideTarget,
    ::testing::Values(
        TargetCase{"TooDearThenAffordable", 100, {{150}, {80}}, 1},
        TargetCase{"TheFirstNotTheCheapest", 100, {{80}, {20}}, 0},
        TargetCase{"APriceEqualToTheGold", 100, {{100}}, 0},
        TargetCase{"NothingAffordable", 100, {{150}, {101}}, std::nullopt},
        TargetCase{"NoFiguresAtAll", 100, {}, std::nullopt},
        TargetCase{"FiguresOffTheBeltAreSkipped", 100,
                   {{10, FigureState::Move}, {10, FigureState::InWarehouse}, {10, FigureState::Stolen}, {90}}, 3},
        TargetCase{"InactiveFiguresCount", 100, {{50, FigureState::Conveyor, false}, {80}}, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(FirstPurchaseGuide, ATargetIsKeptWhileItRidesWhateverTheGoldOrACheaperArrival) {
    SetGold(100);
    FigureControl& first = BeltFigure(80, {0, 0, 5});
    TutorialBuy& guide = AddGuide();
    // The target costs 80 and is no longer affordable with 10 gold, while the new arrival at 5
    // would be. Affordability is looked at only when a target is sought, and a riding target stops
    // the search.
    SetGold(10);
    BeltFigure(5, {3, 0, 5});
    Run(2.5);
    EXPECT_EQ(guide.figTarget.get(), &first);
    ExpectLineTo(guide, first);
}

TEST_F(FirstPurchaseGuide, ATargetThatLeavesTheBeltHidesTheLineAndTheNextCheckFindsAnother) {
    SetGold(100);
    BeltFigure(150, {0, 0, 5});
    FigureControl& cheap = BeltFigure(80, {2, 0, 5});
    TutorialBuy& guide = AddGuide();
    Run(0.1);
    ExpectLineTo(guide, cheap);

    Run(0.5);  // halfway to the next check
    FigureControl& later = BeltFigure(60, {4, 0, 5});
    cheap.SetState(FigureState::Move);  // a bot bought it
    // One frame is enough to hide the line, since Update looks at the target's state each time.
    // Only the timed check replaces the target, so the old one is still held.
    Frame();
    EXPECT_FALSE(LineShown(guide));
    EXPECT_EQ(guide.figTarget.get(), &cheap) << "no new target before the next check";

    // The first check ran in AddGuide and about 0.63 s have passed since, so this wait takes the
    // time to about 1.1 s and past the next check.
    Run(0.5);
    EXPECT_EQ(guide.figTarget.get(), &later);
    ExpectLineTo(guide, later);
}

TEST_F(FirstPurchaseGuide, ADestroyedTargetHidesTheLine) {
    SetGold(100);
    FigureControl& figure = BeltFigure(80, {0, 0, 5});
    TutorialBuy& guide = AddGuide();
    engine.Destroy(figure.gameObject());
    // Two frames leave room for the destruction and for an Update after it that finds the handle
    // empty.
    Frame();
    Frame();
    EXPECT_FALSE(LineShown(guide));
}

// ---------------------------------------------------------------- the first purchase

TEST_F(FirstPurchaseGuide, TheFirstPurchaseHidesTheLineForGood) {
    SetGold(100);
    BeltFigure(80, {0, 0, 5});
    TutorialBuy& guide = AddGuide();
    ASSERT_TRUE(LineShown(guide));
    // No frame runs between the purchase and the checks below, so the notice itself must hide the
    // line and stop the routine; Update gets no chance to do it.
    ASSERT_TRUE(Profile().SubtractGold(30));  // a shop item paid with gold counts too
    EXPECT_FALSE(LineShown(guide));
    EXPECT_FALSE(guide.checking());

    // This figure is affordable with the 70 gold left, so only the stopped guide explains why no
    // line appears.
    BeltFigure(10, {2, 0, 5});
    Run(3.0);
    EXPECT_FALSE(LineShown(guide));
}

TEST_F(FirstPurchaseGuide, AProfileThatHasBoughtNeverChecksNorDraws) {
    // Set before the guide is added, because Start reads the flag once to decide whether to begin
    // checking.
    Profile().saveData.completeBuyTutorial = true;
    SetGold(100);
    BeltFigure(80, {0, 0, 5});
    TutorialBuy& guide = AddGuide();
    Run(2.0);
    EXPECT_FALSE(guide.checking());
    EXPECT_EQ(guide.figTarget.get(), nullptr);
    EXPECT_FALSE(LineShown(guide));
}

TEST_F(FirstPurchaseGuide, ADestroyedGuideLeavesTheBus) {
    Observer::Instance().Notify(Tool::ObserverKey::FirstBuy);  // drops what earlier tests left
    // Taken as the base for both comparisons, since other observers may be on the shared bus.
    const std::size_t before = Observer::Instance().CountObservers(Tool::ObserverKey::FirstBuy);
    TutorialBuy& guide = AddGuide();
    EXPECT_EQ(Observer::Instance().CountObservers(Tool::ObserverKey::FirstBuy), before + 1);
    engine.Destroy(guide.gameObject());
    Frame();
    EXPECT_EQ(Observer::Instance().CountObservers(Tool::ObserverKey::FirstBuy), before);
}

TEST_F(FirstPurchaseGuide, WithoutAProfileTheGuideStaysOffWithAWarning) {
    // After this the fixture's profile pointer is no longer valid, so the rest of the test must
    // not call Profile() or SetGold().
    engine.Destroy(Profile().gameObject());
    Frame();
    BeltFigure(1, {0, 0, 5});
    TutorialBuy& guide = AddGuide();
    Run(1.5);
    EXPECT_FALSE(guide.checking());
    EXPECT_FALSE(LineShown(guide));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "TutorialBuy: there is no profile"));
}

}  // namespace
}  // namespace Game01::Scripts::Player::Tests
