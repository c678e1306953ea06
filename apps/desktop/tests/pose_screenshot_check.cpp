// Plays each of the player's moves in the desktop program under Xvfb, from keys pressed by a
// scenario, takes a picture mid-move and compares the part of the window where the player stands
// with the picture of the player standing still at the same moment: every move must change the
// player's pixels visibly, while a second standing picture must match the first.
//
// usage: desktop_pose_screenshot_check --program PATH --out DIR
// Exit codes: 0 all checks passed, 1 a check failed, 77 no xvfb-run (the test is skipped).

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "apps/desktop/tests/png_picture.h"
#include "apps/desktop/tests/xvfb_program.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

using Image = apps::tests::RgbPicture;

// The share of pixels that differ visibly between two pictures in the player's part of the
// window: the middle, between the far walls and the row of HUD buttons (rows from the top).
double ChangedShare(const Image& a, const Image& b) {
    const int x0 = kWidth * 3 / 10, x1 = kWidth * 7 / 10;
    const int y0 = kHeight * 3 / 10, y1 = kHeight * 82 / 100;
    long changed = 0;
    long total = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = a.IndexOf(x, y);
            int largest = 0;
            for (std::size_t c = 0; c < 3; ++c) largest = std::max(largest, std::abs(int{a.rgb[i + c]} - int{b.rgb[i + c]}));
            if (largest > 20) ++changed;
            ++total;
        }
    }
    return total > 0 ? static_cast<double>(changed) / static_cast<double>(total) : 0.0;
}

struct Move {
    const char* name;
    // Key actions: {key, down, seconds}.
    std::vector<std::tuple<const char*, bool, double>> keys;
    int frame;  // of the picture, at 60 a second
};

std::string ScenarioOf(const Move& move) {
    std::string text = "{\"actions\": [";
    bool first = true;
    for (const auto& [key, down, at] : move.keys) {
        if (!first) text += ",";
        first = false;
        text += "{\"at\": " + std::to_string(at) + ", \"action\": \"key\", \"key\": \"" + key +
                "\", \"down\": " + (down ? "true" : "false") + "}";
    }
    return text + "]}\n";
}

}  // namespace

int main(int argc, char** argv) {
    const apps::tests::CheckOptions options(argc, argv, "desktop_pose_screenshot_check");
    if (!options.complete()) return 1;
    const std::filesystem::path& out = options.out();
    const apps::tests::XvfbProgram display(options.program(), kWidth, kHeight);
    if (!display.available()) return apps::tests::kSkipped;
    const std::filesystem::path folder = out / "pose_screenshots";
    std::filesystem::create_directories(folder);
    apps::tests::Checks checks;

    // Keys go down a second in, once the scene has settled; the picture is taken mid-move.
    const std::vector<Move> moves = {
        {"standing", {}, 96},
        {"standing again", {}, 96},
        {"walk", {{"left shift", true, 1.0}, {"w", true, 1.0}}, 96},
        {"run", {{"w", true, 1.0}}, 96},
        {"jump", {{"space", true, 1.0}, {"space", false, 1.1}}, 75},
        {"fall", {{"space", true, 1.0}, {"space", false, 1.1}}, 108},
        {"crouch", {{"c", true, 1.0}}, 96},
        {"crawl", {{"x", true, 1.0}, {"x", false, 1.1}}, 130},
        {"roll", {{"q", true, 1.0}, {"q", false, 1.1}}, 84},
        {"strafe", {{"z", true, 1.0}, {"d", true, 1.0}}, 96},
        {"slap", {{"r", true, 1.0}, {"r", false, 1.1}}, 84},
    };
    std::vector<std::optional<Image>> pictures;
    for (const Move& move : moves) {
        const std::string stem = std::string(move.name) == "standing again" ? "standing_again" : move.name;
        const std::filesystem::path scenario = folder / (stem + ".json");
        const std::filesystem::path picture = folder / (stem + ".png");
        std::filesystem::remove(picture);
        std::ofstream(scenario) << ScenarioOf(move);
        const bool ran = display.Run("--scene Game --scenario " + scenario.string() + " --screenshot " + picture.string() +
                                     " --frames " + std::to_string(move.frame));
        pictures.push_back(ran ? apps::tests::ReadPng(picture) : std::nullopt);
        checks.Expect(pictures.back().has_value() && pictures.back()->width == kWidth,
                      std::string("the picture of ") + move.name + " was written");
    }
    if (pictures[0] && pictures[1]) {
        const double same = ChangedShare(*pictures[0], *pictures[1]);
        checks.Expect(same < 0.002, "two standing pictures match (" + std::to_string(same * 100.0) + "% differ)");
    }
    for (std::size_t i = 2; i < moves.size(); ++i) {
        if (!pictures[0] || !pictures[i]) continue;
        const double share = ChangedShare(*pictures[0], *pictures[i]);
        checks.Expect(share > 0.01, std::string(moves[i].name) + " changes the player's pixels (" +
                                        std::to_string(share * 100.0) + "% differ from standing)");
    }
    std::cout << (checks.failed() ? "pose screenshot check FAILED" : "pose screenshot check passed") << " ("
              << folder.string() << ")\n";
    return checks.failed() ? 1 : 0;
}
