// Runs `snorflets` with no scene named under Xvfb, so it starts in the first scene, and checks
// the loading screen's picture: the dark backdrop, the bar's green fill covering part of it (the
// cold-start advert never loads, so the bar eases toward nine tenths and the game stays behind),
// and the dark rest of the bar. Then with a consent form required: the dialog over the loading
// screen, and a click on its Accept button that answers it, after which start-up goes on to its end.
//
// usage: desktop_boot_check --program PATH --out DIR
// Exit codes: 0 all checks passed, 1 a check failed, 77 no xvfb-run (the test is skipped).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "apps/desktop/tests/png_picture.h"
#include "apps/desktop/tests/xvfb_program.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The bar: 720 x 28 layout units centred a fifth of the way up a 1280 x 720 layout.
constexpr int kBarLeft = 280;
constexpr int kBarWidth = 720;
constexpr int kBarMiddleFromTop = kHeight - 144;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct Picture : apps::tests::RgbPicture {
    // From the top-left corner.
    Rgb At(int x, int y) const {
        const std::size_t i = IndexOf(x, y);
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

bool IsFill(Rgb c) { return c.g > 150 && c.r < 140 && c.b < 150; }
bool IsBarBack(Rgb c) { return c.r < 30 && c.g < 30 && c.b < 45; }
bool IsBackdrop(Rgb c) { return c.r < 45 && c.g < 50 && c.b > 35 && c.b < 80; }
bool IsCard(Rgb c) { return c.r > 230 && c.g > 230 && c.b > 235; }
bool IsAcceptBlue(Rgb c) { return c.b > 190 && c.r < 80 && c.g > 80 && c.g < 150; }

// The consent card is 640 x 360 in the middle of a 1280 x 720 window; Accept is its right button.
constexpr int kAcceptX = 794;
constexpr int kAcceptY = 486;

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Quick services; a cold-start advert allowed on this first open, which never finishes loading
// when `advertHangs` (the game then waits 10 s behind the bar).
void WriteScript(const std::filesystem::path& file, bool consentRequired, bool advertHangs) {
    std::ofstream(file) << R"({
      "analytics": { "dependencyCheck": { "latencyMs": 0 }, "setDefaults": { "latencyMs": 0 },
                     "fetchAndActivate": { "latencyMs": 0 },
                     "serverValues": { "show_open_ads": true, "show_open_ads_first_open": true } },
      "mediation": { "initialise": { "latencyMs": 0 } },
      "admob": { "consent": { "latencyMs": 0, "required": )"
                        << (consentRequired ? "true" : "false") << R"( },
                 "appOpen": { "load": { "latencyMs": )" << (advertHangs ? 3'600'000 : 300) << R"( } } }
    })";
}

}  // namespace

int main(int argc, char** argv) {
    const apps::tests::CheckOptions options(argc, argv, "desktop_boot_check");
    if (!options.complete()) return 1;
    const std::filesystem::path& out = options.out();
    const apps::tests::XvfbProgram display(options.program(), kWidth, kHeight);
    if (!display.available()) return apps::tests::kSkipped;

    const std::filesystem::path script = out / "boot_sdk_script.json";
    WriteScript(script, false, true);
    ::setenv("SNORF_SDK_SCRIPT", script.c_str(), 1);
    const std::filesystem::path store = out / "boot_store.json";
    const std::filesystem::path picture = out / "boot_screenshot.png";
    std::filesystem::remove(store);
    std::filesystem::remove(picture);

    apps::tests::Checks checks;
    Picture image;
    // 40 frames at 60 a second: the bar's target became 0.9 at the first check (0.44 s).
    if (!display.Run("--size 1280x720 --store " + store.string() + " --screenshot " + picture.string() + " --frames 40") ||
        !image.Load(picture)) {
        std::cout << "FAIL: the program did not write its picture\n";
        return 1;
    }
    checks.Expect(image.width == kWidth && image.height == kHeight, "the picture is 1280x720");
    checks.Expect(IsBackdrop(image.At(40, 40)), "the loading screen's backdrop covers the window");

    int filled = 0;
    int back = 0;
    for (int x = kBarLeft + 2; x < kBarLeft + kBarWidth - 2; ++x) {
        const Rgb c = image.At(x, kBarMiddleFromTop);
        filled += IsFill(c) ? 1 : 0;
        back += IsBarBack(c) ? 1 : 0;
    }
    const double fraction = static_cast<double>(filled) / (kBarWidth - 4);
    checks.Expect(IsFill(image.At(kBarLeft + 4, kBarMiddleFromTop)), "the bar fills from its left end");
    checks.Expect(fraction > 0.2 && fraction < 0.85,
                  "the bar is part filled (" + std::to_string(static_cast<int>(fraction * 100)) + " %)");
    checks.Expect(back > 80, "the rest of the bar is dark (" + std::to_string(back) + " pixels)");

    // The consent form, as a person sees it over the loading screen.
    WriteScript(script, true, true);
    const std::filesystem::path dialog = out / "consent_screenshot.png";
    std::filesystem::remove(store);
    std::filesystem::remove(dialog);
    Picture form;
    if (!display.Run("--size 1280x720 --store " + store.string() + " --screenshot " + dialog.string() + " --frames 20") ||
        !form.Load(dialog)) {
        checks.Expect(false, "the consent dialog's picture was written");
    } else {
        checks.Expect(IsCard(form.At(400, 200)) && IsCard(form.At(880, 520)), "the consent card is in the middle");
        checks.Expect(IsAcceptBlue(form.At(kAcceptX - 100, kAcceptY + 20)), "its Accept button is blue");
        checks.Expect(!IsCard(form.At(100, 100)), "the loading screen shows, dimmed, around it");
    }

    // A click on Accept answers it, and start-up goes on to its end.
    WriteScript(script, true, false);
    const std::filesystem::path scenario = out / "consent_click.json";
    const std::filesystem::path timeline = out / "consent_timeline.jsonl";
    std::ofstream(scenario) << R"({"actions": [
      {"at": 0.5, "action": "mouse_button", "button": "left", "down": true, "x": )" << kAcceptX << R"(, "y": )"
                            << kAcceptY << R"(},
      {"at": 0.6, "action": "mouse_button", "button": "left", "down": false},
      {"at": 3.5, "action": "quit"}
    ]})";
    std::filesystem::remove(store);
    std::filesystem::remove(timeline);
    const bool ran = display.Run("--size 1280x720 --store " + store.string() + " --scenario " + scenario.string() +
                                 " --timeline " + timeline.string());
    const std::string lines = ReadAll(timeline);
    checks.Expect(ran, "the program ran the consent scenario");
    checks.Expect(lines.find(R"("event":"answered")") != std::string::npos &&
                      lines.find(R"("personalisedAds":true)") != std::string::npos,
                  "the click on Accept answered the form");
    const std::size_t answered = lines.find(R"("event":"answered")");
    const std::size_t started = lines.find(R"("event":"adverts_started")");
    checks.Expect(started != std::string::npos && started > answered, "the adverts start after the answer");
    checks.Expect(lines.find(R"("kind":"startup","event":"loading_end")") != std::string::npos, "start-up reaches its end");

    std::cout << (checks.failed() ? "boot check FAILED" : "boot check passed") << " (" << picture.string() << ")\n";
    return checks.failed() ? 1 : 0;
}
