// Carrying a stolen figure: what starting a carry shows and tells, the three ways a carry ends
// (a hit, the own base, the own base with a full record), and the stick around a carry.

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/character/controls/tps_player_controller.h"
#include "game/character/core/ability_scheduler.h"
#include "game/core/observer.h"
#include "game/core/observer_key.h"
#include "game/core/steal_notice.h"
#include "game/gameplay/bases/base/warehouse_slot.h"
#include "game/gameplay/bases/figures/figure_interactor.h"
#include "game/gameplay/player/core/tests/player_world.h"

namespace Game01::Scripts::Player::Tests {
namespace {

using engine::Vector3;
using Figure::FigureState;
using Mechanic::Interact::FigureInteractor;
using Tool::ObserverKey;
using Warehouse::WarehouseSlot;

// Number of taken slots of a record.
int Taken(const Manager::WarehouseData& record) {
    // Counts the first floor only, so the record must have at least one floor; slots of null,
    // "pebble_pup", null give 1.
    int taken = 0;
    for (const FigureRef& slot : record.floors.front().slots)
        if (slot != nullptr) ++taken;
    return taken;
}

// Adds a listener on the steal topic to the player world, so tests can see who was told about a
// steal as well as what changed in the scene.
class PlayerCarry : public PlayerWorld {
protected:
    explicit PlayerCarry(WorldOptions options = {}) : PlayerWorld(options) {
        // Payloads that do not hold a steal notice are ignored rather than failing the test.
        stealHandler_ = Observer::CallBackObserver::FromFunction([this](const std::any& payload) {
            if (auto notice = StealNotice::FromPayload(payload)) notices.push_back(*notice);
        });
        Observer::Instance().AddObserver(ObserverKey::Steal, stealHandler_);
    }
    // The handler captures `this` and the observer hub is shared, so it has to be removed before
    // the fixture goes; otherwise a later steal would call into a destroyed object.
    ~PlayerCarry() override { Observer::Instance().RemoveObserver(ObserverKey::Steal, stealHandler_); }

    // Walks up to a figure seated in the rival base, inside the base, and steals it.
    FigureControl& StealFromRival() {
        // The figure must be within reach and the player marked as inside a base before the frame
        // runs, because the control picks the nearest interactable and drives the prompt in its
        // update. SetInWarehouse stands for the report of the base's entry volume. Observations
        // are cleared just before the button is raised, so "start" must come from this steal.
        FigureControl& figure = SeatIn(RivalBase(), Entry("moss_mite"));
        PlacePlayer(figure.transform().position() + Vector3{-1.0f, 0.0f, 0.0f});
        Player().SetInWarehouse(true);
        Frame();
        EXPECT_EQ(Hud().Showing(), FigureInteractor::kStealPrompt);
        ClearObservations();
        Hud().interact.Raise();
        EXPECT_TRUE(Player().IsCarry());
        EXPECT_EQ(CarryEvents(), std::vector<std::string>{"start"});
        return figure;
    }
    // Reads the flag that the moves and the slap go by, not the control's own IsCarry, so the
    // tests catch the two drifting apart. A missing scheduler counts as not carrying.
    bool RecordSaysCarry() const {
        const auto* scheduler = PlayerObject().GetComponent<Vellotrix::AbilityScheduler>();
        return scheduler != nullptr && scheduler->characterActions().IsCarry;
    }
    // Looks the slot up by the figure's current index, so ask again after a steal, which can
    // change both base and index. The result may be null.
    WarehouseSlot* SlotOf(const WarehouseControl& base, const FigureControl& figure) const {
        return base.GetSlot(figure.IndexInventory());
    }

    std::vector<StealNotice> notices;

private:
    Observer::CallBackObserver stealHandler_;
};

TEST_F(PlayerCarry, StartingACarryHidesTheFigureAndPutsItsCopyInTheHands) {
    FigureControl& figure = StealFromRival();
    EXPECT_EQ(Player().FigStolen(), &figure);
    EXPECT_EQ(figure.GetFigureState(), FigureState::Stolen);
    EXPECT_FALSE(figure.modelShown());
    EXPECT_FALSE(figure.interactor()->isActiveAndEnabled()) << "nobody can use a carried figure";
    EXPECT_EQ(figure.GetWarehouseControl(), &RivalBase()) << "it stays registered in its slot";

    // Exactly one copy: zero would leave the hands empty, and two would mean an earlier model was
    // not cleared.
    EXPECT_EQ(ShownChildren(CarryHolder()).size(), 1u);
    EXPECT_TRUE(RecordSaysCarry()) << "the moves slow down and the slap is off";
    ASSERT_NE(Stick(), nullptr);
    EXPECT_FALSE(Stick()->activeSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "carry"));

    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].FigureAs<FigureControl>(), &figure);
    EXPECT_EQ(notices[0].thief.get(), &PlayerObject());
}

