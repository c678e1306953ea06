// Plays the developer tools in the desktop program under Xvfb from real mouse clicks and typed
// text (apps/desktop/tests/console_controls.json): eight clicks in the corners open the console,
// its entry leads to the code screen, the typed code opens the console again, its gold entry
// grants ten thousand, the HUD's developer button (revealed by the console) opens the panel, whose
// field and grant button add 2500 and whose hide button hides the HUD; then three corner clicks,
// all the code allows, open the console once more. The last frame is kept as a picture: the
// console over the game, the HUD's gold panel gone and the screen dimmed.
//
// usage: desktop_console_check --program PATH --scenario FILE --out DIR
// Exit codes: 0 all checks passed, 1 a check failed, 77 no xvfb-run (the test is skipped).

#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/desktop/tests/png_picture.h"
#include "apps/desktop/tests/timeline_file.h"
#include "apps/desktop/tests/xvfb_program.h"

namespace {

struct Probe {
    std::string console;
    long long gold = -1;
    bool hudHidden = false;
    bool developerButton = false;
};

std::string Describe(const Probe& probe) {
    return "console " + probe.console + ", gold " + std::to_string(probe.gold) +
           (probe.hudHidden ? ", HUD hidden" : ", HUD shown") +
           (probe.developerButton ? ", developer button up" : ", developer button down");
}

// Pixels of a window rectangle (from the top-left) that look like the HUD's gold text.
int GoldPixels(const unsigned char* pixels, int width, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = pixels + (static_cast<std::ptrdiff_t>(y) * width + x) * 3;
            if (p[0] > 180 && p[1] > 140 && p[2] < 110) ++count;
        }
    return count;
}

// The mean brightness of a window rectangle, 0 to 255.
double Brightness(const unsigned char* pixels, int width, int x0, int y0, int x1, int y1) {
    double sum = 0.0;
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = pixels + (static_cast<std::ptrdiff_t>(y) * width + x) * 3;
            sum += (p[0] + p[1] + p[2]) / 3.0;
            ++count;
        }
    return count > 0 ? sum / count : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    const apps::tests::CheckOptions options(argc, argv, "desktop_console_check", {{"--scenario", "FILE"}});
    if (!options.complete()) return 1;
    const std::filesystem::path scenario = options.Path("--scenario");
    const std::filesystem::path& out = options.out();
    const apps::tests::XvfbProgram display(options.program(), 1280, 720);
    if (!display.available()) return apps::tests::kSkipped;

    const std::filesystem::path timeline = out / "console_timeline.jsonl";
    const std::filesystem::path picture = out / "console.png";
    std::filesystem::remove(timeline);
    std::filesystem::remove(picture);
    // 440 frames of 1/60 s: the scenario's last step is at 7 s.
    if (!display.Run("--scene Game --size 1280x720 --scenario " + scenario.string() + " --timeline " +
                     timeline.string() + " --screenshot " + picture.string() + " --frames 440")) {
        std::cout << "FAIL: the program did not exit cleanly\n";
        return 1;
    }

    std::map<std::string, Probe> probes;
    for (const auto& [label, event] : apps::tests::ProbesByLabel(apps::tests::ReadTimeline(timeline))) {
        if (!event.contains("console")) continue;
        Probe probe;
        probe.console = event["console"].get<std::string>();
        probe.gold = event["gold"].is_number() ? event["gold"].get<long long>() : -1;
        probe.hudHidden = event["hud_hidden"].get<bool>();
        probe.developerButton = event["developer_button"].get<bool>();
        probes[label] = probe;
    }

    apps::tests::Checks checks;
    for (const char* label : {"start", "opened", "code_screen", "code_typed", "console_gold", "closed", "panel_gold",
                              "hud_hidden", "short_open"}) {
        if (probes.count(label) == 0) {
            checks.Expect(false, std::string("the timeline has the probe \"") + label + "\"");
            return 1;
        }
    }
    const long long start = probes["start"].gold;
    checks.Expect(probes["start"].console == "hidden" && !probes["start"].developerButton,
                  "at the start the console is closed and the developer button down: " + Describe(probes["start"]));
    checks.Expect(probes["opened"].console == "console" && probes["opened"].developerButton,
                  "eight corner clicks open the console and reveal the developer button: " + Describe(probes["opened"]));
    checks.Expect(probes["code_screen"].console == "code", "its entry leads to the code screen: " + Describe(probes["code_screen"]));
    checks.Expect(probes["code_typed"].console == "console", "the typed code opens the console: " + Describe(probes["code_typed"]));
    checks.Expect(probes["console_gold"].gold == start + 10'000,
                  "the console's gold entry grants ten thousand: " + Describe(probes["console_gold"]));
    checks.Expect(probes["closed"].console == "hidden", "Close closes it: " + Describe(probes["closed"]));
    checks.Expect(probes["panel_gold"].gold == start + 12'500,
                  "the developer panel grants the 2500 typed into it: " + Describe(probes["panel_gold"]));
    checks.Expect(probes["hud_hidden"].hudHidden, "the panel's hide button hides the HUD: " + Describe(probes["hud_hidden"]));
    checks.Expect(probes["short_open"].console == "console",
                  "with the code typed, three corner clicks open the console: " + Describe(probes["short_open"]));

    const std::optional<apps::tests::RgbPicture> shot = apps::tests::ReadPng(picture);
    const bool kept = shot && shot->width == 1280 && shot->height == 720;
    checks.Expect(kept, "the last frame is kept as " + picture.string());
    if (kept) {
        const unsigned char* pixels = shot->rgb.data();
        const int width = shot->width;
        // The gold panel sits at the top left; hidden, none of its gold text is left (the
        // console's Close button covers part of that corner, in its own blue).
        const int gold = GoldPixels(pixels, width, 140, 17, 340, 83);
        checks.Expect(gold < 20, "the HUD's gold is gone from the picture (" + std::to_string(gold) + " gold pixels)");
        // The sky above the walls, dimmed by the console's shade.
        const double sky = Brightness(pixels, width, 200, 150, 460, 200);
        checks.Expect(sky < 140.0, "the console dims the screen (sky brightness " + std::to_string(static_cast<int>(sky)) + ")");
    }

    std::cout << (checks.failed() ? "console check FAILED" : "console check passed") << " (" << picture.string() << ")\n";
    return checks.failed() ? 1 : 0;
}
