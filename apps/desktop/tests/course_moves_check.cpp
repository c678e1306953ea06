// Plays two moves of the Course scene in the desktop program under Xvfb with real keys. Corner
// (course_corner_keys.json): A and W walk to the free-standing block, Space with D held catches
// its ledge, D shimmies to its right end and round the corner onto the end face, letting go climbs
// up. Hop (course_hop_keys.json): A and W walk to the two thin walls side by side, Space catches
// the left one, D with Space hops across the gap onto the right one. The probes and the climb lines
// of the timeline say what happened; a third run takes a picture in the middle of the hop.
//
// usage: desktop_course_moves_check --program PATH --corner FILE --hop FILE --out DIR
// Exit codes: 0 all checks passed, 1 a check failed, 77 no xvfb-run (the test is skipped).

#include <cmath>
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

struct Played {
    std::map<std::string, Probe> probes;
    std::vector<std::string> climbs;
};

// The stations' face and ledge height, the free-standing block's right end and the two thin
// walls' inner ends (apps/common/course_scene.h).
constexpr double kFaceZ = 6.0;
constexpr double kLedgeTop = 2.6;
constexpr double kHang = kLedgeTop - 1.9;
constexpr double kBlockRight = -4.5;
constexpr double kHopLeftTo = -33.0;
constexpr double kHopRightFrom = -32.4;
// The frame of the picture: 10.3 s in, the hop under way.
constexpr int kPictureFrame = 618;

bool Play(const apps::tests::XvfbProgram& display, const std::filesystem::path& keys, const std::filesystem::path& timeline,
          Played& played) {
    std::filesystem::remove(timeline);
    if (!display.Run("--scene Course --size 1280x720 --scenario " + keys.string() + " --timeline " + timeline.string()))
        return false;
    apps::tests::CourseTimelineFile file = apps::tests::ReadCourseTimeline(timeline);
    played.probes = std::move(file.probes);
    for (const nlohmann::json& event : file.events)
        if (event.value("kind", "") == "climb")
            played.climbs.push_back(event["event"].get<std::string>() + " " + event["ledge"].get<std::string>());
    return true;
}

bool HasProbes(apps::tests::Checks& checks, const Played& played, std::initializer_list<const char*> labels) {
    for (const char* label : labels) {
        if (played.probes.count(label) == 0) {
            checks.Expect(false, std::string("the timeline has the probe \"") + label + "\"");
            return false;
        }
    }
    return true;
}

std::string Lines(const std::vector<std::string>& climbs) {
    std::string text;
    for (const std::string& line : climbs) text += (text.empty() ? "" : ", ") + line;
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const apps::tests::CheckOptions options(argc, argv, "desktop_course_moves_check", {{"--corner", "FILE"}, {"--hop", "FILE"}});
    if (!options.complete()) return 1;
    const std::filesystem::path cornerKeys = options.Path("--corner");
    const std::filesystem::path hopKeys = options.Path("--hop");
    const std::filesystem::path& out = options.out();
    const apps::tests::XvfbProgram display(options.program(), 1280, 720);
    if (!display.available()) return apps::tests::kSkipped;
    apps::tests::Checks checks;

    Played corner;
    if (!Play(display, cornerKeys, out / "course_corner_timeline.jsonl", corner)) {
        std::cout << "FAIL: the corner run did not exit cleanly\n";
        return 1;
    }
    if (!HasProbes(checks, corner, {"hanging", "round_the_corner", "on_top"})) return 1;
    checks.Expect(corner.probes["hanging"].ability == "ClimbAbility" && corner.probes["hanging"].z < kFaceZ,
                  "Space with D held catches the free-standing block: " + corner.probes["hanging"].ability);
    const Probe& round = corner.probes["round_the_corner"];
    checks.Expect(round.ability == "ClimbAbility" && std::abs(round.x - (kBlockRight + 0.35)) < 0.1 && round.z > kFaceZ,
                  "D held takes the player round the block's corner onto its end face, x = " + std::to_string(round.x) +
                      ", z = " + std::to_string(round.z));
    checks.Expect(corner.probes["on_top"].ability == "Locomotion" && std::abs(corner.probes["on_top"].y - kLedgeTop) < 0.1,
                  "letting go of D climbs up from the end face, y = " + std::to_string(corner.probes["on_top"].y));
    checks.Expect(corner.climbs == std::vector<std::string>{"catch Outer Corner", "corner_out Outer Corner",
                                                            "climb_up Outer Corner", "climbed Outer Corner"},
                  "the corner's climb lines are catch, corner_out, climb_up, climbed: " + Lines(corner.climbs));

    Played hop;
    if (!Play(display, hopKeys, out / "course_hop_timeline.jsonl", hop)) {
        std::cout << "FAIL: the hop run did not exit cleanly\n";
        return 1;
    }
    if (!HasProbes(checks, hop, {"hanging", "across"})) return 1;
    const Probe& before = hop.probes["hanging"];
    checks.Expect(before.ability == "ClimbAbility" && before.x < kHopLeftTo && std::abs(before.y - kHang) < 0.05,
                  "Space catches the left thin wall, x = " + std::to_string(before.x));
    const Probe& across = hop.probes["across"];
    checks.Expect(across.ability == "ClimbAbility" && across.x > kHopRightFrom + 0.3 && std::abs(across.y - kHang) < 0.05 &&
                      std::abs(across.z - (kFaceZ - 0.35)) < 0.05,
                  "D with Space hops across the gap and hangs from the right wall, x = " + std::to_string(across.x));
    checks.Expect(hop.climbs == std::vector<std::string>{"catch Hop Ledge Left", "hop Hop Ledge Left"},
                  "the hop's climb lines are catch, hop: " + Lines(hop.climbs));

    const std::filesystem::path picture = out / "course_hop.png";
    std::filesystem::remove(picture);
    if (!display.Run("--scene Course --size 1280x720 --scenario " + hopKeys.string() + " --screenshot " + picture.string() +
                     " --frames " + std::to_string(kPictureFrame))) {
        std::cout << "FAIL: the picture run did not exit cleanly\n";
        return 1;
    }
    const std::optional<apps::tests::RgbPicture> shot = apps::tests::ReadPng(picture);
    if (!shot) {
        checks.Expect(false, "the picture of the hop was written");
        return 1;
    }
    // The two walls fill the band behind the player, who is in the middle of the picture, in the
    // air in front of the gap between them.
    const apps::tests::PlayerBeforeWall seen = apps::tests::LookAtPlayerBeforeWall(shot->rgb.data(), shot->width, shot->height);
    checks.Expect(seen.wallFills, "the thin walls fill the picture behind the player");
    checks.Expect(seen.playerStandsOut, "the hopping player stands out in the middle of the picture");
    std::cout << "picture: " << picture.string() << "\n";
    return checks.failed() ? 1 : 0;
}
