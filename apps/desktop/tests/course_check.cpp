// Plays the Course scene in the desktop program under Xvfb with real keys
// (apps/desktop/tests/course_keys.json): D and W walk to the long ledge, Space with D held jumps
// and catches it, D shimmies to its end, letting go climbs onto it; then S, D and W walk to the
// wall too high to reach, where Space jumps and the player falls back. The probes and the climb
// lines of the timeline say what happened. A second run takes a picture of the player hanging
// from the ledge mid-shimmy.
//
// usage: desktop_course_check --program PATH --scenario FILE --out DIR
// Exit codes: 0 all checks passed, 1 a check failed, 77 no xvfb-run (the test is skipped).

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/desktop/tests/course_timeline.h"
#include "apps/desktop/tests/png_picture.h"
#include "apps/desktop/tests/xvfb_program.h"

namespace {

using Probe = apps::tests::CourseProbe;

// The long ledge's face, its top and its right end (apps/common/course_scene.h).
constexpr double kFaceZ = 6.0;
constexpr double kLedgeTop = 2.6;
constexpr double kLongLedgeRight = 14.0;
// The frame of the picture: 7 s in, hanging and shimmying.
constexpr int kPictureFrame = 420;

}  // namespace

int main(int argc, char** argv) {
    const apps::tests::CheckOptions options(argc, argv, "desktop_course_check", {{"--scenario", "FILE"}});
    if (!options.complete()) return 1;
    const std::filesystem::path scenario = options.Path("--scenario");
    const std::filesystem::path& out = options.out();
    const apps::tests::XvfbProgram display(options.program(), 1280, 720);
    if (!display.available()) return apps::tests::kSkipped;
    apps::tests::Checks checks;

    const std::filesystem::path timeline = out / "course_timeline.jsonl";
    std::filesystem::remove(timeline);
    if (!display.Run("--scene Course --size 1280x720 --scenario " + scenario.string() + " --timeline " + timeline.string())) {
        std::cout << "FAIL: the program did not exit cleanly\n";
        return 1;
    }
    apps::tests::CourseTimelineFile played = apps::tests::ReadCourseTimeline(timeline);
    std::map<std::string, Probe>& probes = played.probes;
    std::vector<std::string> climbs;
    for (const nlohmann::json& event : played.events)
        if (event.value("kind", "") == "climb")
            climbs.push_back(event["event"].get<std::string>() + " " + event["ledge"].get<std::string>());
    for (const char* label : {"hanging", "shimmying", "at_the_end", "on_top", "too_high_jump", "too_high_after"}) {
        if (probes.count(label) == 0) {
            checks.Expect(false, std::string("the timeline has the probe \"") + label + "\"");
            return 1;
        }
    }
    const Probe& hanging = probes["hanging"];
    checks.Expect(hanging.ability == "ClimbAbility" && hanging.y < kLedgeTop - 1.5 && hanging.z < kFaceZ,
                  "Space with D held catches the long ledge: " + hanging.ability);
    checks.Expect(probes["shimmying"].ability == "ClimbAbility" && probes["shimmying"].x > hanging.x + 2.0,
                  "D shimmies along it: " + std::to_string(probes["shimmying"].x - hanging.x) + " m in 4 s");
    const Probe& end = probes["at_the_end"];
    // D still held at the end takes the player round the corner onto the ledge's end face.
    checks.Expect(end.ability == "ClimbAbility" && end.x > kLongLedgeRight - 0.5 && end.x < kLongLedgeRight + 0.6,
                  "the shimmy reaches the ledge's end and turns its corner, x = " + std::to_string(end.x));
    const Probe& top = probes["on_top"];
    checks.Expect(top.ability == "Locomotion" && std::abs(top.y - kLedgeTop) < 0.1 && top.z > kFaceZ,
                  "letting go of D climbs up and stands on top, y = " + std::to_string(top.y));
    const std::vector<std::string> wanted{"catch Long Ledge", "corner_out Long Ledge", "climb_up Long Ledge",
                                          "climbed Long Ledge"};
    checks.Expect(climbs == wanted, "the climb lines are catch, corner_out, climb_up, climbed, all on the long ledge (" +
                                        std::to_string(climbs.size()) + " lines)");
    checks.Expect(probes["too_high_jump"].ability == "AirControlAbility" && probes["too_high_jump"].y > 0.5,
                  "Space jumps at the wall too high: " + probes["too_high_jump"].ability);
    checks.Expect(probes["too_high_after"].ability == "Locomotion" && probes["too_high_after"].y < 0.1,
                  "and the player falls back to the ground: " + probes["too_high_after"].ability);

    const std::filesystem::path picture = out / "course_hanging.png";
    std::filesystem::remove(picture);
    if (!display.Run("--scene Course --size 1280x720 --scenario " + scenario.string() + " --screenshot " +
                     picture.string() + " --frames " + std::to_string(kPictureFrame))) {
        std::cout << "FAIL: the picture run did not exit cleanly\n";
        return 1;
    }
    const std::optional<apps::tests::RgbPicture> shot = apps::tests::ReadPng(picture);
    if (!shot) {
        checks.Expect(false, "the picture of the hanging player was written");
        return 1;
    }
    // The ledge's wall fills the middle of the picture; the player hangs in front of it, in the middle.
    const apps::tests::PlayerBeforeWall seen = apps::tests::LookAtPlayerBeforeWall(shot->rgb.data(), shot->width, shot->height);
    checks.Expect(seen.wallFills, "the ledge's wall fills the picture behind the player");
    checks.Expect(seen.playerStandsOut, "the hanging player stands out in the middle of the picture");
    std::cout << "picture: " << picture.string() << "\n";
    return checks.failed() ? 1 : 0;
}
