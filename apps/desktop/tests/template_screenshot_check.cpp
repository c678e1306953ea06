// Shows the template game's lobby and, after five presses of its plus button with the mouse, its
// win screen, in the desktop program under Xvfb, and checks the pictures: the lobby's background,
// its two number buttons, its money panel and a test button; the win screen's panel and its two
// buttons over the veiled lobby.
//
// usage: desktop_template_screenshot_check --program PATH --scenarios DIR --out DIR
// Exit codes: 0 all checks passed, 1 a check failed, 77 no xvfb-run (the test is skipped).

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "apps/desktop/tests/picture_probes.h"
#include "apps/desktop/tests/png_picture.h"
#include "apps/desktop/tests/xvfb_program.h"

namespace {

using apps::tests::PictureProbe;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct ScreenCase {
    const char* name;
    const char* scenario;  // empty: none
    int frames;
    std::vector<PictureProbe> probes;
};

}  // namespace

int main(int argc, char** argv) {
    const apps::tests::CheckOptions options(argc, argv, "desktop_template_screenshot_check", {{"--scenarios", "DIR"}});
    if (!options.complete()) return 1;
    const std::filesystem::path scenarios = options.Path("--scenarios");
    const std::filesystem::path& out = options.out();
    apps::tests::XvfbProgram display(options.program(), kWidth, kHeight);
    if (!display.available()) return apps::tests::kSkipped;
    apps::tests::Checks checks;

    // The presses come from 0.5 s to 1.3 s; by frame 120 the win screen is up.
    const std::vector<ScreenCase> cases = {
        {"template_lobby",
         "",
         60,
         {{640, 150, {36, 51, 97}, "the lobby's background"},
          {910, 230, {51, 178, 89}, "the plus button"},
          {370, 230, {204, 69, 69}, "the minus button"},
          {1230, 30, {20, 26, 51}, "the money panel"},
          {40, 515, {77, 92, 153}, "a test button"}}},
        {"template_win",
         "template_win.json",
         120,
         {{400, 400, {41, 56, 115}, "the win panel"},
          {420, 500, {51, 178, 89}, "the next button"},
          {860, 500, {242, 140, 26}, "the double reward button"},
          {640, 650, {11, 15, 29}, "the veiled lobby below"}}},
    };
    for (const ScreenCase& screen : cases) {
        const std::filesystem::path picture = out / (std::string(screen.name) + ".png");
        std::filesystem::remove(picture);
        std::string arguments =
            "--scene Template --size 1280x720 --screenshot " + picture.string() + " --frames " + std::to_string(screen.frames);
        if (*screen.scenario != '\0') arguments += " --scenario " + (scenarios / screen.scenario).string();
        const bool ran = display.Run(arguments);
        checks.Expect(ran, std::string(screen.name) + ": the program ran");
        apps::tests::RgbPicture shot;
        const bool read = ran && shot.Load(picture) && shot.width == kWidth && shot.height == kHeight;
        checks.Expect(read, std::string(screen.name) + ": the screenshot reads back");
        if (read) apps::tests::ExpectProbes(checks, shot, screen.probes, screen.name);
    }
    std::cout << (checks.failed() ? "template check FAILED" : "template check passed") << " (" << out.string() << ")\n";
    return checks.failed() ? 1 : 0;
}
