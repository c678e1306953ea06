// Shows an interstitial in the desktop program under Xvfb and checks what a person sees: the
// overlay covers the game (its curtain, the format's card, the close button) and the banner
// waits under it; then a scripted mouse click on the close button closes it, and so does a
// scripted touch: the game is back, the banner shows at the bottom, and the timeline has the
// close and the caller's continuation.
//
// usage: desktop_advert_check --program PATH --scenarios DIR --out DIR
// Exit codes: 0 all checks passed, 1 a check failed, 77 no xvfb-run (the test is skipped).

#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/desktop/tests/png_picture.h"
#include "apps/desktop/tests/timeline_file.h"
#include "apps/desktop/tests/xvfb_program.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFrames = 280;

struct Shot : apps::tests::RgbPicture {
    // Near `expected` (0..255 each) at window pixel (x, y), y down.
    bool Near(int x, int y, int r, int g, int b, int tolerance = 24) const {
        const std::size_t i = IndexOf(x, y);
        return std::abs(rgb[i] - r) <= tolerance && std::abs(rgb[i + 1] - g) <= tolerance && std::abs(rgb[i + 2] - b) <= tolerance;
    }
};

bool Has(const std::vector<nlohmann::json>& events, const std::string& kind, const std::string& field,
         const std::string& value) {
    for (const auto& event : events)
        if (event.value("kind", "") == kind && event.value(field, "") == value) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const apps::tests::CheckOptions options(argc, argv, "desktop_advert_check", {{"--scenarios", "DIR"}});
    if (!options.complete()) return 1;
    const std::filesystem::path scenarios = options.Path("--scenarios");
    const std::filesystem::path& out = options.out();
    apps::tests::XvfbProgram display(options.program(), kWidth, kHeight);
    if (!display.available()) return apps::tests::kSkipped;
    apps::tests::Checks checks;

    const auto run = [&](const char* name, Shot& shot, std::vector<nlohmann::json>& timeline) {
        const std::filesystem::path picture = out / (std::string(name) + ".png");
        const std::filesystem::path events = out / (std::string(name) + "_timeline.jsonl");
        std::filesystem::remove(picture);
        std::filesystem::remove(events);
        const bool ran = display.Run("--scene Game --size 1280x720 --scenario " + (scenarios / (std::string(name) + ".json")).string() +
                                     " --screenshot " + picture.string() + " --frames " + std::to_string(kFrames) +
                                     " --timeline " + events.string());
        checks.Expect(ran, std::string(name) + ": the program ran");
        checks.Expect(ran && shot.Load(picture), std::string(name) + ": the screenshot reads back");
        timeline = apps::tests::ReadTimeline(events);
        return ran;
    };

    Shot shown;
    std::vector<nlohmann::json> shownEvents;
    if (run("advert_show", shown, shownEvents) && shown.width == kWidth) {
        checks.Expect(shown.Near(40, 360, 15, 20, 38), "the curtain covers the game at the left edge");
        checks.Expect(shown.Near(640, 420, 245, 143, 41), "the interstitial's orange card is in the middle");
        checks.Expect(shown.Near(1120, 30, 217, 46, 46), "the close button is at the top right");
        checks.Expect(shown.Near(640, 705, 15, 20, 38), "the banner is covered by the advert");
        checks.Expect(Has(shownEvents, "advert", "event", "on_screen"), "the timeline has the advert on screen");
        checks.Expect(!Has(shownEvents, "analytics", "name", "inters_close"), "nothing closed it by itself");
    }
    // Closed by a mouse click, and by a finger on the close button.
    for (const char* name : {"advert_close", "advert_touch"}) {
        Shot closed;
        std::vector<nlohmann::json> closedEvents;
        if (!run(name, closed, closedEvents) || closed.width != kWidth) continue;
        const std::string how = std::string(name) + ": ";
        checks.Expect(!closed.Near(40, 360, 15, 20, 38), how + "the press closed the curtain");
        checks.Expect(!closed.Near(640, 420, 245, 143, 41), how + "the card is gone");
        checks.Expect(closed.Near(640, 705, 255, 255, 255, 10), how + "the white banner shows at the bottom");
        checks.Expect(Has(closedEvents, "analytics", "name", "inters_close"), how + "the timeline has inters_close");
        checks.Expect(Has(closedEvents, "advert", "event", "interstitial_done"), how + "the caller's continuation ran");
    }
    std::cout << (checks.failed() ? "advert check FAILED" : "advert check passed") << " (" << out.string() << ")\n";
    return checks.failed() ? 1 : 0;
}