TEST_F(PlayerCarry, ACarrierCannotStealASecondFigure) {
    FigureControl& first = StealFromRival();
    FigureControl& second = SeatIn(RivalBase(), Entry("pebble_pup"));
    // One unit beside the second figure, the same offset as in StealFromRival, so that the button
    // press is about this figure while the first is still carried.
    PlacePlayer(second.transform().position() + Vector3{-1.0f, 0.0f, 0.0f});
    Frame();
    ClearObservations();
    Hud().interact.Raise();
    // The press is refused with a message: the carried figure is not swapped, and the second one
    // stays in its slot.
    EXPECT_EQ(Toasts(), std::vector<std::string>{std::string(FigureInteractor::kAlreadyOnCarry)});
    EXPECT_EQ(Player().FigStolen(), &first);
    EXPECT_EQ(second.GetFigureState(), FigureState::InWarehouse);
}

// Runs the same steal against each ending and compares the control, the action record, the hands,
// the figure, its slot and the saved records. All cases share one world, so every pass has to
// clean up after itself.
TEST_F(PlayerCarry, ACarryEndsByAHitOrAtHome) {
    enum class Owner { Rival, Player };
    struct Case {
        const char* name;
        std::function<void()> before;  // what happens while carrying
        std::function<void()> end;
        Owner owner;                    // whose base the figure is in afterwards
        std::optional<std::string> toast;
        std::vector<std::string> carryLines;  // a drop has its own line; the others a "steal" line
    };
    const Case cases[] = {
        {"slapped on the way", [] {}, [this] { Player().StopCarry(); }, Owner::Rival, std::nullopt, {"dropped"}},
        {"walks into the own base", [] {}, [this] { PlacePlayer(EntryPoint(PlayerBase())); }, Owner::Player, std::nullopt, {}},
        // The player kept buying while carrying: the record is full when the figure arrives.
        {"walks into the own base with a full record", [this] { FillRecord(PlayerRecord(), Entry("pebble_pup")); },
         [this] { PlacePlayer(EntryPoint(PlayerBase())); }, Owner::Rival, std::string(FigureInteractor::kWarehouseFull), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FigureControl& figure = StealFromRival();
        // Kept from before the ending, so that the later checks prove that this very stick is
        // shown again and not a replacement.
        engine::GameObject* stick = Stick();
        c.before();
        // Counted after `before` has run, so the figures that fill the player's record belong to
        // the starting number. The carried figure still counts for the rival, as it keeps its slot
        // during the carry. Starting from 0 for the player and 1 for the rival, a completed steal
        // must give 1 and 0, while a drop or a refusal leaves 0 and 1.
        const int playerTaken = Taken(PlayerRecord());
        const int rivalTaken = Taken(RivalBase().BaseData());
        ClearObservations();

        c.end();
        EXPECT_EQ(CarryEvents(), c.carryLines);
        EXPECT_FALSE(Player().IsCarry());
        EXPECT_EQ(Player().FigStolen(), nullptr);
        EXPECT_FALSE(RecordSaysCarry());
        EXPECT_TRUE(ShownChildren(CarryHolder()).empty()) << "the copy leaves the hands at once";
        EXPECT_EQ(Stick(), stick);
        ASSERT_NE(stick, nullptr);
        EXPECT_TRUE(stick->activeSelf());
        EXPECT_EQ(figure.GetFigureState(), FigureState::InWarehouse);
        EXPECT_TRUE(figure.modelShown());
        EXPECT_EQ(Toasts(), c.toast ? std::vector<std::string>{*c.toast} : std::vector<std::string>{});

        // The base pointer, the slot found by index and the saved record must all name the same
        // owner; checking only one could miss a figure that was moved halfway.
        WarehouseControl& home = c.owner == Owner::Player ? PlayerBase() : RivalBase();
        EXPECT_EQ(figure.GetWarehouseControl(), &home);
        ASSERT_NE(SlotOf(home, figure), nullptr);
        EXPECT_EQ(SlotOf(home, figure)->FigureControl(), &figure);
        EXPECT_EQ(home.BaseData().floors.front().slots[static_cast<std::size_t>(figure.IndexInventory())], figure.GetData());
        if (c.owner == Owner::Player) {
            EXPECT_EQ(Taken(PlayerRecord()), playerTaken + 1);
            EXPECT_EQ(Taken(RivalBase().BaseData()), rivalTaken - 1);
        } else {
            EXPECT_EQ(Taken(PlayerRecord()), playerTaken);
            EXPECT_EQ(Taken(RivalBase().BaseData()), rivalTaken);
        }

        // Back out for the next case, with an empty record and the figure gone.
        PlacePlayer(kOpenGround);
        // The figure is taken out of its base before it is destroyed, so the base does not keep a
        // destroyed figure registered for the next pass.
        if (home.UnsubscribeFigure(figure)) figure.BuySteal();
        engine.Destroy(figure.gameObject());
        // Undoes FillRecord and the completed steal; without it the next case could start with a
        // full player record.
        PlayerRecord().floors.front().slots = {};
        Frame();
    }
}

// The desktop program's player has the keyboard-and-mouse controller: a carry slows it and a
// slap reaches it just as with the touch controller.
class DesktopPlayerCarry : public PlayerCarry {
protected:
    DesktopPlayerCarry() : PlayerCarry(WorldOptions{.desktopControls = true}) {}
};

TEST_F(DesktopPlayerCarry, CarriesAndIsHitLikeATouchPlayer) {
    auto* input = PlayerObject().GetComponent<Vellotrix::Controller::PlayerInputController>();
    // Guards the test itself: if the option did not produce this controller, the checks below
    // would only repeat the touch case.
    ASSERT_NE(dynamic_cast<Vellotrix::Controller::TPSPlayerController*>(input), nullptr);
    StealFromRival();
    EXPECT_TRUE(RecordSaysCarry());
    input->OnHit();
    const auto* scheduler = PlayerObject().GetComponent<Vellotrix::AbilityScheduler>();
    EXPECT_TRUE(scheduler->characterActions().hit);
    // The hit flag and the end of the carry are checked apart: OnHit is expected to set the flag,
    // and the test ends the carry itself.
    Player().StopCarry();
    EXPECT_FALSE(RecordSaysCarry());
}

// The counterpart of walking into the own base: the figure has to stay stolen when the entered
// base is a rival's.
TEST_F(PlayerCarry, EnteringARivalBaseDoesNotEndTheCarry) {
    FigureControl& figure = StealFromRival();
    PlacePlayer(EntryPoint(RivalBase()));
    Frame();
    EXPECT_TRUE(Player().IsCarry());
    EXPECT_EQ(figure.GetFigureState(), FigureState::Stolen);
}

// Changes the skin and carries within one frame, when the old stick and the new skin's stick can
// exist side by side. Hiding and showing must follow the current skin, including one that has no
// stick at all.
TEST_F(PlayerCarry, TheStickHiddenIsTheCurrentSkins) {
    struct Case {
        const char* skin;
        bool hasStick;
    };
    for (const Case c : {Case{"SkinScout", true}, Case{"SkinBare", false}}) {
        SCOPED_TRACE(c.skin);
        engine::GameObject* oldStick = Stick();
        ASSERT_NE(oldStick, nullptr);
        Profile().EquipSkin(Skin(c.skin));
        // All in the frame of the change, while the old stick still waits for its destruction.
        FigureControl& figure = SeatIn(RivalBase(), Entry("moss_mite"));
        // Calls the control directly, past the prompt and the interactor's checks, because going
        // through them would need a frame, and that would finish off the old stick.
        Player().OnCarry(figure);
        EXPECT_EQ(Stick() != nullptr, c.hasStick);
        if (engine::GameObject* stick = Stick()) {
            EXPECT_FALSE(stick->activeSelf());
        }
        Player().StopCarry();
        if (engine::GameObject* stick = Stick()) {
            EXPECT_TRUE(stick->activeSelf());
        }
        // `oldStick` can still be read here because its destruction waits for the frame below; do
        // not use the pointer after that.
        EXPECT_FALSE(oldStick->activeInHierarchy()) << "the old skin's stick never shows again";
        Frame();
        // Puts back a skin with a stick, since the next pass begins by requiring one; after
        // "SkinBare" there would be none.
        Profile().EquipSkin(Skin("SkinRookie"));
        Frame();
    }
}

}  // namespace
}  // namespace Game01::Scripts::Player::Tests
