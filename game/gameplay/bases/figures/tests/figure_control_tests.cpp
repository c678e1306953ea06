// The figure object: its states and what each switches, its tag, the belt ride and its end, the
// walk home and the seating, the record moves of a purchase and a buy-steal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/world_text.h"
#include "engine/testing/case_printer.h"
#include "game/gameplay/bases/base/warehouse_slot.h"
#include "game/gameplay/bases/figures/figure_interactor.h"
#include "game/gameplay/bases/figures/figure_template.h"
#include "game/gameplay/bases/figures/tests/figures_world.h"

namespace Game01::Scripts::Figure::Tests {
namespace {

using ::engine::testing::PrintTo;
using engine::Vector3;

// The belt runs 20 m along x at a constant z of -10. At the 3.5 m/s noted for the rides below, a
// figure needs about 5.7 s from end to end, so a test that runs 8 s outlasts the whole ride.
constexpr Vector3 kBeltStart{-10.0f, 0.0f, -10.0f};
constexpr Vector3 kBeltEnd{10.0f, 0.0f, -10.0f};

class FigureTest : public FiguresWorld {
protected:
    FigureControl& OnBelt(std::string_view name = "pebble_pup") { return SpawnOnBelt(Entry(name), kBeltStart, kBeltEnd); }
    // A handle turns false once its figure is destroyed, whereas a plain reference would dangle.
    // Tests in which a figure may be freed take a handle first and ask it before touching the
    // figure.
    bool Alive(const engine::Handle<FigureControl>& figure) const { return static_cast<bool>(figure); }
};

// ---------------------------------------------------------------- states

struct StateCase {
    // One row per state, giving what must be on after the figure enters it. The name also becomes
    // the suffix of the generated test's name.
    const char* name;
    FigureState state;
    bool modelShown;
    bool agentOn;
    bool interactable;
};

class FigureStates : public FigureTest, public ::testing::WithParamInterface<StateCase> {};

// The figure comes fresh from the belt, so the Conveyor row sets the state it is already in and
// must still find the switches right.
TEST_P(FigureStates, SwitchModelWalkerAndInteractorOnEntry) {
    const StateCase& tested = GetParam();
    FigureControl& figure = OnBelt();
    figure.SetState(tested.state);
    EXPECT_EQ(figure.GetFigureState(), tested.state);
    EXPECT_EQ(figure.modelShown(), tested.modelShown);
    // Only Move turns the agent on. In the other states the figure is carried by the belt, seated
    // or hidden, and a running agent would compete for its position.
    EXPECT_EQ(figure.agent()->enabled(), tested.agentOn);
    EXPECT_EQ(figure.interactor()->enabled(), tested.interactable);
    // The interactor and its collider must switch together, and both follow the same column of the
    // table.
    EXPECT_EQ(figure.interactorCollider()->enabled(), tested.interactable);
    // Back from Stolen everything returns.
    figure.SetState(FigureState::InWarehouse);
    // This matters most for the Stolen row, where the model and the interactor were both off. For
    // the other rows it checks that entering InWarehouse leaves them on.
    EXPECT_TRUE(figure.modelShown());
    EXPECT_TRUE(figure.interactor()->enabled());
}

INSTANTIATE_TEST_SUITE_P(Table, FigureStates,
                         ::testing::Values(StateCase{"Conveyor", FigureState::Conveyor, true, false, true},
                                           StateCase{"Move", FigureState::Move, true, true, true},
                                           StateCase{"InWarehouse", FigureState::InWarehouse, true, false, true},
                                           StateCase{"Stolen", FigureState::Stolen, false, false, false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(FigureTest, StateNamesAreTheFourValues) {
    EXPECT_EQ(FigureStateName(FigureState::Conveyor), "Conveyor");
    EXPECT_EQ(FigureStateName(FigureState::Move), "Move");
    EXPECT_EQ(FigureStateName(FigureState::InWarehouse), "InWarehouse");
    EXPECT_EQ(FigureStateName(FigureState::Stolen), "Stolen");
    // Nine lies outside the enumerators, so this pins the fallback text for a value that matches
    // no state.
    EXPECT_EQ(FigureStateName(static_cast<FigureState>(9)), "Unknown");
    // Pins the number behind the last state. Inserting an enumerator ahead of Stolen would shift
    // it and fail here.
    EXPECT_EQ(static_cast<int>(FigureState::Stolen), 3);
}

// ---------------------------------------------------------------- the tag and the body

struct TagCase {
    // The entry is used three times: to look up the catalogue, as the text expected on the name
    // line, and as the suffix of the test name.
    const char* entry;
    const char* rarity;
    const char* income;
    const char* price;
};
// GoogleTest finds this overload by argument-dependent lookup, which is why it sits in the same
// namespace as TagCase. Cases are then listed by their entry.
void PrintTo(const TagCase& c, std::ostream* out) { *out << '"' << c.entry << '"'; }

class FigureTags : public FigureTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(FigureTags, ShowNameRarityIncomeAndPriceInTheRarityColour) {
    const TagCase& tested = GetParam();
    const FigureRef entry = Entry(tested.entry);
    FigureControl& figure = OnBelt(tested.entry);
    // The name line shows the catalogue key unchanged, underscore included.
    EXPECT_EQ(figure.nameTxt()->text(), tested.entry);
    EXPECT_EQ(figure.rarityTxt()->text(), tested.rarity);
    EXPECT_EQ(figure.incomeTxt()->text(), tested.income);
    // Income and price are shortened for display. The puddle_toad costs 1001, as the purchase
    // tests show, yet its tag reads $1K, so the text must not be read back as the exact price.
    EXPECT_EQ(figure.priceTxt()->text(), tested.price);
    // The expected colour is looked up in the figure's own table, so recolouring a rarity there
    // does not break the test. Only the mapping from rarity to colour is checked.
    const engine::Color rarityColor = ColorOfRarity(figure.colorRarity, entry->rarity);
    EXPECT_EQ(figure.rarityTxt()->color(), rarityColor);
    // No model template of that name exists: the procedural body wears the rarity's colour.
    ASSERT_NE(figure.renderer(), nullptr);
    EXPECT_EQ(figure.renderer()->color(), rarityColor);
    EXPECT_EQ(figure.GetData(), entry);
}

INSTANTIATE_TEST_SUITE_P(Table, FigureTags,
                         ::testing::Values(TagCase{"pebble_pup", "Common", "$5/s", "$100"},
                                           TagCase{"puddle_toad", "Rare", "$40/s", "$1K"},
                                           TagCase{"button_bat", "Epic", "$1.5K/s", "$3K"},
                                           TagCase{"ember_eel", "Mythic", "$9K/s", "$2.3M"},
                                           TagCase{"star_snorf", "SnorfletGod", "$40K/s", "$9M"}),
                         [](const auto& tested) { return std::string(tested.param.entry); });

// A null entry is accepted: the data stays null, the placeholder texts "Name" and "Price" remain,
// and the body is neither replaced nor tinted.
TEST_F(FigureTest, SetupWithoutAnEntryKeepsTheTemplatesTextsAndModel) {
    engine::GameObject* object = engine.Instantiate(kFigureTemplateName);
    auto& figure = *object->GetComponent<FigureControl>();
    // Taken before the setup call so that the later comparison proves it is still the same
    // renderer, not a new one that looks alike.
    engine::MeshRenderer* body = figure.renderer();
    figure.SetupData(nullptr);
    EXPECT_EQ(figure.GetData(), nullptr);
    EXPECT_EQ(figure.nameTxt()->text(), "Name");
    EXPECT_EQ(figure.priceTxt()->text(), "Price");
    EXPECT_EQ(figure.renderer(), body);
    EXPECT_EQ(body->color(), engine::Color::White());
}

TEST_F(FigureTest, TheTagRisesByTheEntrysHeightAndAModelTemplateReplacesTheBody) {
    // The entry is copied before it is changed, so the new height and model do not reach the
    // catalogue's own pebble_pup.
    auto tall = std::make_shared<Scriptable::FigureSO>(*Entry("pebble_pup"));
    tall->heightTag = 50.0f;
    tall->model = "crate_model";
    // The template has to be registered before the figure is spawned, because setup looks the
    // model up by name. When no template has that name, the procedural body stays, as the tag
    // cases above rely on.
    engine.RegisterTemplate("crate_model", [](engine::GameObject& root) {
        root.AddComponent<engine::MeshRenderer>(engine::MeshShape::Box, engine::Color::Green());
    });
    FigureControl& figure = SpawnOnBelt(tall, kBeltStart, kBeltEnd);
    // The entry's height is an offset in tag units on top of the default height, so 50 adds 50
    // times kTagUnitMetres rather than 50 metres.
    EXPECT_FLOAT_EQ(figure.tag()->transform().localPosition().y,
                    FigureControl::kDefaultTagHeight + 50.0f * FigureControl::kTagUnitMetres);
    EXPECT_EQ(figure.renderer()->color(), engine::Color::Green());
    Frame();  // the replaced body is freed at the end of the frame
    // Exactly one child means the new model took the old body's place instead of being added
    // beside it.
    EXPECT_EQ(figure.modelParent()->transform().childCount(), 1u);
}

// The tag faces the way the main camera looks, as a pure yaw, in every frame: when the camera
// turns, when the figure turns under its tag, and when another camera becomes the main one.
TEST_F(FigureTest, TheTagTakesTheMainCamerasYawWhicheverTurnsOrBecomesMain) {
    FigureControl& figure = OnBelt();
    figure.SetState(FigureState::InWarehouse);  // it stays where it is
    Frame();  // no camera yet: the tag keeps its pose
    // With no camera to face, the tag has no turn of its own, so its world rotation equals the
    // figure's.
    EXPECT_EQ(figure.tag()->transform().rotation(), figure.transform().rotation());

    engine::GameObject& eye = engine.CreateGameObject("Eye");
    eye.SetTag(engine::kMainCameraTag);
    auto& main = eye.AddComponent<engine::Camera>();
    engine::GameObject& other = engine.CreateGameObject("Other");
    other.AddComponent<engine::Camera>();
    // This camera is enabled but carries no tag. Its yaw of -60 differs from the tagged camera's,
    // so following the wrong one shows up at once.
    other.transform().SetRotation(engine::Quaternion::Euler(0.0f, -60.0f, 0.0f));
    // A step makes one change, lets one frame pass and names the camera the tag must then follow.
    struct Step {
        const char* what;
        std::function<void()> change;
        const engine::GameObject* camera;
    };
    // The steps build on each other: each starts from the pose the previous one left. The first
    // gives the camera a pitch of 25 and a yaw of 40, and only the yaw of 40 may reach the tag.
    const Step steps[] = {
        {"a tagged camera", [&] { eye.transform().SetRotation(engine::Quaternion::Euler(25.0f, 40.0f, 0.0f)); }, &eye},
        {"the camera turning", [&] { eye.transform().Rotate({0.0f, 70.0f, 0.0f}); }, &eye},
        {"the figure turning under its tag", [&] { figure.transform().Rotate({0.0f, 30.0f, 0.0f}); }, &eye},
        {"nothing moving", [] {}, &eye},
        {"the tagged camera switched off", [&] { main.SetEnabled(false); }, &other},
        {"and on again", [&] { main.SetEnabled(true); }, &eye},
    };
    for (const Step& step : steps) {
        step.change();
        Frame();
        // The yaw is read from the camera after the change and the frame, so the expectation
        // follows whatever the accumulated turns add up to.
        const float yaw = step.camera->transform().eulerAngles().y;
        const engine::Quaternion facing = engine::Quaternion::Euler(0.0f, yaw, 0.0f);
        // An angle leaves room for rounding. A tag that also took over the 25 degree pitch, or
        // that turned along with the figure, would miss the limit by far.
        EXPECT_LT(engine::Quaternion::Angle(figure.tag()->transform().rotation(), facing), 0.01f) << step.what;
    }
}

TEST_F(FigureTest, TheTopRaritysLineShimmersUpInTwoSecondsAndBackInTwo) {
    FigureControl& god = OnBelt("star_snorf");
    FigureControl& common = OnBelt("pebble_pup");
    god.SetState(FigureState::InWarehouse);  // both stay where they are
    common.SetState(FigureState::InWarehouse);
    // Repeats the expected back-and-forth: the remainder of t by 2 is used as it is up to 1 and
    // mirrored above it. So 0.5 gives 0.5, 1.5 gives 0.5 again, and 2 starts over at 0.
    const auto pingPong = [](float t) {
        const float cycle = std::fmod(t, 2.0f);
        return cycle <= 1.0f ? cycle : 2.0f - cycle;
    };
    float lowest = 1.0f;
    float highest = 0.0f;
    // Two hundred frames over the four seconds named below are 0.02 s each. At two seconds per
    // sweep the point moves 0.01 per frame, so the samples come within the 0.02 allowed at either
    // end.
    for (int frame = 0; frame < 200; ++frame) {
        Frame();
        // The time is read after the frame has run, because the shimmer uses that frame's time.
        // Reading it earlier would expect the colour of the frame before.
        const float point = pingPong(engine.time().time() * FigureControl::kGodShimmerRate);
        lowest = std::min(lowest, point);
        highest = std::max(highest, point);
        // The colours must match exactly, so the test feeds the gradient the same kind of value
        // the figure does. The assertion stops at the first wrong frame instead of reporting up to
        // 200 of them.
        ASSERT_EQ(god.rarityTxt()->color(), god.godColor.Evaluate(point)) << "frame " << frame;
    }
    // Four seconds run through the whole gradient; other rarities keep their colour.
    EXPECT_LT(lowest, 0.02f);
    EXPECT_GT(highest, 0.98f);
    // The second figure lived through the same frames, so a shimmer applied without regard to
    // rarity would show here.
    EXPECT_EQ(common.rarityTxt()->color(), ColorOfRarity(common.colorRarity, FigureRarity::Common));
}

// ---------------------------------------------------------------- the belt

struct RideCase {
    const char* name;
    float startBeforeGate;  // metres before the end gate along the belt
    double frameSeconds;
    int frames;             // frames after which the figure must be gone
};

class BeltRides : public FigureTest, public ::testing::WithParamInterface<RideCase> {};

TEST_P(BeltRides, EndAtTheEndGateEvenWhenOneStepCarriesThemPastIt) {
    const RideCase& tested = GetParam();
    // The start lies back from the gate along x only. A distance of 7 m starts the figure at x =
    // 3.
    const Vector3 start = kBeltEnd - Vector3{tested.startBeforeGate, 0.0f, 0.0f};
    FigureControl& figure = SpawnOnBelt(Entry("pebble_pup"), start, kBeltEnd);
    // The handle must exist before the first frame, since that frame may already destroy the
    // figure and leave the reference dangling.
    const engine::Handle<FigureControl> handle = engine::MakeHandle(figure);
    // Runs one frame fewer than the case allows and demands that the figure survives them;
    // one-frame cases skip the loop. For LongBelt, 19 frames of 0.35 m cover 6.65 m, so a figure
    // 0.35 m short of the gate must still be there. The twentieth frame brings it to the gate.
    for (int i = 0; i < tested.frames - 1; ++i) {
        Frame(tested.frameSeconds);
        ASSERT_TRUE(Alive(handle)) << "frame " << i;
        // Riding straight along the belt at the walker's speed.
        EXPECT_NEAR(handle->transform().position().z, kBeltEnd.z, 1e-4f);
    }
    Frame(tested.frameSeconds);
    EXPECT_FALSE(Alive(handle));
}

// Speed 3.5 m/s. "Sphere": 0.35 m in one 0.1 s frame lands 0.05 from the gate. "Overshoot": a
// 1/3 s frame moves 1.17 m from 0.5 m before the gate, landing 0.67 m past it, outside the sphere.
INSTANTIATE_TEST_SUITE_P(Table, BeltRides,
                         ::testing::Values(RideCase{"Sphere", 0.40f, 0.1, 1}, RideCase{"Overshoot", 0.5f, 1.0 / 3.0, 1},
                                           RideCase{"LongBelt", 7.0f, 0.1, 20}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(FigureTest, ABoughtFigureLeavesTheBeltAndOnlyBeltFiguresRide) {
    // The purchase is made straight on the figure, without the interactor, so neither gold nor
    // prompts play a part.
    FigureControl& bought = OnBelt();
    ASSERT_TRUE(bought.TransferToRecord(PlayerRecord(), Control().IndexBasePlayer()));
    const engine::Handle<FigureControl> boughtHandle = engine::MakeHandle(bought);
    FigureControl& parked = OnBelt("moss_mite");
    parked.SetState(FigureState::InWarehouse);
    const Vector3 parkedAt = parked.transform().position();
    Run(8.0);  // the belt would have carried both past the end gate
    // Checked before the reference is used again, because a figure still riding would have been
    // destroyed by now.
    ASSERT_TRUE(Alive(boughtHandle));
    // Whether the figure is still walking or already seated after 8 s is left open. Only the belt
    // state is ruled out.
    EXPECT_NE(bought.GetFigureState(), FigureState::Conveyor);
    // Compared without tolerance: a figure in InWarehouse must not be moved by the belt at all.
    EXPECT_EQ(parked.transform().position(), parkedAt);
}

// ---------------------------------------------------------------- walking home

TEST_F(FigureTest, ABoughtFigureWalksHomeAndSitsInTheDisplaySlotOfItsRecordSlot) {
    PlayerRecord().AddItem(Entry("moss_mite"));  // record slot 0 is taken
    FigureControl& figure = OnBelt();
    ASSERT_TRUE(figure.TransferToRecord(PlayerRecord(), Control().IndexBasePlayer()));
    // The purchase takes the first free record slot, which is 1 because slot 0 is occupied.
    EXPECT_EQ(figure.IndexInventory(), 1);
    EXPECT_EQ(figure.GetFigureState(), FigureState::Move);
    EXPECT_EQ(figure.GetWarehouseControl(), &PlayerBase());
    // The walk's target is the base's collect point, give or take a metre. It is set at the
    // purchase, before any frame runs.
    EXPECT_LT(Vector3::Distance(figure.collectPos(), PlayerBase().CollectPos()), 1.0f);

    Run(15.0);
    EXPECT_EQ(figure.GetFigureState(), FigureState::InWarehouse);
    Warehouse::WarehouseSlot* slot = PlayerBase().GetSlot(1);
    // The display slot is chosen by the record index, not by which display is empty. Slot 0's
    // display is still free here, and the figure must pass it by.
    EXPECT_EQ(slot->FigureControl(), &figure);
    EXPECT_TRUE(figure.HasOnSell());
    // Seating hangs the figure under the slot's show position, so its place follows the slot from
    // then on.
    EXPECT_EQ(figure.transform().parent(), &slot->parts().showPos->transform());
    // The moss_mite was added to the record alone and never spawned as a figure, so its display
    // stays empty even though the record slot is taken.
    EXPECT_EQ(PlayerBase().GetSlot(0)->FigureControl(), nullptr);
}

// Both figures share one entry, so matching seats by entry or by order of arrival could swap them.
// Only the record index taken at purchase tells them apart.
TEST_F(FigureTest, TwoCopiesArrivingInTheOppositeOrderEachSitInTheirOwnSlot) {
    const FigureRef entry = Entry("pebble_pup");
    // The first bought starts far away, the second close to home.
    FigureControl& first = WalkingTo(PlayerBase(), entry, {20.0f, 0.0f, -20.0f});
    // Bought second, so it holds record slot 1, yet it starts only 6 m from the base's origin and
    // arrives first.
    FigureControl& second = WalkingTo(PlayerBase(), entry, kPlayerBaseOrigin + Vector3{0.0f, 0.0f, -6.0f});
    // Three seconds at 3.5 m/s are at most 10.5 m: enough for the near figure, too little for the
    // far one.
    Run(3.0);
    EXPECT_EQ(second.GetFigureState(), FigureState::InWarehouse);
    EXPECT_EQ(first.GetFigureState(), FigureState::Move);
    Run(20.0);
    EXPECT_EQ(PlayerBase().GetSlot(0)->FigureControl(), &first);
    EXPECT_EQ(PlayerBase().GetSlot(1)->FigureControl(), &second);
}

TEST_F(FigureTest, AFigureSentToNoBaseWarnsAndStandsStill) {
    FigureControl& figure = OnBelt();
    // A real base is set first, so the null found afterwards proves that the failed lookup cleared
    // the owner, rather than that it was never set.
    figure.SetWarehouseControl(&RivalBase());
    figure.MoveToWarehouse(42);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Warehouse with id 42 not found!"));
    EXPECT_EQ(figure.GetWarehouseControl(), nullptr);
    // The state still changes to Move although there is nowhere to go, so code that sees Move must
    // not assume the figure has a base.
    EXPECT_EQ(figure.GetFigureState(), FigureState::Move);
    const Vector3 at = figure.transform().position();
    Run(2.0);
    EXPECT_EQ(figure.GetFigureState(), FigureState::Move);
    // Walking for these two seconds would cover about 7 m, so 5 cm separates standing from walking
    // clearly.
    EXPECT_LT(Vector3::Distance(figure.transform().position(), at), 0.05f);
}

// ---------------------------------------------------------------- record moves

TEST_F(FigureTest, BuyStealEmptiesTheOldOwnersSlotAndKeepsTheOwnerUntilTheWalkChangesIt) {
    FigureControl& figure = WalkingTo(PlayerBase(), Entry("puddle_toad"), {0.0f, 0.0f, 0.0f});
    ASSERT_EQ(figure.IndexInventory(), 0);
    figure.BuySteal();
    // The old owner's record slot is emptied and the figure's index becomes -1, meaning it is in
    // no record. The base pointer and the Move state are left alone, so between this call and a
    // new transfer the owner shown is out of date.
    EXPECT_EQ(PlayerRecord().ItemAt(0, 0), nullptr);
    EXPECT_EQ(figure.IndexInventory(), -1);
    EXPECT_EQ(figure.GetWarehouseControl(), &PlayerBase());
    EXPECT_EQ(figure.GetFigureState(), FigureState::Move);
}

struct TransferCase {
    const char* name;
    bool buyerIsPlayer;
};

class FullTransfers : public FigureTest, public ::testing::WithParamInterface<TransferCase> {};

// A bot's purchase or the player's buy-steal into a full record: nothing moves, the figure stays
// in its seller's record and walks on to the seller.
TEST_P(FullTransfers, NeverLeaveAFigureInNoRecord) {
    // The two cases swap the roles of the bases, so the same rules are checked in both directions.
    Warehouse::WarehouseControl& buyer = GetParam().buyerIsPlayer ? PlayerBase() : RivalBase();
    Warehouse::WarehouseControl& seller = GetParam().buyerIsPlayer ? RivalBase() : PlayerBase();
    FigureControl& figure = WalkingTo(seller, Entry("puddle_toad"), {0.0f, 0.0f, -5.0f});
    // Ten taken slots make a full record. The figure being sold sits in the seller's record and is
    // not among them.
    FillRecord(buyer.BaseData(), Entry("pebble_pup"), 10);

    EXPECT_FALSE(figure.TransferToRecord(buyer.BaseData(), buyer.IDwarehouse()));
    // A refused transfer must be refused before the seller's slot is cleared. Otherwise the figure
    // would end up in neither record.
    EXPECT_EQ(seller.BaseData().ItemAt(0, figure.IndexInventory()), Entry("puddle_toad"));
    EXPECT_EQ(figure.IndexInventory(), 0);
    EXPECT_EQ(figure.GetWarehouseControl(), &seller);
    EXPECT_EQ(figure.GetFigureState(), FigureState::Move);

    // With a slot free the same transfer goes through: one record holds it, the other lets go.
    buyer.BaseData().RemoveItemAt(0, 3);
    EXPECT_TRUE(figure.TransferToRecord(buyer.BaseData(), buyer.IDwarehouse()));
    EXPECT_EQ(figure.IndexInventory(), 3);
    EXPECT_EQ(buyer.BaseData().ItemAt(0, 3), Entry("puddle_toad"));
    // The figure's index already points into the buyer's record, so the seller's slot is checked
    // by its old number, 0.
    EXPECT_EQ(seller.BaseData().ItemAt(0, 0), nullptr);
    EXPECT_EQ(figure.GetWarehouseControl(), &buyer);
}

INSTANTIATE_TEST_SUITE_P(Buyers, FullTransfers,
                         ::testing::Values(TransferCase{"PlayerBuySteal", true}, TransferCase{"BotPurchase", false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(FigureTest, AFigureWithoutAnEntryCannotBeBought) {
    // Instantiated straight from the template and never given data, so the figure's entry is null.
    engine::GameObject* object = engine.Instantiate(kFigureTemplateName);
    auto& figure = *object->GetComponent<FigureControl>();
    EXPECT_FALSE(figure.TransferToRecord(PlayerRecord(), Control().IndexBasePlayer()));
    // The refusal comes before anything is written, so no empty purchase occupies a slot.
    EXPECT_EQ(PlayerRecord().ItemAt(0, 0), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "without a catalogue entry"));
}

TEST_F(FigureTest, AStealHidesTheFigureInItsSlotAndEndsBackThereOrInTheThiefsBase) {
    FigureControl& figure = SeatIn(RivalBase(), Entry("button_bat"));
    figure.Stolen();
    EXPECT_EQ(figure.GetFigureState(), FigureState::Stolen);
    // The slot keeps a stolen mark while the figure is hidden, so it counts as belonging to a
    // theft in progress rather than as free.
    EXPECT_TRUE(RivalBase().GetSlot(0)->IsStolen());
    figure.CancelStolen();
    EXPECT_EQ(figure.GetFigureState(), FigureState::InWarehouse);
    EXPECT_EQ(figure.GetWarehouseControl(), &RivalBase());
    EXPECT_TRUE(figure.modelShown());

    // The second steal starts from the cancelled one, which also shows that a cancel leaves the
    // figure fit to be stolen again.
    figure.Stolen();
    figure.SucceedStolen(PlayerBase());
    // No frame runs in between: a successful steal puts the figure straight into InWarehouse at
    // the thief's base, without a walk.
    EXPECT_EQ(figure.GetFigureState(), FigureState::InWarehouse);
    EXPECT_EQ(figure.GetWarehouseControl(), &PlayerBase());
}

}  // namespace
}  // namespace Game01::Scripts::Figure::Tests
