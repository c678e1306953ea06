// Plays the Course's second row in the desktop program under Xvfb with real keys: A and S walk
// to the roof ladder, Space jumps onto it, W climbs it and off its top onto the roof
// (course_ladder_keys.json); A and S walk into the push block's handle, E takes hold, S pushes the
// block back and E lets go (course_push_keys.json). The probes and the traversal lines of the
// timeline say what happened; a second run of each takes a picture (climbing off the ladder's top,
// hands on the block).
//
// usage: desktop_course_traversal_check --program PATH --ladder FILE --push FILE --out DIR
// Exit codes: 0 all checks passed, 1 a check failed, 77 no xvfb-run (the test is skipped).

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/desktop/tests/course_timeline.h"
#include "apps/desktop/tests/xvfb_program.h"

namespace {

using Probe = apps::tests::CourseProbe;

struct Played {
    std::map<std::string, Probe> probes;
    std::vector<std::string> traversal;  // "ability event object"
    bool ok = false;
};

// The row's face, the roof's height and the push block (apps/common/course_traversal_row.h).
constexpr double kRowFaceZ = -8.0;
constexpr double kRoofHeight = 3.0;
constexpr double kBlockStartZ = -8.6;

Played Play(const apps::tests::XvfbProgram& display, const std::filesystem::path& scenario, const std::filesystem::path& timeline) {
    Played played;
    std::filesystem::remove(timeline);
    played.ok = display.Run("--scene Course --size 1280x720 --scenario " + scenario.string() + " --timeline " + timeline.string());
    apps::tests::CourseTimelineFile file = apps::tests::ReadCourseTimeline(timeline);
    played.probes = std::move(file.probes);
    for (const nlohmann::json& event : file.events)
        if (event.value("kind", "") == "traversal")
            played.traversal.push_back(event["ability"].get<std::string>() + " " + event["event"].get<std::string>() + " " +
                                       event["object"].get<std::string>());
    return played;
}

bool Picture(const apps::tests::XvfbProgram& display, const std::filesystem::path& scenario, const std::filesystem::path& file,
             int frame) {
    std::filesystem::remove(file);
    const bool ran = display.Run("--scene Course --size 1280x720 --scenario " + scenario.string() + " --screenshot " +
                                 file.string() + " --frames " + std::to_string(frame));
    std::cout << "picture: " << file.string() << "\n";
    return ran && std::filesystem::exists(file);
}

}  // namespace

int main(int argc, char** argv) {
    const apps::tests::CheckOptions options(argc, argv, "desktop_course_traversal_check",
                                            {{"--ladder", "FILE"}, {"--push", "FILE"}});
    if (!options.complete()) return 1;
    const std::filesystem::path ladder = options.Path("--ladder");
    const std::filesystem::path push = options.Path("--push");
    const std::filesystem::path& out = options.out();
    const apps::tests::XvfbProgram display(options.program(), 1280, 720);
    if (!display.available()) return apps::tests::kSkipped;
    apps::tests::Checks checks;

    Played climbed = Play(display, ladder, out / "course_ladder_timeline.jsonl");
    checks.Expect(climbed.ok, "the ladder run exits cleanly");
    checks.Expect(climbed.probes.count("on_ladder") == 1 && climbed.probes["on_ladder"].ability == "ClimbLadderAbility",
                  "Space in front of the roof ladder catches it: " + climbed.probes["on_ladder"].ability);
    const Probe& roof = climbed.probes["on_roof"];
    checks.Expect(std::abs(roof.y - kRoofHeight) < 0.1 && roof.z < kRowFaceZ - 0.3,
                  "W climbs it and off its top onto the roof, y = " + std::to_string(roof.y));
    checks.Expect(climbed.traversal == std::vector<std::string>{"ladder start Roof Ladder", "ladder climb_off Roof Ladder",
                                                                "ladder stop Roof Ladder"},
                  "the ladder lines are start, climb_off, stop (" + std::to_string(climbed.traversal.size()) + " lines)");

    Played pushed = Play(display, push, out / "course_push_timeline.jsonl");
    checks.Expect(pushed.ok, "the push run exits cleanly");
    checks.Expect(pushed.probes["holding"].ability == "PushAbility", "E in the handle takes hold: " + pushed.probes["holding"].ability);
    const Probe& pushing = pushed.probes["pushing"];
    checks.Expect(pushing.ability == "PushAbility" && pushing.z < pushed.probes["holding"].z - 1.5,
                  "S pushes the block back, the player following: z = " + std::to_string(pushing.z));
    const Probe& after = pushed.probes["let_go"];
    checks.Expect(after.ability == "Locomotion", "E again lets go: " + after.ability);
    // The player stands 0.35 m from the block's near face, 0.6 m from its centre.
    const double moved = kBlockStartZ - (after.z - 0.95);
    // Two seconds of S at 2 m/s; the desktop's frames are not fixed, so within half a metre.
    checks.Expect(std::abs(moved - 4.0) < 0.6, "the block went back " + std::to_string(moved) + " m in 2 s");
    checks.Expect(pushed.traversal == std::vector<std::string>{"push start Push Block", "push stop Push Block"},
                  "the push lines are start and stop (" + std::to_string(pushed.traversal.size()) + " lines)");

    checks.Expect(Picture(display, ladder, out / "course_ladder.png", 250), "the picture of the climb off the ladder's top was written");
    checks.Expect(Picture(display, push, out / "course_push.png", 390), "the picture of the push was written");
    return checks.failed() ? 1 : 0;
}
