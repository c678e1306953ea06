// The player's reach: which interactable is nearest, what the HUD is told, how interacting
// consumes an entry, and that nothing ever reaches an interactable that is gone.

#include <functional>
#include <string>
#include <vector>

#include "engine/input/input_module.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/sphere_collider.h"
#include "game/core/number_formatter.h"
#include "game/gameplay/bases/figures/figure_interactor.h"
#include "game/gameplay/player/core/tests/player_world.h"

namespace Game01::Scripts::Player::Tests {
namespace {

using engine::Vector3;
using Figure::FigureState;
using Mechanic::Interact::FigureInteractor;
using Mechanic::Interact::IInteractable;
using Mechanic::Interact::InteractableBase;

// Something else the player can use: counts its uses.
class Lever final : public InteractableBase {
public:
    explicit Lever(engine::GameObject& owner) : InteractableBase(owner) {}
    // Only counts, so a test can tell whether a press got as far as the object itself.
    void Interact(engine::GameObject& /*interactor*/) override { ++uses; }
    int uses = 0;
};

class PlayerReach : public PlayerWorld {
protected:
    PlayerReach() { PlacePlayer(kOpenGround); }

    // Belt figures brought into reach one at a time, in the order given, around the player.
    std::vector<FigureControl*> BringIntoReach(const std::vector<Vector3>& offsets) {
        // Each figure gets a frame of its own before the next one is made, so the order of entry
        // is the order of the offsets. The tie cases depend on this; parking all figures first
        // would leave the order to physics.
        std::vector<FigureControl*> figures;
        for (const Vector3& offset : offsets) {
            figures.push_back(&ParkOnBelt(Entry("pebble_pup"), PlayerObject().transform().position() + offset));
            Frame();
        }
        return figures;
    }
    // Returns the interactor as the interface type, so it can be compared directly with what
    // Nearest() gives.
    static IInteractable* PartOf(const FigureControl& figure) { return figure.interactor(); }
    std::size_t InRangeCount() const { return Player().InRange().size(); }
};

// ---------------------------------------------------------------- nearest choice

TEST_F(PlayerReach, TheNearestEntryIsPromptedAndTiesGoToTheFirstEntered) {
    struct Case {
        const char* name;
        std::vector<Vector3> offsets;  // in the order they come into reach
        std::size_t expected;
    };
    // In the last case the first figure is only 0.6 away on the ground but 1.0 higher: the square
    // root of 0.36 + 1.0 is about 1.17, more than the 1.1 of the second, so index 1 wins. A
    // distance that ignored height would pick index 0. The two ties put the same distance of 1.2
    // on opposite sides, so that neither side is favoured by accident.
    const Case cases[] = {
        {"the closer one, entered last", {{1.5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}, 1},
        {"the closer one, entered first", {{1.0f, 0.0f, 0.0f}, {1.5f, 0.0f, 0.0f}}, 0},
        {"a tie: the first entered", {{1.2f, 0.0f, 0.0f}, {-1.2f, 0.0f, 0.0f}}, 0},
        {"a tie the other way round", {{-1.2f, 0.0f, 0.0f}, {1.2f, 0.0f, 0.0f}}, 0},
        {"straight-line distance counts height", {{0.6f, 1.0f, 0.0f}, {-1.1f, 0.0f, 0.0f}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<FigureControl*> figures = BringIntoReach(c.offsets);
        ASSERT_EQ(InRangeCount(), figures.size());
        Frame();
        EXPECT_EQ(Player().Nearest(), PartOf(*figures[c.expected]));
        ASSERT_FALSE(Hud().prompts.empty());
        const RecordingHud::Prompt& last = Hud().prompts.back();
        EXPECT_EQ(last.text, "Press [E] to Buy");
        EXPECT_EQ(last.type, InteractUIType::Buy);
        // Comparing x is enough to identify the figure, since the two figures of each case stand
        // at different x positions.
        EXPECT_FLOAT_EQ(last.position.x, figures[c.expected]->transform().position().x);
        // The reach has to be empty before the next case, whose count would otherwise include
        // these figures.
        for (FigureControl* figure : figures) engine.Destroy(figure->gameObject());
        Frame();
    }
}

TEST_F(PlayerReach, EntersOnceAndLeavesWithTheTrigger) {
    FigureControl& figure = *BringIntoReach({{1.0f, 0.0f, 0.0f}}).front();
    // Ten frames at the default step of 0.02 seconds, during which the trigger contact continues
    // without a new entry.
    Run(0.2);  // staying inside adds nothing
    EXPECT_EQ(InRangeCount(), 1u);
    // Moves the player and not the figure, so the entry ends because the trigger is left and not
    // because the figure is gone.
    PlacePlayer(kOpenGround + Vector3{0.0f, 0.0f, -8.0f});
    EXPECT_EQ(InRangeCount(), 0u);
    EXPECT_EQ(Player().Nearest(), nullptr);
    EXPECT_FALSE(Hud().shown);
    EXPECT_EQ(figure.interactor()->onDestroy, nullptr) << "a relay does not outlive the entry";
}

// ---------------------------------------------------------------- prompts by state and place

TEST_F(PlayerReach, PromptsFollowTheFiguresStateAndWhereThePlayerStands) {
    using Setup = std::function<FigureControl&()>;
    const FigureRef pup = Entry("pebble_pup");
    // Built from the catalogue entry's own price with the game's formatter, so the expected text
    // follows a change of price.
    const std::string sell = std::string(FigureInteractor::kSellPromptPrefix) + Manager::NumberFormatter::FormatShort(pup->SellPrice());
    struct Case {
        const char* name;
        Setup setup;
        bool insideABase;
        std::string prompt;  // empty: the tag is closed
        InteractUIType type;
    };
    // Reads the player's position when it is called, not when the table is built; the loop puts
    // the player back on open ground before each setup runs.
    const auto near = [this] { return PlayerObject().transform().position() + Vector3{1.0f, 0.0f, 0.0f}; };
    // The setups are functions so that each figure is created only when its case comes up; built
    // together, they would all be in the world at once. Belt figures are prompted alike inside and
    // outside, while seated ones are prompted only with the player inside.
    const Case cases[] = {
        {"on the belt", [&]() -> FigureControl& { return ParkOnBelt(pup, near()); }, false, "Press [E] to Buy", InteractUIType::Buy},
        {"on the belt, inside", [&]() -> FigureControl& { return ParkOnBelt(pup, near()); }, true, "Press [E] to Buy", InteractUIType::Buy},
        {"walking to the own base", [&]() -> FigureControl& { return WalkingTo(PlayerBase(), pup, near()); }, false,
         std::string(FigureInteractor::kReturningBase), InteractUIType::None},
        {"walking to a rival base", [&]() -> FigureControl& { return WalkingTo(RivalBase(), pup, near()); }, false,
         std::string(FigureInteractor::kBuyStealPrompt), InteractUIType::Buy},
        {"seated in a rival base, player outside", [&]() -> FigureControl& { return SeatIn(RivalBase(), pup); }, false, "",
         InteractUIType::None},
        {"seated in a rival base, player inside", [&]() -> FigureControl& { return SeatIn(RivalBase(), pup); }, true,
         std::string(FigureInteractor::kStealPrompt), InteractUIType::Steal},
        {"seated in the own base, player outside", [&]() -> FigureControl& { return SeatIn(PlayerBase(), pup); }, false, "",
         InteractUIType::None},
        {"seated in the own base, player inside", [&]() -> FigureControl& { return SeatIn(PlayerBase(), pup); }, true, sell,
         InteractUIType::Sell},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlacePlayer(kOpenGround);
        FigureControl& figure = c.setup();
        // Stand next to it, wherever it is.
        PlacePlayer(figure.transform().position() + Vector3{-1.0f, 0.0f, 0.0f});
        // Set after the move, so that the flag comes from the case and not from where the figure
        // happens to stand.
        Player().SetInWarehouse(c.insideABase);
        Frame();
        // Holds for the cases without a prompt too: a seated figure seen from outside stays in the
        // list although Nearest() gives null.
        ASSERT_EQ(InRangeCount(), 1u);
        EXPECT_EQ(Hud().Showing(), c.prompt);
        if (c.prompt.empty()) {
            EXPECT_EQ(Player().Nearest(), nullptr);
        } else {
            EXPECT_EQ(Hud().prompts.back().type, c.type);
            EXPECT_EQ(Player().Nearest(), PartOf(figure));
        }
        // Takes the figure off its base before it is destroyed, so the next case does not start
        // with it still on a base. The second step covers a figure that still names a base after
        // the first.
        if (WarehouseControl* owner = figure.GetWarehouseControl()) owner->UnsubscribeFigure(figure);
        if (figure.GetWarehouseControl() != nullptr) figure.BuySteal();
        engine.Destroy(figure.gameObject());
        Frame();
    }
}

TEST_F(PlayerReach, TheTextFollowsAChangeOfStateWhileInReach) {
    SetGoldTo(1000);
    FigureControl& figure = *BringIntoReach({{1.0f, 0.0f, 0.0f}}).front();
    EXPECT_EQ(Hud().Showing(), "Press [E] to Buy");
    ASSERT_TRUE(figure.TransferToRecord(RivalBase().BaseData(), RivalBase().IDwarehouse()));
    // Stops the walk towards the rival base, so the figure stays in reach and the changed text can
    // only come from its new state.
    figure.agent()->SetSpeed(0.0f);
    Frame();
    EXPECT_EQ(Hud().Showing(), FigureInteractor::kBuyStealPrompt);
}

TEST_F(PlayerReach, OutsideEveryBaseASeatedFigureBlocksEvenAFartherBeltFigure) {
    FigureControl& seated = SeatIn(RivalBase(), Entry("pebble_pup"));
    PlacePlayer(seated.transform().position() + Vector3{-1.0f, 0.0f, 0.0f});
    // The seated figure is 1.0 from the player and this one 1.5 on the other side. The seated one
    // is therefore nearest, and it suppresses the prompt instead of giving way to the belt figure.
    FigureControl& belt = ParkOnBelt(Entry("pebble_pup"), PlayerObject().transform().position() + Vector3{-1.5f, 0.0f, 0.0f});
    Frame();
    ASSERT_EQ(InRangeCount(), 2u);
    // Enough gold for a purchase, so a press that wrongly reached the belt figure would show up in
    // the gold and in the figure's state.
    SetGoldTo(1000);
    ClearObservations();

    Hud().interact.Raise();
    Frame();
    EXPECT_FALSE(Hud().shown);
    EXPECT_EQ(Player().Nearest(), nullptr);
    EXPECT_EQ(belt.GetFigureState(), FigureState::Conveyor);
    EXPECT_EQ(seated.GetFigureState(), FigureState::InWarehouse);
    EXPECT_FALSE(Player().IsCarry());
    EXPECT_EQ(Profile().GetGold(), 1000);
    EXPECT_TRUE(Toasts().empty());
    // Blocking consumes nothing: both entries are still there after the press.
    EXPECT_EQ(InRangeCount(), 2u);
}

TEST_F(PlayerReach, ASwitchedOffInteractorIsNotPrompted) {
    FigureControl& figure = SeatIn(RivalBase(), Entry("pebble_pup"));
    PlacePlayer(figure.transform().position() + Vector3{-1.0f, 0.0f, 0.0f});
    Player().SetInWarehouse(true);
    Frame();
    EXPECT_EQ(Hud().Showing(), FigureInteractor::kStealPrompt);
    // The figure is not moved, so its entry is hidden by the switched-off interactor and not by
    // leaving the trigger. Cancelling must bring the prompt back without a new entry.
    figure.Stolen();  // someone else carries it off: its interactor is switched off
    Frame();
    EXPECT_FALSE(Hud().shown);
    figure.CancelStolen();
    Frame();
    EXPECT_EQ(Hud().Showing(), FigureInteractor::kStealPrompt);
}

// ---------------------------------------------------------------- interacting

TEST_F(PlayerReach, AFailedPurchaseDropsTheEntryUntilThePlayerStepsOutAndBackIn) {
    // Without gold the purchase is bound to fail, while the figure stays on the belt within reach.
    SetGoldTo(0);
    const std::vector<FigureControl*> figures = BringIntoReach({{1.0f, 0.0f, 0.0f}, {-1.5f, 0.0f, 0.0f}});
    EXPECT_EQ(Player().Nearest(), PartOf(*figures[0]));
    ClearObservations();

    Hud().interact.Raise();
    // Checked before any frame runs: the press is handled inside Raise() and not queued for the
    // next update.
    EXPECT_EQ(Toasts(), std::vector<std::string>{std::string(FigureInteractor::kNotEnoughGold)});
    Frame();
    EXPECT_EQ(Player().Nearest(), PartOf(*figures[1])) << "the next nearest is prompted";
    // The refused figure still touches the trigger, but staying inside does not add it again, so
    // only the farther one is left.
    EXPECT_EQ(InRangeCount(), 1u);

    const Vector3 spot = PlayerObject().transform().position();
    // Two separate moves, because PlacePlayer lets physics see the player at each position. The
    // first ends the contact and the second starts a new one, which restores the entry.
    PlacePlayer(spot + Vector3{0.0f, 0.0f, -8.0f});
    PlacePlayer(spot);
    Frame();
    EXPECT_EQ(Player().Nearest(), PartOf(*figures[0]));
}

TEST_F(PlayerReach, ABuyMovesTheFigureHomeAndEitherUseKeyDoesTheSame) {
    auto& input = engine.AddModule<engine::InputModule>(engine);
    struct Case {
        const char* name;
        std::function<void()> press;
    };
    const auto key = [&input, this](engine::Key use) {
        // The key is captured by value because the parameter is gone by the time the returned
        // function runs; the input module outlives the calls and is held by reference.
        return [&input, this, use] {
            input.KeyDown(use);
            // The frame between down and up lets the game see the key while it is pressed.
            // Releasing it afterwards leaves the next case with a fresh press.
            Frame();
            input.KeyUp(use);
        };
    };
    const Case cases[] = {
        {"the HUD button", [this] { Hud().interact.Raise(); }},
        {"the key E", key(engine::Key::E)},
        {"the key F", key(engine::Key::F)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refilled for each case, since every successful buy spends the figure's price.
        SetGoldTo(1000);
        FigureControl& figure = *BringIntoReach({{1.0f, 0.0f, 0.0f}}).front();
        c.press();
        EXPECT_EQ(figure.GetFigureState(), FigureState::Move);
        EXPECT_EQ(figure.GetWarehouseControl(), &PlayerBase());
        EXPECT_EQ(Profile().GetGold(), 1000 - figure.GetData()->price);
        // A successful buy consumes the entry as well, although the figure has only begun its way
        // home.
        EXPECT_EQ(InRangeCount(), 0u);
        engine.Destroy(figure.gameObject());
        Frame();
    }
}

TEST_F(PlayerReach, SomethingThatIsNotAFigureIsPromptedButNotUsed) {
    engine::GameObject& object = engine.CreateGameObject("Lever");
    object.transform().SetPosition(PlayerObject().transform().position() + Vector3{1.0f, 0.0f, 0.0f});
    // The trigger's centre is at height 1.0, the same as the reach sphere's. With the centres 1.0
    // apart and radii of 0.5 and 0.9, the two overlap, as 1.0 is less than 1.4.
    object.AddComponent<engine::SphereCollider>(Vector3{0.0f, 1.0f, 0.0f}, 0.5f).SetIsTrigger(true);
    auto& lever = object.AddComponent<Lever>();
    Frame();
    Frame();
    EXPECT_EQ(Hud().Showing(), std::string(InteractableBase::kDefaultPrompt));
    // Counted before the press, so that a repeated prompt with the same text would be noticed too.
    const std::size_t prompts = Hud().prompts.size();
    Hud().interact.Raise();
    EXPECT_EQ(lever.uses, 0);
    EXPECT_EQ(InRangeCount(), 1u);
    EXPECT_EQ(Hud().prompts.size(), prompts) << "the prompt is unchanged";
}

// ---------------------------------------------------------------- gone interactables

TEST_F(PlayerReach, ADestroyedFigureLeavesTheListAtOnce) {
    struct Case {
        const char* name;
        std::vector<Vector3> offsets;
        bool closes;
    };
    const Case cases[] = {
        {"the next nearest is prompted", {{1.0f, 0.0f, 0.0f}, {-1.5f, 0.0f, 0.0f}}, false},
        {"nothing left: the tag closes", {{1.0f, 0.0f, 0.0f}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<FigureControl*> figures = BringIntoReach(c.offsets);
        EXPECT_EQ(Player().Nearest(), PartOf(*figures[0]));
        // The player does not move, so the entry has to go through the figure's destruction and
        // not through leaving the trigger.
        engine.Destroy(figures[0]->gameObject());  // a bot sold it
        Frame();
        EXPECT_EQ(InRangeCount(), c.offsets.size() - 1);
        Frame();
        if (c.closes) {
            EXPECT_FALSE(Hud().shown);
            EXPECT_EQ(Player().Nearest(), nullptr);
        } else {
            EXPECT_EQ(Player().Nearest(), PartOf(*figures[1]));
        }
        // Starts at 1 because the first figure has already been destroyed and its pointer must not
        // be used again.
        for (std::size_t i = 1; i < figures.size(); ++i) engine.Destroy(figures[i]->gameObject());
        Frame();
    }
}

TEST_F(PlayerReach, APressAfterTheNearestWasDestroyedReachesNothing) {
    struct Case {
        const char* name;
        bool afterTheFrame;  // the object is freed, not only waiting for the end of the frame
    };
    for (const Case c : {Case{"in the same frame", false}, Case{"after the frame", true}}) {
        SCOPED_TRACE(c.name);
        // With enough gold in the profile, a press that still reached the figure would buy it and
        // change the amount checked below.
        SetGoldTo(1000);
        FigureControl& figure = *BringIntoReach({{1.0f, 0.0f, 0.0f}}).front();
        ASSERT_EQ(Player().Nearest(), PartOf(figure));
        engine.Destroy(figure.gameObject());
        // A step of zero seconds completes the destruction without letting game time pass. Without
        // it the press arrives while the object is only marked to go.
        if (c.afterTheFrame) engine.StepSeconds(0.0);
        ClearObservations();
        Hud().interact.Raise();
        EXPECT_EQ(Profile().GetGold(), 1000);
        EXPECT_TRUE(Toasts().empty());
        EXPECT_FALSE(Player().IsCarry());
        Frame();
    }
}

TEST_F(PlayerReach, DestroyRelaysDoNotOutliveThePlayer) {
    FigureControl& figure = *BringIntoReach({{1.0f, 0.0f, 0.0f}}).front();
    // Kept across the player's destruction; the pointer stays valid because the figure itself is
    // destroyed only at the end.
    FigureInteractor* part = figure.interactor();
    ASSERT_NE(part->onDestroy, nullptr) << "set while in reach";
    engine.Destroy(PlayerObject());
    Frame();
    EXPECT_EQ(part->onDestroy, nullptr);
    engine.Destroy(figure.gameObject());
    Frame();  // destroying it later touches nothing of the player
}

}  // namespace
}  // namespace Game01::Scripts::Player::Tests
