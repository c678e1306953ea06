// Runs `snorflets` with no scene named under Xvfb, so it starts in the first scene, and checks
// the loading screen's picture: the dark backdrop, the bar's green fill covering part of it (the
// cold-start advert never loads, so the bar eases toward nine tenths and the game stays behind),
// and the dark rest of the bar.
//
// usage: desktop_boot_check --program PATH --out DIR
// Exit codes: 0 all checks passed, 1 a check failed, 77 no xvfb-run (the test is skipped).

#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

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

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;

    bool Load(const std::filesystem::path& file) {
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 3);
        if (data == nullptr) return false;
        pixels.assign(data, data + static_cast<std::ptrdiff_t>(width) * height * 3);
        stbi_image_free(data);
        return true;
    }
    // From the top-left corner.
    Rgb At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
};

bool IsFill(Rgb c) { return c.g > 150 && c.r < 140 && c.b < 150; }
bool IsBarBack(Rgb c) { return c.r < 30 && c.g < 30 && c.b < 45; }
bool IsBackdrop(Rgb c) { return c.r < 45 && c.g < 50 && c.b > 35 && c.b < 80; }

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path program;
    std::filesystem::path out = std::filesystem::temp_directory_path();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--program") program = argv[i + 1];
        else if (arg == "--out") out = argv[i + 1];
    }
    if (program.empty()) {
        std::cerr << "usage: desktop_boot_check --program PATH --out DIR\n";
        return 1;
    }
    const apps::tests::XvfbProgram display(program, kWidth, kHeight);
    if (!display.available()) return apps::tests::kSkipped;

    // Quick services; a cold-start advert allowed on this first open that never finishes loading.
    const std::filesystem::path script = out / "boot_sdk_script.json";
    std::ofstream(script) << R"({
      "analytics": { "dependencyCheck": { "latencyMs": 0 }, "setDefaults": { "latencyMs": 0 },
                     "fetchAndActivate": { "latencyMs": 0 },
                     "serverValues": { "show_open_ads": true, "show_open_ads_first_open": true } },
      "mediation": { "initialise": { "latencyMs": 0 } },
      "admob": { "consent": { "latencyMs": 0 }, "appOpen": { "load": { "latencyMs": 3600000 } } }
    })";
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

    std::cout << (checks.failed() ? "boot check FAILED" : "boot check passed") << " (" << picture.string() << ")\n";
    return checks.failed() ? 1 : 0;
}
