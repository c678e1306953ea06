// Plays the Game scene in the desktop program under Xvfb from a scenario of synthetic keys and
// mouse (apps/desktop/tests/play_controls.json), then reads the probes of its timeline: the keys
// run, walk, jump, crouch, crawl, roll and strafe, the mouse turns the camera and W then runs away
// from it, the freed cursor drags the on-screen stick without turning the camera, and the HUD's
// jump, roll, crouch, crawl and aim buttons do what they say. The camera stays behind the player.
//
// usage: desktop_play_check --program PATH --scenario FILE --out DIR
// Exit codes: 0 all checks passed, 1 a check failed, 77 no xvfb-run (the test is skipped).

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/desktop/tests/timeline_file.h"
#include "apps/desktop/tests/xvfb_program.h"

namespace {

constexpr double kPi = 3.14159265358979;

// A world-space vector with y up. Flat() drops the height and rescales to length 1, so {3, 5, 4}
// becomes {0.6, 0, 0.8}; a vector pointing almost straight up or down gives zeros instead of a
// division by nearly nothing.
struct Vec {
    double x = 0, y = 0, z = 0;
    Vec operator-(const Vec& o) const { return {x - o.x, y - o.y, z - o.z}; }
    double Dot(const Vec& o) const { return x * o.x + y * o.y + z * o.z; }
    double Length() const { return std::sqrt(Dot(*this)); }
    Vec Flat() const {
        const double length = std::hypot(x, z);
        return length > 1e-6 ? Vec{x / length, 0, z / length} : Vec{};
    }
};

// Expects an array of at least three numbers; at() and get() throw on anything shorter or of
// another type.
Vec FromJson(const nlohmann::json& v) { return {v.at(0).get<double>(), v.at(1).get<double>(), v.at(2).get<double>()}; }

// What the checks need from one labelled moment of the timeline. Right() is the camera's flat
// forward turned a quarter about y: forward {0, 0, 1} gives right {1, 0, 0}.
struct Probe {
    Vec player;
    std::string ability;
    Vec camera;
    Vec forward;
    bool cursorLocked = false;
    Vec Right() const { return {forward.Flat().z, 0, -forward.Flat().x}; }
};

std::string Metres(double value) {
    std::ostringstream text;
    text.precision(2);
    text << std::fixed << value << " m";
    return text.str();
}

}  // namespace

