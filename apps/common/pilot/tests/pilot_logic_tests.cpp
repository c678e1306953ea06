// The scripted player's own arithmetic and choices: the stick value for a camera, the targets a
// scenario may name, which figure it goes for and what autoplay does next.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "apps/common/pilot/pilot_choices.h"
#include "apps/common/pilot/pilot_steering.h"
#include "apps/common/pilot/pilot_target.h"
#include "engine/math/quaternion.h"
#include "game/character/core/walk_easing.h"

namespace apps::pilot {
namespace {

using engine::Vector2;
using engine::Vector3;

// --- steering: the stick must walk the real mover in the wanted direction ---

TEST(PilotSteering, TheStickWalksTheMoverInTheWantedDirectionForAnyCamera) {
    // Yaw and pitch are degrees, handed to Euler as (pitch, yaw, 0). The wanted direction need be
    // neither flat nor of unit length: one row has length 1.41 and another has a height of 5.
    struct Case {
        const char* name;
        float yaw;
        float pitch;
        Vector3 wanted;
    };
    const Case cases[] = {
        {"overview, north", 0.0f, 45.0f, {0, 0, 1}},
        {"overview, east", 0.0f, 45.0f, {1, 0, 0}},
        {"overview, south-west", 0.0f, 45.0f, {-1, 0, -1}},
        {"follow camera turned right", 90.0f, 20.0f, {0, 0, 1}},
        {"follow camera turned back", 180.0f, 30.0f, {1, 0, 0.5f}},
        {"follow camera at an odd yaw", 237.0f, 10.0f, {-0.3f, 0, 0.9f}},
        {"steep camera", 30.0f, 85.0f, {1, 0, -1}},
        {"height of the wanted direction is ignored", 0.0f, 45.0f, {0, 5, 1}},
    };
    for (const Case& c : cases) {
        const engine::Quaternion camera = engine::Quaternion::Euler(c.pitch, c.yaw, 0.0f);
        const Vector3 right = camera * Vector3::Right();
        const Vector3 forward = camera * Vector3::Forward();
        // The forward axis is flattened but not normalized, so StickFor has to cope with a short
        // one: at a pitch of 85 degrees its length is cos 85, about 0.09. Right goes in as it is,
        // because without roll it is already horizontal.
        const Vector2 stick = StickFor(c.wanted, right, {forward.x, 0.0f, forward.z});
        // No strength is passed, so the default must give a full stick whatever the length of the
        // wanted direction.
        EXPECT_NEAR(stick.Magnitude(), 1.0f, 1e-4f) << c.name;
        // What the character's walk makes of that stick under this camera.
        const Vector3 walk = Vellotrix::Components::WalkEasing::DirectionOf(
            Vellotrix::Components::WalkEasing::HeadingOf(stick, camera.EulerAngles().y));
        // The expected heading drops the height before normalizing, so {0, 5, 1} becomes {0, 0,
        // 1}. Normalizing first would leave a z of about 0.2 and the comparison below would fail.
        const Vector3 want = Vector3{c.wanted.x, 0.0f, c.wanted.z}.Normalized();
        EXPECT_NEAR(walk.x, want.x, 1e-3f) << c.name;
        EXPECT_NEAR(walk.z, want.z, 1e-3f) << c.name;
    }
}

TEST(PilotSteering, ZeroWantedAndDegenerateCamerasGiveSafeSticks) {
    // A zero direction cannot be normalized, so the answer must be exactly zero, not NaN. The next
    // line reaches the same case by another way: {0, 3, 0} is nothing once its height is dropped.
    EXPECT_EQ(StickFor({0, 0, 0}, {1, 0, 0}, {0, 0, 1}), Vector2::Zero());
    EXPECT_EQ(StickFor({0, 3, 0}, {1, 0, 0}, {0, 0, 1}), Vector2::Zero());
    // Straight down: no flat forward; the right alone tells the yaw.
    const Vector2 down = StickFor({0, 0, 1}, {1, 0, 0}, {0, 0, 0});
    // A right axis of +x means yaw 0, which puts forward at +z. The wanted +z is therefore the
    // stick pushed fully up, (0, 1).
    EXPECT_NEAR(down.x, 0.0f, 1e-5f);
    EXPECT_NEAR(down.y, 1.0f, 1e-5f);
    // No camera axes at all: world axes.
    const Vector2 none = StickFor({1, 0, 0}, {0, 0, 0}, {0, 0, 0});
    // With world axes +x is the stick's right, so the result is (1, 0).
    EXPECT_NEAR(none.x, 1.0f, 1e-5f);
    EXPECT_NEAR(none.y, 0.0f, 1e-5f);
    // Strength scales the stick and is clamped to 0..1.
    EXPECT_NEAR(StickFor({0, 0, 1}, {1, 0, 0}, {0, 0, 1}, 0.5f).Magnitude(), 0.5f, 1e-5f);
    // A strength of 3 must come out as 1; the line above shows that 0.5 passes through unchanged.
    EXPECT_NEAR(StickFor({0, 0, 1}, {1, 0, 0}, {0, 0, 1}, 3.0f).Magnitude(), 1.0f, 1e-5f);
}

// --- targets ---

TEST(PilotTarget, ReadsEveryTarget) {
    // A slot or base of -1 means the target names none. Targets that take no number must leave
    // both at -1.
    struct Case {
        const char* json;
        TargetKind kind;
        int slot;
        int base;
        const char* described;
    };
    const Case cases[] = {
        {R"({"target": "conveyor"})", TargetKind::Conveyor, -1, -1, "conveyor"},
        {R"({"target": "own_slot", "slot": 3})", TargetKind::OwnSlot, 3, -1, "own_slot 3"},
        {R"({"target": "own_figure", "slot": 9})", TargetKind::OwnFigure, 9, -1, "own_figure 9"},
        {R"({"target": "own_lock"})", TargetKind::OwnLock, -1, -1, "own_lock"},
        {R"({"target": "home"})", TargetKind::Home, -1, -1, "home"},
        {R"({"target": "rival_figure"})", TargetKind::RivalFigure, -1, -1, "rival_figure"},
        {R"({"target": "rival_figure", "base": 4, "slot": 0})", TargetKind::RivalFigure, 0, 4, "rival_figure 4/0"},
        {R"({"target": "point", "point": [1, 0, -2.5]})", TargetKind::Point, -1, -1, "point [1.0,0.0,-2.5]"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a message left by one row cannot show up in the failure
        // text of the next.
        std::string error;
        const auto target = ParseTarget(nlohmann::json::parse(c.json), error);
        // ASSERT rather than EXPECT, because the lines below dereference the target. A failure
        // here ends the test, so later rows do not run.
        ASSERT_TRUE(target.has_value()) << c.json << ": " << error;
        EXPECT_EQ(target->kind, c.kind) << c.json;
        EXPECT_EQ(target->slot, c.slot) << c.json;
        EXPECT_EQ(target->base, c.base) << c.json;
        // The description puts the base before the slot, as in "4/0", and writes point coordinates
        // with one decimal, so 1 reads "1.0".
        EXPECT_EQ(target->Describe(), c.described) << c.json;
    }
}

TEST(PilotTarget, RefusesUnknownTargetsAndMalformedArguments) {
    // The expected text is a fragment of the message, so the wording around it may change without
    // breaking a row.
    struct Case {
        const char* json;
        const char* expected;
    };
    // The range rows sit just outside the limits: slots run from 0 to 9, so 10 and -1 are refused,
    // and bases from 0 to 7, so 8 is. A rival's base without its slot is refused too, although
    // naming neither is valid.
    const Case cases[] = {
        {R"({})", "needs a \"target\""},
        {R"({"target": 3})", "needs a \"target\""},
        {R"({"target": "moon"})", "unknown target \"moon\""},
        {R"({"target": "own_slot"})", "needs a whole number \"slot\""},
        {R"({"target": "own_slot", "slot": 10})", "from 0 to 9"},
        {R"({"target": "own_figure", "slot": -1})", "from 0 to 9"},
        {R"({"target": "own_figure", "slot": 1.5})", "whole number"},
        {R"({"target": "rival_figure", "base": 2})", "both \"base\" and \"slot\""},
        {R"({"target": "rival_figure", "base": 8, "slot": 0})", "from 0 to 7"},
        {R"({"target": "point"})", "[x, y, z]"},
        {R"({"target": "point", "point": [1, 2]})", "[x, y, z]"},
        {R"({"target": "point", "point": [1, "a", 2]})", "[x, y, z]"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseTarget(nlohmann::json::parse(c.json), error).has_value()) << c.json;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.json << ": " << error;
    }
}

// --- choices ---

TEST(PilotChoices, TheBeltPickIsTheDearestAffordableFigureWorthTheWalk) {
    // The player stands at the origin, so the x of a candidate is its walking distance.
    const Vector3 player{0, 0, 0};
    const std::vector<BeltCandidate> belt{
        {500, {10, 0, 0}, 80.0f},   // 0: affordable, far enough from the end
        {900, {20, 0, 0}, 80.0f},   // 1: dearer and affordable
        {5000, {5, 0, 0}, 80.0f},   // 2: too dear
        {900, {6, 0, 0}, 80.0f},    // 3: the same price, nearer
        {1000, {30, 0, 0}, 20.0f},  // 4: affordable but gone before the player gets there
    };
    // With 1000 gold, entry 2 is too dear and entry 4 drops out because the walk of 30 exceeds its
    // 20. Entries 1 and 3 tie at 900, and the walk of 6 beats the walk of 20.
    EXPECT_EQ(ChooseBeltFigure(belt, 1000, player), std::optional<std::size_t>(3));
    // With 600 gold the 500 figure is the one that can be paid for, so it wins although others are
    // nearer.
    EXPECT_EQ(ChooseBeltFigure(belt, 600, player), std::optional<std::size_t>(0));
    EXPECT_EQ(ChooseBeltFigure(belt, 100, player), std::nullopt);
    EXPECT_EQ(ChooseBeltFigure({}, 1000, player), std::nullopt);
}

TEST(PilotChoices, TheRivalPickIsTheNearestFigureOfAnOpenBaseOrTheOneNamed) {
    const std::vector<RivalCandidate> rivals{
        {3, 0, {5, 0, 0}, true},    // nearest, but its base is locked
        {4, 2, {10, 0, 0}, false},
        {1, 5, {10, 0, 0}, false},  // as near: the lower base wins
        {6, 0, {40, 0, 0}, false},
    };
    // Entry 0 is nearest at 5 but locked. Entries 1 and 2 are both 10 away, and base 1 beats base
    // 4 even though it comes later in the list.
    EXPECT_EQ(ChooseRivalFigure(rivals, {0, 0, 0}), std::optional<std::size_t>(2));
    EXPECT_EQ(ChooseRivalFigure(rivals, {40, 0, 1}), std::optional<std::size_t>(3));
    EXPECT_EQ(ChooseRivalFigure(rivals, {0, 0, 0}, 3, 0), std::optional<std::size_t>(0));  // named: taken though locked
    // A named figure that is not in the list gives nothing; there is no falling back to the
    // nearest.
    EXPECT_EQ(ChooseRivalFigure(rivals, {0, 0, 0}, 5, 5), std::nullopt);
    EXPECT_EQ(ChooseRivalFigure({{3, 0, {5, 0, 0}, true}}, {0, 0, 0}), std::nullopt);

    // A figure whose bot stands by is left while another is unguarded, however far; with every
    // one guarded the nearest again.
    const std::vector<RivalCandidate> guardedRivals{
        {1, 0, {5, 0, 0}, false, true},
        {2, 0, {30, 0, 0}, false, false},
        {3, 0, {8, 0, 0}, false, true},
    };
    // The unguarded figure at 30 beats the guarded ones at 5 and 8.
    EXPECT_EQ(ChooseRivalFigure(guardedRivals, {0, 0, 0}), std::optional<std::size_t>(1));
    // From x = 9 the two guarded figures are 4 and 1 away. The result indexes the list passed in,
    // so 1 here means guardedRivals[2].
    EXPECT_EQ(ChooseRivalFigure({guardedRivals[0], guardedRivals[2]}, {9, 0, 0}), std::optional<std::size_t>(1));
}

TEST(PilotChoices, AutoplayPicksTheNextGoalInItsOrder) {
    const OwnSlotView cheap{0, true, 150, 1, 0};
    const OwnSlotView dear{1, true, 900, 4, 0};
    const OwnSlotView rich{2, true, 600, 3, 3 * kCollectAfterSeconds};
    // One unit short of the amount in rich. The pair pins the collecting threshold from both
    // sides: the third-last field times kCollectAfterSeconds is enough, one less is not.
    const OwnSlotView almost{3, true, 600, 3, 3 * kCollectAfterSeconds - 1};
    struct Case {
        const char* name;
        AutoplayView view;
        AutoplayGoal goal;
        int slot;
    };
    AutoplayView base;
    base.hasRoom = true;
    base.gold = 1000;
    // Works on a copy of base, so a change made for one row does not leak into the next. It must
    // be called after base is filled in, since it copies what base holds at that moment.
    const auto with = [&base](auto change) {
        AutoplayView view = base;
        change(view);
        return view;
    };
    // Selling needs a pick dearer than the cheapest seated figure: 500 beats 150, so slot 0 goes,
    // while 100 does not and the plan moves on to collecting. The expected slot is the figure's
    // own number, not its place in the list: rich is second there but answers 2.
    const Case cases[] = {
        {"carrying goes home first", with([](AutoplayView& v) { v.carrying = true; v.beltPick = 500; }), AutoplayGoal::CarryHome, -1},
        {"room and a pick: buy", with([](AutoplayView& v) { v.beltPick = 500; }), AutoplayGoal::Buy, -1},
        {"full with a dearer pick: sell the cheapest",
         with([&](AutoplayView& v) { v.hasRoom = false; v.beltPick = 500; v.slots = {dear, cheap}; }), AutoplayGoal::Sell, 0},
        {"full with no better pick: no sale, collect",
         with([&](AutoplayView& v) { v.hasRoom = false; v.beltPick = 100; v.slots = {cheap, rich}; }), AutoplayGoal::Collect, 2},
        {"money worth a trip", with([&](AutoplayView& v) { v.slots = {almost, rich}; }), AutoplayGoal::Collect, 2},
        {"not yet worth a trip: lock", with([&](AutoplayView& v) { v.slots = {almost}; }), AutoplayGoal::Lock, -1},
        {"locked, room and a rival: steal",
         with([](AutoplayView& v) { v.ownLocked = true; v.rivalAvailable = true; }), AutoplayGoal::Steal, -1},
        {"locked and full: wait",
         with([](AutoplayView& v) { v.ownLocked = true; v.rivalAvailable = true; v.hasRoom = false; }), AutoplayGoal::Idle, -1},
        {"locked, nobody to rob: wait", with([](AutoplayView& v) { v.ownLocked = true; }), AutoplayGoal::Idle, -1},
    };
    for (const Case& c : cases) {
        const AutoplayChoice choice = ChooseAutoplay(c.view);
        EXPECT_EQ(choice.goal, c.goal) << c.name;
        // Goals that concern no particular slot must report -1.
        EXPECT_EQ(choice.slot, c.slot) << c.name;
    }
}

}  // namespace
}  // namespace apps::pilot
