// The Course scene played through the headless runner with timed input messages: a catch, a
// shimmy to the ledge's end and a climb onto it; a jump at a wall too high that falls back. Each
// is read on the timeline and by where the player ends up.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "apps/common/course_scene.h"
#include "apps/runner/tests/course_run.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"

namespace apps {
namespace {

struct CourseRun {
    std::vector<nlohmann::json> climbLines;
    engine::Vector3 last{};
    float highest = 0.0f;
    bool ok = false;
    std::string error;
};

CourseRun RunCourse(const char* scenario, double seconds) {
    CourseRun run;
    const testing::CourseTimeline timeline = testing::RunCourseScenario(scenario, seconds, [&run](engine::Engine& engine) {
        if (const engine::GameObject* player = engine.FindWithTag("Player")) {
            run.last = player->transform().position();
            run.highest = std::max(run.highest, run.last.y);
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
    ASSERT_EQ(events, (std::vector<std::string>{"catch", "climb_up", "climbed"}));
    // Caught near the left of the ledge, climbed up near its right end after the shimmy.
    const float caughtX = run.climbLines[0]["position"][0];
    const float climbX = run.climbLines[1]["position"][0];
    EXPECT_LT(caughtX, 7.0f);
    EXPECT_GT(climbX, CourseStations::kLongLedgeRight - 0.5f);
    EXPECT_LT(climbX, CourseStations::kLongLedgeRight);
    const double climbTime = run.climbLines[1]["time"];
    EXPECT_GT(climbTime, 12.9) << "the climb waits for the stick to be let go";
    // Standing on top, past the edge.
    EXPECT_NEAR(run.last.y, CourseStations::kLedgeHeight, 0.05f);
    EXPECT_GT(run.last.z, CourseStations::kFaceZ + 0.5f);
    EXPECT_NEAR(run.last.x, climbX, 0.3f);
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

}  // namespace
}  // namespace apps
