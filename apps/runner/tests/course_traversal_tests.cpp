// The Course's second row played through the headless runner with timed input messages: up the
// roof ladder and off its top, onto a low box, over the hurdle, along the run wall, and the block
// pushed a measured distance. Each is read on the timeline's "traversal" lines and by where the
// player (or the block) ends up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "apps/common/course_traversal_row.h"
#include "apps/runner/tests/course_run.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"

namespace apps {
namespace {

using R = CourseTraversalRow;

struct TraversalRun {
    std::vector<nlohmann::json> lines;  // kind "traversal"
    engine::Vector3 last{};
    engine::Vector3 block{};
    float highest = 0.0f;
    bool ok = false;
    std::string error;

    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const auto& line : lines) events.push_back(line["ability"].get<std::string>() + " " + line["event"].get<std::string>());
        return events;
    }
};

// With COURSE_TRACE set, the player's position every 0.1 s and the traversal lines are printed,
// to time a new scenario.
TraversalRun RunRow(const char* scenario, double seconds) {
    TraversalRun run;
    const bool trace = std::getenv("COURSE_TRACE") != nullptr;
    int frame = 0;
    const testing::CourseTimeline timeline = testing::RunCourseScenario(scenario, seconds, [&](engine::Engine& engine) {
        if (const engine::GameObject* player = engine.FindWithTag("Player")) {
            run.last = player->transform().position();
            run.highest = std::max(run.highest, run.last.y);
            if (trace && ++frame % 6 == 0)
                std::cout << frame / 60.0 << " " << run.last.x << " " << run.last.y << " " << run.last.z << "\n";
        }
        if (const engine::GameObject* block = engine.Find("Push Block")) run.block = block->transform().position();
        return true;
    });
    run.ok = timeline.ok;
    run.error = timeline.error;
    for (const nlohmann::json& entry : timeline.lines) {
        if (entry["kind"] != "traversal") continue;
        if (trace) std::cout << entry.dump() << "\n";
        run.lines.push_back(entry);
    }
    return run;
}

TEST(CourseTraversalRuns, TheRoofLadderIsClimbedAndSteppedOffOntoTheRoof) {
    const TraversalRun run = RunRow("course_ladder.json", 8.0);
    ASSERT_TRUE(run.ok) << run.error;
    ASSERT_EQ(run.Events(), (std::vector<std::string>{"ladder start", "ladder climb_off", "ladder stop"}));
    for (const auto& line : run.lines) EXPECT_EQ(line["object"], "Roof Ladder");
    // Caught in the air in front of it, climbed to the top limit (capsule top 0.3 m over the roof).
    EXPECT_GT(run.lines[0]["position"][1].get<float>(), 0.3f);
    EXPECT_NEAR(run.lines[1]["position"][1].get<float>() + 2.0f, R::kRoofHeight + 0.3f, 0.05f);
    EXPECT_NEAR(run.lines[1]["position"][2].get<float>(), R::kRowFaceZ + 0.2f + 0.3f, 0.01f) << "0.3 m out from the ladder";
    EXPECT_NEAR(run.last.y, R::kRoofHeight, 0.05f) << "standing on the roof";
    EXPECT_LT(run.last.z, R::kRowFaceZ - 0.3f);
    EXPECT_NEAR(run.last.x, R::kRoofLadderX, 0.05f);
}

TEST(CourseTraversalRuns, AJumpAtTheLowBoxClimbsOntoIt) {
    const TraversalRun run = RunRow("course_low_box.json", 6.0);
    ASSERT_TRUE(run.ok) << run.error;
    ASSERT_EQ(run.Events(), (std::vector<std::string>{"short_climb start", "short_climb stop"}));
    EXPECT_EQ(run.lines[0]["object"], "Low Box 140");
    EXPECT_LT(run.lines[0]["position"][1].get<float>(), R::kLowBoxTop[2] - 0.5f) << "started from below the top";
    EXPECT_NEAR(run.last.y, R::kLowBoxTop[2], 0.05f);
    EXPECT_LT(run.last.z, R::kRowFaceZ - 0.1f) << "past the edge";
    EXPECT_NEAR(run.last.x, R::kLowBoxX[2], 0.75f);
}

TEST(CourseTraversalRuns, RunningAtTheHurdleVaultsOverIt) {
    const TraversalRun run = RunRow("course_vault.json", 7.0);
    ASSERT_TRUE(run.ok) << run.error;
    ASSERT_EQ(run.Events(), (std::vector<std::string>{"vault start", "vault stop"}));
    EXPECT_EQ(run.lines[0]["object"], "Hurdle");
    const float farFace = R::kRowFaceZ - R::kHurdleDepth;
    EXPECT_GT(run.lines[0]["position"][2].get<float>(), R::kRowFaceZ) << "started in front of it";
    EXPECT_LT(run.lines[1]["position"][2].get<float>(), farFace - 0.45f) << "landed 0.5 m behind it";
    EXPECT_LT(run.last.z, farFace - 0.5f);
    EXPECT_NEAR(run.last.y, 0.0f, 0.05f);
    EXPECT_LT(run.highest, R::kHurdleHeight + 0.5f);
}

TEST(CourseTraversalRuns, AJumpBesideTheMarkedWallRunsAlongIt) {
    const TraversalRun run = RunRow("course_wall_run.json", 7.0);
    ASSERT_TRUE(run.ok) << run.error;
    ASSERT_EQ(run.Events(), (std::vector<std::string>{"wall_run start", "wall_run stop"}));
    EXPECT_EQ(run.lines[0]["object"], "Run Wall Marker");
    const auto& start = run.lines[0];
    const auto& stop = run.lines[1];
    const double seconds = stop["time"].get<double>() - start["time"].get<double>();
    EXPECT_NEAR(seconds, 0.95, 0.05) << "as long as the clip";
    // Drawn to the wall's contact point in 0.1 s, then carried along at 5 m/s.
    const float along = R::kRunStartZ - stop["position"][2].get<float>();
    EXPECT_NEAR(along, 5.0f * static_cast<float>(seconds - 0.1), 0.3f) << "5 m/s along the wall";
    EXPECT_NEAR(stop["position"][0].get<float>(), R::kRunWallX - 0.3f, 0.01f) << "0.3 m from the wall";
    EXPECT_NEAR(stop["position"][1].get<float>(), start["position"][1].get<float>(), 0.01f) << "at the height it started";
    EXPECT_NEAR(run.last.y, 0.0f, 0.05f) << "back on the ground";
}

TEST(CourseTraversalRuns, TheBlockIsPushedBackAMeasuredDistanceAndLetGo) {
    const TraversalRun run = RunRow("course_push.json", 9.0);
    ASSERT_TRUE(run.ok) << run.error;
    ASSERT_EQ(run.Events(), (std::vector<std::string>{"push start", "push stop"}));
    EXPECT_EQ(run.lines[0]["object"], "Push Block");
    const float startZ = R::kRowFaceZ - R::kPushBlockSize / 2.0f;
    // Two seconds of stick at 2 m/s, less the block's start from rest.
    EXPECT_NEAR(startZ - run.block.z, 3.9f, 0.2f);
    EXPECT_NEAR(run.block.x, R::kPushBlockX, 0.01f) << "straight back";
    EXPECT_NEAR(run.block.y, R::kPushBlockSize / 2.0f, 0.01f) << "still on the floor";
    // The player let go where the handle is: behind the block's near face.
    EXPECT_NEAR(run.last.z, run.block.z + R::kPushBlockSize / 2.0f + 0.35f, 0.05f);
}

}  // namespace
}  // namespace apps
