// Runs `snorflets --screenshot` under Xvfb and checks the picture against the demo scene: not
// blank, the sky in the camera's clear colour, each crate in its own colour where the main camera
// puts it, the HUD panel faded by its canvas group, text drawn in the coin label and the title
// (gold markup, white-to-orange gradient), the sign's text on its board, and the preview window
// showing a figure that the main camera must not show. Then the game scene: the HUD's gold text
// in gold on its dark panel.
//
// usage: desktop_screenshot_check --program PATH --out DIR
// Exit codes: 0 all checks passed, 1 a check failed, 77 no xvfb-run (the test is skipped).

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/common/demo_scene.h"
#include "apps/common/game_registration.h"
#include "apps/common/game_world.h"
#include "apps/desktop/tests/png_picture.h"
#include "apps/desktop/tests/xvfb_program.h"
#include "engine/kernel/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"

namespace {

// XvfbProgram gets this size and so does the headless UI module below. The two must agree, because
// rectangles worked out there are used directly as pixel positions in the picture.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Rgb {
    float r = 0, g = 0, b = 0;  // 0..1
};

// Reads a loaded PNG in the engine's screen coordinates, so that projected points and UI
// rectangles can be looked up without conversion. Load must have succeeded with a picture that is
// not empty before At or Count is called.
class Picture {
public:
    bool Load(const std::filesystem::path& file) { return image_.Load(file); }
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    // At engine screen coordinates: origin bottom-left, y up.
    Rgb At(float x, float y) const {
        // Clamping makes a point outside the picture read the nearest edge pixel, so a colour
        // comes back even for a point projected off screen.
        const int px = std::clamp(static_cast<int>(x), 0, image_.width - 1);
        // Rows are stored from the top down, so y is flipped: in a picture 720 high, y = 570 reads
        // row 149 and y = 0 reads row 719.
        const int py = std::clamp(image_.height - 1 - static_cast<int>(y), 0, image_.height - 1);
        const std::size_t i = image_.IndexOf(px, py);
        const std::vector<unsigned char>& pixels = image_.rgb;
        return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f};
    }
    // How many pixels of a screen rectangle pass a test.
    int Count(const engine::UiRect& rect, const std::function<bool(Rgb)>& test) const {
        int count = 0;
        // Both ends are cut to whole pixels and the far one is left out: x from 10.6 to 20.6
        // covers columns 10 to 19. An empty rectangle counts 0.
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.yMax()); ++y)
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.xMax()); ++x)
                if (test(At(static_cast<float>(x), static_cast<float>(y)))) ++count;
        return count;
    }
    std::size_t DistinctColours() const {
        // Each channel keeps its top five bits, which gives 32 x 32 x 32 = 32768 slots, so slight
        // shading differences can fall into one slot. For example (255, 8, 0) becomes 31, 1, 0 and
        // sets slot 31 * 1024 + 1 * 32 = 31776.
        std::vector<bool> seen(1u << 15, false);
        std::size_t distinct = 0;
        const std::vector<unsigned char>& pixels = image_.rgb;
        for (std::size_t i = 0; i + 2 < pixels.size(); i += 3) {
            const auto key = static_cast<std::size_t>((pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | (pixels[i + 2] >> 3));
            if (seen[key]) continue;
            seen[key] = true;
            ++distinct;
        }
        return distinct;
    }

private:
    apps::tests::RgbPicture image_;
};

std::string Describe(Rgb c) {
    std::ostringstream text;
    // Scaling by 255 and rounding brings back the byte values of the PNG, so a failure message can
    // be compared with the picture in an image viewer.
    text << "(" << std::lround(c.r * 255) << ", " << std::lround(c.g * 255) << ", " << std::lround(c.b * 255) << ")";
    return text.str();
}

