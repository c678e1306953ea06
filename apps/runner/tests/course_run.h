#pragma once
// A scenario of assets/scenarios played on the Course through the headless runner, 60 frames a
// second with seed 5: the timeline's lines, and a hook called after every frame.

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/common/course_scene.h"
#include "apps/common/game_registration.h"
#include "apps/runner/headless_runner.h"
#include "engine/kernel/engine.h"

namespace apps::testing {

struct CourseTimeline {
    std::vector<nlohmann::json> lines;
    bool ok = false;
    std::string error;
};

inline CourseTimeline RunCourseScenario(const char* scenario, double seconds,
                                        std::function<bool(engine::Engine&)> afterFrame) {
    RunOptions options;
    options.scene = kCourseSceneName;
    options.seconds = seconds;
    options.stepSeconds = 1.0 / 60.0;
    options.seed = 5;
    std::ifstream in(std::filesystem::path(SNORF_TEST_ASSETS_DIR) / "scenarios" / scenario);
    std::stringstream text;
    text << in.rdbuf();
    options.scenarioText = text.str();
    options.afterFrame = std::move(afterFrame);
    std::ostringstream out;
    const RunResult result = RunHeadless(options, RegisterGame, &out);
    CourseTimeline timeline;
    timeline.ok = result.ok;
    timeline.error = result.error;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) timeline.lines.push_back(nlohmann::json::parse(line));
    return timeline;
}

}  // namespace apps::testing
