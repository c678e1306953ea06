// Opens the shop, the rebirth screen and the collection in the desktop program under Xvfb, each
// from the HUD's own menu button through the mouse pointer, and checks the pictures: the shop's
// preview holds the worn model, a mouse drag over the preview turns the model and not the camera
// behind the shop, the rebirth screen shows its two buttons, and the collection shows unseen
// figures as black silhouettes and turns to its second page under a mouse swipe.
//
// usage: desktop_screen_screenshot_check --program PATH --scenarios DIR --out DIR
// Exit codes: 0 all checks passed, 1 a check failed, 77 no xvfb-run (the test is skipped).

#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "apps/desktop/tests/picture_probes.h"
#include "apps/desktop/tests/png_picture.h"
#include "apps/desktop/tests/xvfb_program.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The click comes at 1 s; by frame 150 the screen is open and settled.
constexpr int kFrames = 150;

using apps::tests::PictureProbe;
using apps::tests::RgbPicture;

struct ScreenCase {
    const char* name;
    std::vector<PictureProbe> probes;
};

// A window rectangle, y down, right and bottom excluded.
struct Area {
    int left;
    int top;
    int right;
    int bottom;
    const char* what;
};

// How many pixels of `area` differ between two pictures of the same size by more than the
// tolerance in some channel.
int Differing(const RgbPicture& a, const RgbPicture& b, const Area& area) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (!apps::tests::NearRgb(apps::tests::PixelAt(a, x, y), apps::tests::PixelAt(b, x, y))) ++count;
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    const apps::tests::CheckOptions options(argc, argv, "desktop_screen_screenshot_check", {{"--scenarios", "DIR"}});
    if (!options.complete()) return 1;
    const std::filesystem::path scenarios = options.Path("--scenarios");
    const std::filesystem::path& out = options.out();
    apps::tests::XvfbProgram display(options.program(), kWidth, kHeight);
    if (!display.available()) return apps::tests::kSkipped;
    apps::tests::Checks checks;

    const std::vector<ScreenCase> cases = {
        {"screen_shop",
         {{800, 120, {76, 115, 178}, "the preview's backdrop"},
          {980, 230, {178, 70, 210}, "the worn model's shirt in the preview"},
          {980, 160, {192, 159, 133}, "the worn model's head in the preview"},
          {95, 150, {56, 64, 107}, "the worn skin's card is open (owned)"},
          {87, 215, {242, 191, 51}, "the frame round the selected card"},
          {255, 150, {25, 29, 48}, "a card not owned, under its lock"},
          {247, 215, {25, 29, 48}, "no frame round a card not selected"},
          {160, 195, {207, 80, 230}, "the worn skin's icon in the shirt the preview wears"},
          {320, 195, {36, 104, 47}, "the next skin's icon in its own shirt, under its lock"},
          {1145, 55, {191, 64, 64}, "the close button"}}},
        // The same shop, with the left button held down over the preview and dragged 380 pixels
        // to the right: the model stands turned side-on.
        {"screen_shop_drag",
         {{800, 120, {76, 115, 178}, "the preview's backdrop"},
          {1145, 55, {191, 64, 64}, "the close button"}}},
        {"screen_rebirth",
         {{400, 525, {51, 178, 89}, "the Rebirth button"},
          {680, 525, {191, 64, 64}, "the Close button"},
          {400, 430, {13, 13, 26}, "the empty part of the progress bar"}}},
        {"screen_collection",
         {{210, 180, {0, 0, 0}, "an unseen figure's silhouette"},
          {1115, 55, {191, 64, 64}, "the close button"},
          {295, 200, {32, 37, 65}, "the panel between two cards"}}},
        // The same collection after a real mouse swipe to the left over its cards: the second
        // page, with the one figure the first page had no room for.
        {"screen_collection_swipe",
         {{210, 180, {0, 0, 0}, "the last figure's silhouette, first on the second page"},
          {380, 180, {32, 37, 65}, "the panel where the first page's second card was"},
          {165, 75, {76, 76, 127}, "the previous page button"}}},
    };
    std::vector<std::pair<std::string, RgbPicture>> shots;
    for (const ScreenCase& screen : cases) {
        const std::filesystem::path picture = out / (std::string(screen.name) + ".png");
        std::filesystem::remove(picture);
        const bool ran = display.Run("--scene Game --size 1280x720 --scenario " +
                                     (scenarios / (std::string(screen.name) + ".json")).string() + " --screenshot " +
                                     picture.string() + " --frames " + std::to_string(kFrames));
        checks.Expect(ran, std::string(screen.name) + ": the program ran");
        RgbPicture shot;
        const bool read = ran && shot.Load(picture) && shot.width == kWidth && shot.height == kHeight;
        checks.Expect(read, std::string(screen.name) + ": the screenshot reads back");
        if (!read) continue;
        apps::tests::ExpectProbes(checks, shot, screen.probes, screen.name);
        shots.emplace_back(screen.name, std::move(shot));
    }

    // The drag turned the model in the preview, and nothing behind the shop moved: the game's
    // camera did not turn and the player did not slap.
    const auto shotOf = [&](const std::string& name) -> const RgbPicture* {
        for (const auto& [shotName, picture] : shots)
            if (shotName == name) return &picture;
        return nullptr;
    };
    const RgbPicture* still = shotOf("screen_shop");
    const RgbPicture* dragged = shotOf("screen_shop_drag");
    checks.Expect(still != nullptr && dragged != nullptr, "screen_shop_drag: both shop pictures to compare");
    if (still != nullptr && dragged != nullptr) {
        const int turned = Differing(*still, *dragged, {770, 90, 1190, 470, "the preview"});
        checks.Expect(turned > 2000, "screen_shop_drag: the drag changed " + std::to_string(turned) +
                                         " pixels of the preview, wanted more than 2000");
        for (const Area& behind : {Area{0, 0, 60, 720, "the game left of the shop"},
                                   Area{1220, 0, 1280, 720, "the game right of the shop"},
                                   Area{0, 0, 1280, 30, "the game above the shop"},
                                   Area{0, 690, 1280, 720, "the game below the shop"}}) {
            const int moved = Differing(*still, *dragged, behind);
            checks.Expect(moved == 0, std::string("screen_shop_drag: ") + behind.what + " changed in " +
                                          std::to_string(moved) + " pixels, wanted none");
        }
    }
    std::cout << (checks.failed() ? "screen check FAILED" : "screen check passed") << " (" << out.string() << ")\n";
    return checks.failed() ? 1 : 0;
}
