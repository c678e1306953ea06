#pragma once
// A scenario played through in the window, for the checks that judge a whole session by its
// timeline: the last frame's picture and the timeline land in the check's output folder.
//
//   const auto run = apps::tests::PlayScenario(display, out, "tour", "Game", scenario, 2000);
//   checks.Expect(run.ran, "the tour plays to its end");
//   for (const auto& event : run.timeline) ...

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/desktop/tests/timeline_file.h"
#include "apps/desktop/tests/xvfb_program.h"

namespace apps::tests {

struct ScenarioRun {
    bool ran = false;  // the program exited cleanly: no action failed
    std::filesystem::path picture;
    std::vector<nlohmann::json> timeline;
};

// Plays `scenario` in `scene` at 1280x720 for `frames` frames, writing out/<name>.png and
// out/<name>_timeline.jsonl; a timeline left by an earlier run is removed first, so a run that
// writes none reads as empty. `extra` is appended to the program's arguments.
inline ScenarioRun PlayScenario(const XvfbProgram& display, const std::filesystem::path& out, const std::string& name,
                                const std::string& scene, const std::filesystem::path& scenario, int frames,
                                const std::string& extra = "") {
    ScenarioRun run;
    run.picture = out / (name + ".png");
    const std::filesystem::path events = out / (name + "_timeline.jsonl");
    std::filesystem::remove(events);
    run.ran = display.Run("--scene " + scene + " --size 1280x720 --scenario " + scenario.string() + " --screenshot " +
                          run.picture.string() + " --frames " + std::to_string(frames) + " --timeline " +
                          events.string() + (extra.empty() ? "" : " " + extra));
    run.timeline = ReadTimeline(events);
    return run;
}

}  // namespace apps::tests
