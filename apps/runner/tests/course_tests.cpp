// The Course scene played through the headless runner with timed input messages: a catch, a
// shimmy to the ledge's end and a climb onto it; both corners; hops up, sideways and down; a jump
// back off a wall onto the bar behind; a walk off an edge into a hang; a jump at a wall too high
// that falls back. Each is read on the timeline and by where the player ends up.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "apps/common/course_scene.h"
#include "apps/runner/tests/course_run.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/animation/animator.h"
#include "game/character/core/ability_scheduler.h"
#include "game/character/traversal/climb_ability.h"
#include "game/character/traversal/climb_ik.h"
#include "game/character/traversal/drop_to_climb.h"

namespace apps {
namespace {

struct CourseRun {
    std::vector<nlohmann::json> climbLines;
    engine::Vector3 last{};
    engine::Vector3 lastForward{};
    float highest = 0.0f;
    // The player walked off an edge into a hang at some frame.
    bool droppedToClimb = false;
    bool ok = false;
    std::string error;
};

CourseRun RunCourse(const char* scenario, double seconds) {
    CourseRun run;
    const testing::CourseTimeline timeline = testing::RunCourseScenario(scenario, seconds, [&run](engine::Engine& engine) {
        if (const engine::GameObject* player = engine.FindWithTag("Player")) {
            run.last = player->transform().position();
            run.lastForward = player->transform().forward();
            run.highest = std::max(run.highest, run.last.y);
            const auto* scheduler = player->GetComponent<Vellotrix::AbilityScheduler>();
            const auto* drop = player->GetComponent<Vellotrix::Abilities::DropToClimb>();
            if (scheduler != nullptr && drop != nullptr && scheduler->CurrentAbility() == drop) run.droppedToClimb = true;
        }
        return true;
    });
    run.ok = timeline.ok;
    run.error = timeline.error;
    for (const nlohmann::json& entry : timeline.lines)
        if (entry["kind"] == "climb") run.climbLines.push_back(entry);
    return run;
}

TEST(CourseRuns, TheLongLedgeIsCaughtShimmiedToItsEndAndClimbed) {
    const CourseRun run = RunCourse("course_long_ledge.json", 16.0);
    ASSERT_TRUE(run.ok) << run.error;
    std::vector<std::string> events;
    for (const auto& line : run.climbLines) {
        events.push_back(line["event"]);
        EXPECT_EQ(line["ledge"], "Long Ledge");
    }
    ASSERT_EQ(events, (std::vector<std::string>{"catch", "corner_out", "climb_up", "climbed"}));
    // Caught near the left of the ledge, climbed up at its right end after the shimmy: the stick
    // still held there takes the character round the corner onto the end face first.
    const float caughtX = run.climbLines[0]["position"][0];
    const float climbX = run.climbLines[2]["position"][0];
    EXPECT_LT(caughtX, 7.0f);
    EXPECT_NEAR(climbX, CourseStations::kLongLedgeRight, 0.5f);
    const double climbTime = run.climbLines[2]["time"];
    EXPECT_GT(climbTime, 12.9) << "the climb waits for the stick to be let go";
    // Standing on top, past the edge.
    EXPECT_NEAR(run.last.y, CourseStations::kLedgeHeight, 0.05f);
    EXPECT_GT(run.last.z, CourseStations::kFaceZ + 0.3f);
    EXPECT_LT(run.last.x, CourseStations::kLongLedgeRight);
    EXPECT_GT(run.last.x, CourseStations::kLongLedgeRight - 1.5f);
}

std::vector<std::string> Moves(const CourseRun& run) {
    std::vector<std::string> moves;
    for (const auto& line : run.climbLines) moves.push_back(line["event"].get<std::string>() + " " + line["ledge"].get<std::string>());
    return moves;
}

engine::Vector3 At(const nlohmann::json& line) {
    return {line["position"][0].get<float>(), line["position"][1].get<float>(), line["position"][2].get<float>()};
}

TEST(CourseRuns, HoldingTheStickRoundsTheOuterAndTheInnerCorner) {
    {
        SCOPED_TRACE("outer corner");
        const CourseRun run = RunCourse("course_outer_corner.json", 10.0);
        ASSERT_TRUE(run.ok) << run.error;
        ASSERT_EQ(Moves(run), (std::vector<std::string>{"catch Outer Corner", "corner_out Outer Corner",
                                                        "climb_up Outer Corner", "climbed Outer Corner"}));
        // The turn starts at the block's right end (x = -4.5) and hangs from its end face.
        EXPECT_NEAR(At(run.climbLines[1]).x, -4.5f, 0.35f);
        const engine::Vector3 onEndFace = At(run.climbLines[2]);
        EXPECT_NEAR(onEndFace.x, -4.5f + 0.35f, 0.05f);
        EXPECT_GT(onEndFace.z, CourseStations::kFaceZ);
        EXPECT_NEAR(run.last.y, CourseStations::kLedgeHeight, 0.05f);
        EXPECT_LT(run.last.x, -4.5f);
    }
    {
        SCOPED_TRACE("inner corner");
        const CourseRun run = RunCourse("course_inner_corner.json", 11.0);
        ASSERT_TRUE(run.ok) << run.error;
        ASSERT_EQ(Moves(run), (std::vector<std::string>{"catch Inner Corner A", "corner_in Inner Corner A",
                                                        "climb_up Inner Corner B", "climbed Inner Corner B"}));
        // Onto the face of the block across the way (x = -16), clear of the wall left behind.
        const engine::Vector3 onB = At(run.climbLines[2]);
        EXPECT_NEAR(onB.x, -16.0f + 0.35f, 0.05f);
        EXPECT_LT(onB.z, CourseStations::kFaceZ - 0.3f);
        EXPECT_NEAR(run.last.y, CourseStations::kLedgeHeight, 0.05f);
        EXPECT_LT(run.last.x, -16.0f);
    }
}

TEST(CourseRuns, AHopUpADropOntoTheLedgeBelowAndALetGo) {
    const CourseRun run = RunCourse("course_hop_and_drop.json", 16.0);
    ASSERT_TRUE(run.ok) << run.error;
    ASSERT_EQ(Moves(run), (std::vector<std::string>{"catch Drop Wall", "hop Drop Wall", "drop_hop Drop Wall",
                                                    "let_go Drop Wall"}));
    const float hangOnWall = CourseStations::kDropWallTop - 1.9f;
    const float hangOnBar = CourseStations::kDropBarTop - 1.9f;
    EXPECT_NEAR(At(run.climbLines[1]).y, hangOnWall, 0.05f) << "the hop starts from the wall";
    EXPECT_NEAR(At(run.climbLines[2]).y, hangOnBar, 0.05f) << "the drop starts from the bar";
    EXPECT_NEAR(At(run.climbLines[3]).y, hangOnWall, 0.05f) << "and lands on the wall again";
    EXPECT_NEAR(run.last.y, 0.0f, 0.05f) << "let go to the ground";
    EXPECT_NEAR(run.last.x, CourseStations::kDropX, 1.5f);
}

TEST(CourseRuns, AHopSidewaysCrossesTheGapOntoTheNextLedge) {
    const CourseRun run = RunCourse("course_side_hop.json", 12.0);
    ASSERT_TRUE(run.ok) << run.error;
    ASSERT_EQ(Moves(run), (std::vector<std::string>{"catch Hop Ledge Left", "hop Hop Ledge Left"}));
    const float hang = CourseStations::kLedgeHeight - 1.9f;
    EXPECT_LT(At(run.climbLines[1]).x, CourseStations::kHopLeftTo) << "the hop starts on the left wall";
    // Across the gap, hanging from the right wall's face at its hang height, still facing it.
    EXPECT_GT(run.last.x, CourseStations::kHopRightFrom + 0.3f);
    EXPECT_LT(run.last.x, CourseStations::kHopRightTo);
    EXPECT_NEAR(run.last.y, hang, 0.05f);
    EXPECT_NEAR(run.last.z, CourseStations::kFaceZ - 0.35f, 0.05f);
    EXPECT_GT(run.lastForward.z, 0.9f);
}

TEST(CourseRuns, PullingBackAndJumpingLeapsOntoTheBarBehind) {
    const CourseRun run = RunCourse("course_jump_back.json", 14.0);
    ASSERT_TRUE(run.ok) << run.error;
    ASSERT_EQ(Moves(run), (std::vector<std::string>{"catch Jump Wall", "jump_back Jump Wall"}));
    EXPECT_NEAR(At(run.climbLines[1]).z, CourseStations::kFaceZ - 0.35f, 0.05f) << "leaves from the wall";
    // Hanging from the bar behind at its hang height, turned round to face it.
    EXPECT_NEAR(run.last.y, CourseStations::kLedgeHeight - 1.9f, 0.05f);
    EXPECT_NEAR(run.last.z, CourseStations::kBackBarFaceZ + 0.35f, 0.1f);
    EXPECT_NEAR(run.last.x, CourseStations::kJumpBackX, 2.7f) << "on the bar";
    EXPECT_LT(run.lastForward.z, -0.9f);
}

TEST(CourseRuns, WalkingOffTheEdgeWithWalkHeldEndsInAHangOnIt) {
    const CourseRun run = RunCourse("course_walk_off_edge.json", 8.0);
    ASSERT_TRUE(run.ok) << run.error;
    ASSERT_EQ(Moves(run), (std::vector<std::string>{"catch Straight Ledge", "climb_up Straight Ledge",
                                                    "climbed Straight Ledge", "catch Straight Ledge"}));
    EXPECT_TRUE(run.droppedToClimb) << "stepped down by the drop, not fallen";
    const double standing = run.climbLines[2]["time"];
    const double hanging = run.climbLines[3]["time"];
    EXPECT_GT(hanging, standing + 1.5);
    EXPECT_NEAR(At(run.climbLines[3]).z, CourseStations::kFaceZ - 0.35f, 0.05f);
    // Still hanging at the end, facing the wall.
    EXPECT_NEAR(run.last.y, CourseStations::kLedgeHeight - 1.9f, 0.05f);
    EXPECT_NEAR(run.last.z, CourseStations::kFaceZ - 0.35f, 0.05f);
}

TEST(CourseRuns, AJumpAtTheWallTooHighFallsBackToTheGround) {
    const CourseRun run = RunCourse("course_too_high.json", 10.0);
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_TRUE(run.climbLines.empty());
    EXPECT_GT(run.highest, 1.0f) << "the player jumped";
    EXPECT_NEAR(run.last.y, 0.0f, 0.05f);
    EXPECT_NEAR(run.last.x, 32.0f, 1.5f) << "in front of the too-high wall";
    EXPECT_LT(run.last.z, CourseStations::kFaceZ);
}

// Hanging still from the thin wall with both hands holding: the hands' targets on the ledge, and
// the hands themselves, stand about shoulder-width apart, left on the left, never meeting over the
// head.
TEST(CourseRuns, AHangingPlayerHoldsTheLedgeWithItsHandsShoulderWidthApart) {
    int held = 0;
    // Each spread over the shoulders' (the upper arms'), the narrowest and widest seen.
    float narrowestTargets = 10.0f;
    float widestTargets = 0.0f;
    float narrowestHands = 10.0f;
    const testing::CourseTimeline timeline =
        testing::RunCourseScenario("course_jump_back.json", 11.4, [&](engine::Engine& engine) {
            const engine::GameObject* player = engine.FindWithTag("Player");
            if (player == nullptr) return true;
            const auto* climb = player->GetComponent<Vellotrix::Abilities::ClimbAbility>();
            const auto* ik = player->GetComponent<Vellotrix::Climbing::ClimbIK>();
            auto* animator = player->GetComponentInChildren<engine::Animator>();
            if (climb == nullptr || ik == nullptr || animator == nullptr || !climb->IsAbilityRunning()) return true;
            if (ik->weightIK() < 0.99f || animator->GetFloat("LeftHand") < 0.99f || animator->GetFloat("RightHand") < 0.99f)
                return true;
            ++held;
            const engine::Transform& body = player->transform();
            const auto local = [&](engine::HumanBodyBones bone) {
                const engine::Transform* found = animator->GetBoneTransform(bone);
                return found != nullptr ? body.InverseTransformPoint(found->position()) : engine::Vector3{};
            };
            const float shoulders =
                local(engine::HumanBodyBones::RightUpperArm).x - local(engine::HumanBodyBones::LeftUpperArm).x;
            if (shoulders <= 0.0f) return false;
            const float targets = ik->rightHandOnLedge().position.x - ik->leftHandOnLedge().position.x;
            const float hands = local(engine::HumanBodyBones::RightHand).x - local(engine::HumanBodyBones::LeftHand).x;
            narrowestTargets = std::min(narrowestTargets, targets / shoulders);
            widestTargets = std::max(widestTargets, targets / shoulders);
            narrowestHands = std::min(narrowestHands, hands / shoulders);
            return held < 30;
        });
    ASSERT_TRUE(timeline.ok) << timeline.error;
    ASSERT_EQ(held, 30) << "the hang holds the ledge with both hands for half a second";
    EXPECT_GE(narrowestTargets, 0.95f) << "the targets on the ledge are pulled in too far";
    EXPECT_LE(widestTargets, 1.4f) << "the targets on the ledge are wider than a grip";
    EXPECT_GE(narrowestHands, 0.95f) << "the hands come together";
}

}  // namespace
}  // namespace apps