// The whole session is played first and judged afterwards from the timeline alone, so nothing here
// reacts to the game while it runs.
int main(int argc, char** argv) {
    const apps::tests::CheckOptions options(argc, argv, "desktop_play_check", {{"--scenario", "FILE"}});
    if (!options.complete()) return 1;
    const std::filesystem::path scenario = options.Path("--scenario");
    const std::filesystem::path& out = options.out();
    const apps::tests::XvfbProgram display(options.program(), 1280, 720);
    if (!display.available()) return apps::tests::kSkipped;

    const std::filesystem::path timeline = out / "play_timeline.jsonl";
    // A timeline left by an earlier run would otherwise be read as this run's result if the
    // program wrote none.
    std::filesystem::remove(timeline);
    if (!display.Run("--scene Game --size 1280x720 --scenario " + scenario.string() + " --timeline " + timeline.string())) {
        std::cout << "FAIL: the program did not exit cleanly\n";
        return 1;
    }

    std::map<std::string, Probe> probes;
    for (const auto& [label, event] : apps::tests::ProbesByLabel(apps::tests::ReadTimeline(timeline))) {
        // A probe without a player or camera is dropped, so its label is reported by the presence
        // check below.
        if (event["player"].is_null() || event["camera"].is_null()) continue;
        Probe probe;
        probe.player = FromJson(event["player"]["position"]);
        probe.ability = event["player"]["ability"].get<std::string>();
        probe.camera = FromJson(event["camera"]["position"]);
        probe.forward = FromJson(event["camera"]["forward"]);
        probe.cursorLocked = event["cursor_locked"].get<bool>();
        probes[label] = probe;
    }

    apps::tests::Checks checks;
    // Every label used further down must be listed here: probes[...] would quietly insert a
    // default Probe at the origin for an absent one, and the distances would then be meaningless.
    const char* labels[] = {"start", "run_from", "run_to", "walk_from", "walk_to", "jump", "crouch", "crouch_released",
                            "crawl", "crawl_ended", "roll", "strafe_from", "strafe_to", "turn_from", "turn_to",
                            "turned_run_from", "turned_run_to", "cursor_freed", "stick_from", "stick_to",
                            "free_cursor_turn", "hud_jump", "hud_roll", "hud_crouch", "hud_crawl", "hud_crawl_ended", "hud_aim_from", "hud_aim_to"};
    for (const char* label : labels) {
        if (probes.count(label) == 0) {
            checks.Expect(false, std::string("the timeline has the probe \"") + label + "\" with a player and a camera");
            return 1;
        }
    }
    // How far the player went between two probes, along the camera's flat forward (or right) at the first.
    auto along = [&](const char* from, const char* to, bool right = false) {
        const Probe& a = probes[from];
        // A signed distance: with flat forward {0, 0, 1}, a move of {1, 0, 2} counts 2 forward or
        // 1 to the right. The camera at `to` plays no part, so turning on the way does not change
        // the axis.
        return (probes[to].player - a.player).Dot(right ? a.Right() : a.forward.Flat());
    };

    const Probe& start = probes["start"];
    const Vec toPlayer = start.player - start.camera;
    // The first bound wants the player more than 3 m ahead along the flat view, which also rules
    // out a camera in front of the player; the second caps the full distance, height included.
    checks.Expect(toPlayer.Dot(start.forward.Flat()) > 3.0 && toPlayer.Length() < 5.0,
                  "the camera follows from behind the player (" + Metres(toPlayer.Length()) + " away)");
    const double run = along("run_from", "run_to");
    checks.Expect(run > 2.2, "W runs away from the camera: " + Metres(run) + " in 0.5 s");
    // Negated because S moves against the camera's forward. The upper bound of 1.3 m lies below
    // the 2.2 m a run must exceed, so a Shift that did not slow the player fails.
    const double walk = -along("walk_from", "walk_to");
    checks.Expect(walk > 0.7 && walk < 1.3, "Shift+S walks toward the camera: " + Metres(walk) + " in 0.5 s");
    // Both the ability and the height are needed: the player must be 0.3 m above the starting
    // probe, not just in the jump's state.
    checks.Expect(probes["jump"].ability == "AirControlAbility" && probes["jump"].player.y > start.player.y + 0.3,
                  "Space jumps (" + probes["jump"].ability + ", " + Metres(probes["jump"].player.y - start.player.y) + " up)");
    checks.Expect(probes["crouch"].ability == "Crouch" && probes["crouch_released"].ability == "Locomotion",
                  "C crouches while held: " + probes["crouch"].ability + ", then " + probes["crouch_released"].ability);
    checks.Expect(probes["crawl"].ability == "Crawl" && probes["crawl_ended"].ability == "Locomotion",
                  "X starts and ends a crawl: " + probes["crawl"].ability + ", then " + probes["crawl_ended"].ability);
    checks.Expect(probes["roll"].ability == "Roll", "Q rolls: " + probes["roll"].ability);
    // Measured along the camera's right, so a strafe to the left comes out negative and fails.
    const double strafe = along("strafe_from", "strafe_to", true);
    checks.Expect(probes["strafe_to"].ability == "Strafe" && strafe > 0.3,
                  "Z+D strafes to the right: " + probes["strafe_to"].ability + ", " + Metres(strafe));
    const Vec before = probes["turn_from"].forward.Flat();
    const Vec after = probes["turn_to"].forward.Flat();
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN; the
    // clamp prevents that. The angle has no sign, so a turn either way counts.
    const double turned = std::acos(std::clamp(before.Dot(after), -1.0, 1.0)) * 180.0 / kPi;
    checks.Expect(turned > 60.0, "the mouse turns the camera: " + std::to_string(static_cast<int>(turned)) + " degrees");
    // Uses the camera as it stands after the turn, so W still following the old heading would fall
    // short.
    const double turnedRun = along("turned_run_from", "turned_run_to");
    checks.Expect(turnedRun > 1.2, "after the turn W still runs away from the camera: " + Metres(turnedRun));
    // The earlier probe must show the cursor locked, otherwise a cursor that was never captured
    // would pass.
    checks.Expect(!probes["cursor_freed"].cursorLocked && probes["turned_run_to"].cursorLocked, "Tab frees the cursor");
    const double stick = along("stick_from", "stick_to");
    checks.Expect(stick > 0.6, "the on-screen stick dragged up with the mouse runs away from the camera: " + Metres(stick));
    // Compares the full forward vectors, so a change of pitch counts as well as a turn; 0.999
    // allows about 2.5 degrees.
    checks.Expect(probes["stick_to"].forward.Dot(probes["free_cursor_turn"].forward) > 0.999,
                  "a free cursor does not turn the camera");
    // The HUD buttons are held to the same ability names as the keys above, so renaming an ability
    // in the game means changing both sets.
    checks.Expect(probes["hud_jump"].ability == "AirControlAbility", "the HUD's Jump button jumps: " + probes["hud_jump"].ability);
    checks.Expect(probes["hud_roll"].ability == "Roll", "the HUD's Roll button rolls: " + probes["hud_roll"].ability);
    checks.Expect(probes["hud_crouch"].ability == "Crouch", "the HUD's Crouch button crouches while held: " + probes["hud_crouch"].ability);
    checks.Expect(probes["hud_crawl"].ability == "Crawl" && probes["hud_crawl_ended"].ability == "Locomotion",
                  "the HUD's Crawl button starts and ends a crawl: " + probes["hud_crawl"].ability + ", then " +
                      probes["hud_crawl_ended"].ability);
    // Aim only makes the player strafe; the sideways distance comes from D being held with it.
    const double aimed = along("hud_aim_from", "hud_aim_to", true);
    checks.Expect(probes["hud_aim_to"].ability == "Strafe" && aimed > 0.3,
                  "the HUD's Aim button held with D strafes to the right: " + probes["hud_aim_to"].ability + ", " +
                      Metres(aimed));

    std::cout << (checks.failed() ? "play check FAILED" : "play check passed") << " (" << timeline.string() << ")\n";
    return checks.failed() ? 1 : 0;
}