// The tolerance is per channel and inclusive, and alpha is ignored. A tolerance of 0.02 allows
// about 5 steps out of 255.
bool Near(Rgb a, engine::Color b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Lighting scales a colour; its hue stays. Compares colours divided by their brightest channel.
bool SameHue(Rgb a, engine::Color b) {
    // The floor of 0.001 keeps black from dividing by zero. A lit (0.8, 0.2, 0.2) and a shaded
    // (0.4, 0.1, 0.1) both become (1, 0.25, 0.25) and match, while a black pixel stays at zero and
    // fails against a bright colour.
    const float am = std::max({a.r, a.g, a.b, 1e-3f});
    const float bm = std::max({b.r, b.g, b.b, 1e-3f});
    return std::abs(a.r / am - b.r / bm) < 0.2f && std::abs(a.g / am - b.g / bm) < 0.2f && std::abs(a.b / am - b.b / bm) < 0.2f;
}

}  // namespace

int main(int argc, char** argv) {
    const apps::tests::CheckOptions options(argc, argv, "desktop_screenshot_check");
    if (!options.complete()) return 1;
    const std::filesystem::path& out = options.out();
    const apps::tests::XvfbProgram display(options.program(), kWidth, kHeight);
    if (!display.available()) return apps::tests::kSkipped;

    const std::filesystem::path picture = out / "demo_screenshot.png";
    // A picture left by an earlier run would otherwise load and be judged as the result of this
    // one.
    std::filesystem::remove(picture);
    if (!display.Run("--scene " + std::string(apps::kDemoSceneName) + " --screenshot " + picture.string() + " --frames 5")) {
        std::cout << "FAIL: the program did not exit cleanly\n";
        return 1;
    }
    Picture image;
    if (!image.Load(picture)) {
        std::cout << "FAIL: no PNG at " << picture << "\n";
        return 1;
    }

    // The same scene, headless, says where things are.
    engine::Engine engine;
    auto& ui = engine.AddModule<engine::UiModule>(engine);
    // The size is set before the scene loads, so the rectangles read later are in the picture's
    // own pixels. This engine is not stepped, so the checks rely on the demo's objects still being
    // at their loaded places after the program's 5 frames.
    ui.SetScreenSize({kWidth, kHeight});
    apps::ActionRegistry actions;
    apps::RegisterGame(engine, actions);
    engine.LoadSceneNow(apps::kDemoSceneName);
    const engine::Camera* camera = engine::Camera::Main(engine);
    const engine::Vector2 screen{kWidth, kHeight};

    apps::tests::Checks checks;
    checks.Expect(image.width() == kWidth && image.height() == kHeight,
                  "the picture is " + std::to_string(kWidth) + "x" + std::to_string(kHeight));
    checks.Expect(image.DistinctColours() > 200, "the picture is not blank (" + std::to_string(image.DistinctColours()) + " colours)");
    // Every later check of this scene projects through the camera's view or compares with its
    // clear colour, so there is nothing to go on with.
    if (camera == nullptr) {
        checks.Expect(false, "the demo scene has a main camera");
        return 1;
    }
    const engine::CameraView view = camera->view();

    // This is x = 960 and row 149 from the top, a spot that has to stay free of scene objects and
    // HUD.
    const Rgb sky = image.At(kWidth * 0.75f, kHeight - 150.0f);
    checks.Expect(Near(sky, view.clearColor, 0.02f), "sky in the camera's clear colour: " + Describe(sky));

    for (const char* name : {"RedCrate", "BlueCrate", "YellowCrate", "TealBall", "PlayerBody", "Floor"}) {
        const engine::GameObject* object = engine.Find(name);
        if (object == nullptr) {
            checks.Expect(false, std::string(name) + " is in the scene");
            continue;
        }
        engine::Vector3 point = object->transform().position();
        // The floor is probed at a fixed world point instead of its own position. The camera must
        // see bare floor there, so an object placed in front of that point breaks the check.
        if (std::string(name) == "Floor") point = {4.0f, 0.0f, -4.0f};
        const engine::Vector3 at = view.WorldToScreenPoint(point, screen);
        const Rgb seen = image.At(at.x, at.y);
        const engine::Color expected = object->GetComponent<engine::MeshRenderer>()->color();
        // Hue is compared because lighting darkens the surface. The depth test is needed as well,
        // since a point behind the camera can still yield screen coordinates and At would return
        // some colour for them.
        checks.Expect(at.z > 0.0f && SameHue(seen, expected),
                      std::string(name) + " at (" + std::to_string(std::lround(at.x)) + ", " + std::to_string(std::lround(at.y)) +
                          ") in its colour: " + Describe(seen));
    }

    // The figure's place is projected through the main camera, and plain sky is expected there.
    // This only works while nothing else in the scene stands on that line of sight.
    const engine::Vector3 figure = view.WorldToScreenPoint(engine.Find("PreviewFigure")->transform().position(), screen);
    const Rgb behindFigure = image.At(figure.x, figure.y);
    checks.Expect(Near(behindFigure, view.clearColor, 0.02f),
                  "the main camera leaves out the model-preview figure: sky " + Describe(behindFigure));

    // The path must name an existing object with a RectTransform, because both lookups are
    // dereferenced at once.
    auto rectOf = [&](const char* path) { return engine.Find(path)->GetComponent<engine::RectTransform>()->screenRect(); };
    const engine::UiRect panel = rectOf("Hud/CoinPanel");
    const Rgb panelCorner = image.At(panel.xMax() - 4.0f, panel.y + 4.0f);
    // The canvas group fades the panel to 0.9 over the sky.
    const engine::Color faded = engine::Color::Lerp(view.clearColor, {0.10f, 0.10f, 0.16f, 1.0f}, 0.9f);
    checks.Expect(Near(panelCorner, faded, 0.03f), "HUD panel faded by its canvas group: " + Describe(panelCorner));

    const engine::UiRect label = rectOf("Hud/CoinPanel/CoinLabel");
    // Gold needs blue below 0.45 and white needs it above 0.8, so no pixel counts for both.
    // Blended glyph edges may count for neither, which is why the limits are low pixel counts.
    const int gold = image.Count(label, [](Rgb c) { return c.r > 0.7f && c.g > 0.55f && c.b < 0.45f; });
    const int white = image.Count(label, [](Rgb c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; });
    checks.Expect(gold > 40, "coin label: \"Coins\" in gold markup (" + std::to_string(gold) + " pixels)");
    checks.Expect(white > 15, "coin label: the count in white (" + std::to_string(white) + " pixels)");

    const engine::UiRect title = rectOf("Hud/Title");
    // With y up, the top band starts at 0.62 of the height. For a title 50 high the bands are 0 to
    // 19 and 31 to 50, and the middle, where the gradient mixes, is left out.
    const engine::UiRect titleTop{title.x, title.y + title.height * 0.62f, title.width, title.height * 0.38f};
    const engine::UiRect titleBottom{title.x, title.y, title.width, title.height * 0.38f};
    const auto whitish = [](Rgb c) { return c.r > 0.85f && c.g > 0.8f && c.b > 0.75f; };
    const auto orange = [](Rgb c) { return c.r > 0.8f && c.g > 0.35f && c.g < 0.75f && c.b < 0.45f; };
    const int topWhite = image.Count(titleTop, whitish);
    const int bottomOrange = image.Count(titleBottom, orange);
    // The two tests exclude each other through blue, so a title in one flat colour fails at least
    // one of the two minimum counts. Comparing the bands also catches a gradient drawn upside
    // down.
    checks.Expect(topWhite > 40 && image.Count(titleBottom, whitish) < topWhite,
                  "title gradient: white at the top (" + std::to_string(topWhite) + " pixels)");
    checks.Expect(bottomOrange > 40 && image.Count(titleTop, orange) < bottomOrange,
                  "title gradient: orange at the bottom (" + std::to_string(bottomOrange) + " pixels)");

    const engine::Vector3 signCentre = view.WorldToScreenPoint(engine.Find("SignText")->transform().position(), screen);
    // A box of 140 by 24 pixels centred on the projected text position.
    const engine::UiRect signArea{signCentre.x - 70.0f, signCentre.y - 12.0f, 140.0f, 24.0f};
    const int signText = image.Count(signArea, [](Rgb c) { return c.r > 0.7f && c.g > 0.55f && c.b < 0.4f; });
    checks.Expect(signText > 30, "the sign shows its text on the board (" + std::to_string(signText) + " pixels)");

    const engine::UiRect window = rectOf("Hud/PreviewWindow");
    // The top left corner, 6 pixels in. With a tenth of the background showing through, red 0.12
    // over pure white would read 0.108 + 0.1 = 0.208, still within the 0.1 tolerance used here.
    const Rgb windowCorner = image.At(window.x + 6.0f, window.yMax() - 6.0f);
    // Faded to 0.9 like the panel, over whatever the scene has behind it.
    checks.Expect(Near(windowCorner, {0.12f, 0.14f, 0.30f, 1.0f}, 0.1f), "preview window cleared to its colour: " + Describe(windowCorner));
    const Rgb windowCentre = image.At(window.center().x, window.center().y);
    checks.Expect(SameHue(windowCentre, {1.0f, 0.2f, 0.8f, 1.0f}), "preview window shows the figure: " + Describe(windowCentre));

    // The game scene: the HUD's gold over the follow camera's view.
    const std::filesystem::path gamePicture = out / "game_screenshot.png";
    std::filesystem::remove(gamePicture);
    Picture game;
    // A failure here is recorded instead of ending the program, so the demo scene's results still
    // reach the summary. Load is not tried after a failed run.
    if (!display.Run("--scene " + std::string(apps::kGameSceneName) + " --screenshot " + gamePicture.string() + " --frames 30") ||
        !game.Load(gamePicture)) {
        checks.Expect(false, "the game scene's screenshot was written");
    } else {
        engine::Engine gameEngine;
        auto& gameUi = gameEngine.AddModule<engine::UiModule>(gameEngine);
        gameUi.SetScreenSize({kWidth, kHeight});
        apps::ActionRegistry gameActions;
        // The result is kept in a local so that it lives until the end of this block, through the
        // steps and the lookups.
        const auto session = apps::RegisterGame(gameEngine, gameActions);
        gameEngine.LoadSceneNow(apps::kGameSceneName);
        // As many steps as the program drew frames, so the HUD is compared at the same point of
        // the scene's run.
        for (int frame = 0; frame < 30; ++frame) gameEngine.Step(16'667);
        const engine::GameObject* goldText = gameEngine.Find("MasterUI/Screens/InGameUI/GoldPanel/GoldText");
        if (goldText == nullptr) {
            checks.Expect(false, "the game scene shows the HUD's gold text");
        } else {
            const engine::UiRect rect = goldText->GetComponent<engine::RectTransform>()->screenRect();
            const int goldPixels = game.Count(rect, [](Rgb c) { return c.r > 0.8f && c.g > 0.65f && c.b < 0.45f; });
            const Rgb corner = game.At(rect.x + 3.0f, rect.y + 3.0f);
            checks.Expect(goldPixels > 150, "the HUD's gold text is drawn in gold (" + std::to_string(goldPixels) + " pixels)");
            // Only the balance of channels is tested: bluish and low in red, which gold text
            // pixels cannot satisfy.
            checks.Expect(corner.b > corner.r && corner.r < 0.35f, "around it the dark gold panel: " + Describe(corner));
        }
        // Objects go first, while the session and the action registry still exist. Locals are
        // destroyed in reverse order, so both of those would otherwise be gone before the engine.
        gameEngine.DestroyAllObjects();
    }

    std::cout << (checks.failed() ? "screenshot check FAILED" : "screenshot check passed") << " (" << picture.string() << ")\n";
    return checks.failed() ? 1 : 0;
}
