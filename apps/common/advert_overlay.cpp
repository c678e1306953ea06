/*
 * Draws what the advert stage reports and turns presses back into calls on that stage. Each GUI
 * pass shows one layer only: the consent form first, else the full-screen advert, else the loaded
 * and visible views. The static rectangle functions derive every button and view position from the
 * screen size alone or with the view or answer asked for, so other code can find the same spots
 * without drawing. The overlay keeps no advert state of its own, so a change on the stage shows at
 * the next pass.
 */
#include "apps/common/advert_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_module.h"
#include "engine/kernel/engine.h"
#include "engine/ui/ui_module.h"
#include "sdk/ads/ad_view_size.h"

namespace apps {

namespace {

using engine::Color;
using engine::ImmediateTextStyle;
using engine::TextAlignment;
using engine::UiRect;
using engine::Vector2;

// Opaque, so nothing of the game shows through. It also serves as the dark ink on the
// accent-coloured card.
constexpr Color kCurtain{0.06f, 0.08f, 0.15f, 1.0f};
constexpr Color kCloseFill{0.85f, 0.18f, 0.18f, 1.0f};

Color AccentOf(const std::string& format) {
    if (format == "rewarded") return {0.22f, 0.72f, 0.36f, 1.0f};
    if (format == "app_open") return {0.30f, 0.50f, 0.95f, 1.0f};
    return {0.96f, 0.56f, 0.16f, 1.0f};
}

// The last return is what names "mrec" and "admob_mrec", and it catches unknown formats too; a new
// format needs its own line above it.
const char* TitleOf(const std::string& format) {
    if (format == "rewarded") return "Rewarded advert";
    if (format == "app_open") return "App-open advert";
    if (format == "interstitial") return "Interstitial advert";
    if (format == "banner" || format == "admob_banner") return "Banner";
    return "Medium rectangle";
}

ImmediateTextStyle Text(float size, Color color, bool bold = false) {
    return {size, color, bold, TextAlignment::MiddleCenter};
}

}  // namespace

// The 170 is the 146 of width plus a right margin of 24, equal to the top one. On a screen 1280
// wide the button runs from x = 1110 to 1256.
UiRect AdvertOverlay::CloseRect(Vector2 screen) { return {screen.x - 170.0f, 24.0f, 146.0f, 56.0f}; }

UiRect AdvertOverlay::ViewRect(const sdk::StagedView& view, Vector2 screen) {
    const bool rectangle = view.format == "mrec" || view.format == "admob_mrec";
    // Only the two rectangle formats have a fixed size; anything else is laid out as a banner
    // whose size follows the screen width.
    const sdk::AdViewSize size = rectangle ? sdk::kMediumRectangleSize : sdk::AdaptiveBannerSize(screen.x);
    const float width = size.width;
    const float height = size.height;
    const int anchor = static_cast<int>(view.position);
    // Starts centred on both axes; the switch then moves x for the left and right columns, and the
    // anchor number moves y for the top and bottom rows.
    float x = (screen.x - width) / 2.0f;
    float y = (screen.y - height) / 2.0f;
    switch (view.position) {
        case sdk::AdViewPosition::TopLeft:
        case sdk::AdViewPosition::CenterLeft:
        case sdk::AdViewPosition::BottomLeft: x = 0.0f; break;
        case sdk::AdViewPosition::TopRight:
        case sdk::AdViewPosition::CenterRight:
        case sdk::AdViewPosition::BottomRight: x = screen.x - width; break;
        default: break;
    }
    // This relies on the numeric order of AdViewPosition: 0 to 2 are the top row, 6 and up the
    // bottom row, and what lies between stays centred. Reordering the enum would put views in the
    // wrong row.
    if (anchor <= 2) y = 0.0f;
    if (anchor >= 6) y = screen.y - height;
    return {x, y, width, height};
}

UiRect AdvertOverlay::ConsentCardRect(Vector2 screen) {
    // Takes 80% of the screen up to a cap. On 1280 x 720 both caps apply, giving a 640 x 360 card
    // at (320, 180).
    const float width = std::min(screen.x * 0.8f, 640.0f);
    const float height = std::min(screen.y * 0.8f, 360.0f);
    return {(screen.x - width) / 2.0f, (screen.y - height) / 2.0f, width, height};
}

UiRect AdvertOverlay::ConsentButtonRect(bool accept, Vector2 screen) {
    const UiRect card = ConsentCardRect(screen);
    // The 72 is three gaps of 24: left, between and right. A card 640 wide gives buttons of 284,
    // with decline at 24 and accept at 332 from the card's left edge. The 84 below is the button's
    // height of 60 plus a bottom gap of 24.
    const float width = (card.width - 72.0f) / 2.0f;
    const float x = accept ? card.x + card.width - 24.0f - width : card.x + 24.0f;
    return {x, card.y + card.height - 84.0f, width, 60.0f};
}

void AdvertOverlay::OnImmediateGui(engine::ImmediateUi& ui) {
    const auto* module = engine().GetModule<engine::UiModule>();
    if (module == nullptr) return;
    const Vector2 screen = module->settings().screenSize;
    // Must come before the early returns: the cursor has to hear on every pass whether something
    // modal is up, also when nothing is, or it would not be captured again.
    cursor_.Follow(engine().GetModule<engine::InputModule>(), stage_.fullScreen().has_value() || stage_.consentFormShown());
    if (stage_.consentFormShown()) {
        DrawConsentForm(ui, screen);
        return;
    }
    // A full-screen advert covers everything, the banners too.
    if (const auto& advert = stage_.fullScreen()) {
        DrawFullScreen(ui, *advert, screen);
        return;
    }
    for (const auto& [key, view] : stage_.views())
        if (view.loaded && view.visible) DrawView(ui, key, view, screen);
}

void AdvertOverlay::DrawConsentForm(engine::ImmediateUi& ui, Vector2 screen) {
    constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
    constexpr Color kCard{0.97f, 0.97f, 0.99f, 1.0f};
    constexpr Color kInk{0.12f, 0.13f, 0.20f, 1.0f};
    constexpr Color kAccept{0.16f, 0.45f, 0.90f, 1.0f};
    constexpr Color kDecline{0.80f, 0.82f, 0.88f, 1.0f};
    ui.Box({0.0f, 0.0f, screen.x, screen.y}, kDim);
    const UiRect card = ConsentCardRect(screen);
    ui.Box(card, kCard);
    ui.Label({card.x, card.y + 24.0f, card.width, 44.0f}, "Your privacy", Text(32.0f, kInk, true));
    ui.Label({card.x + 24.0f, card.y + 92.0f, card.width - 48.0f, 30.0f},
             "We and our advertising partners would like to use", Text(20.0f, kInk));
    ui.Label({card.x + 24.0f, card.y + 122.0f, card.width - 48.0f, 30.0f},
             "your data to show adverts that suit you.", Text(20.0f, kInk));
    ui.Label({card.x + 24.0f, card.y + 166.0f, card.width - 48.0f, 30.0f},
             "You can change your mind in the settings.", Text(18.0f, kInk));
    const UiRect decline = ConsentButtonRect(false, screen);
    const UiRect accept = ConsentButtonRect(true, screen);
    ui.Box(decline, kDecline);
    ui.Box(accept, kAccept);
    // The boxes above give the look and the invisible buttons only take the press. The else-if
    // lets at most one answer through per pass. The labels that follow use local rectangles, so
    // they don't depend on the form still being up.
    if (ui.Button(decline, kConsentDecline, Text(24.0f, kInk, true), engine::ImmediateButtonLook::Invisible))
        stage_.AnswerConsentForm(false);
    else if (ui.Button(accept, kConsentAccept, Text(24.0f, Color::White(), true), engine::ImmediateButtonLook::Invisible))
        stage_.AnswerConsentForm(true);
    ui.Label(decline, kConsentDecline, Text(24.0f, kInk, true));
    ui.Label(accept, kConsentAccept, Text(24.0f, Color::White(), true));
}

void AdvertOverlay::DrawFullScreen(engine::ImmediateUi& ui, const sdk::StagedFullScreen& advert, Vector2 screen) {
    const Color accent = AccentOf(advert.format);
    ui.Box({0.0f, 0.0f, screen.x, screen.y}, kCurtain);
    // On 1280 x 720 the width is capped at 760 (60% would be 768) while the height is 55%, so 396.
    const float cardWidth = std::min(screen.x * 0.6f, 760.0f);
    const float cardHeight = std::min(screen.y * 0.55f, 420.0f);
    const UiRect card{(screen.x - cardWidth) / 2.0f, (screen.y - cardHeight) / 2.0f, cardWidth, cardHeight};
    ui.Box(card, accent);
    ui.Label({card.x, card.y + 20.0f, card.width, 30.0f}, "ADVERTISEMENT", Text(18.0f, kCurtain, true));
    ui.Label({card.x, card.y + 90.0f, card.width, 60.0f}, TitleOf(advert.format), Text(40.0f, Color::White(), true));
    ui.Label({card.x, card.y + 160.0f, card.width, 30.0f}, "unit " + advert.unit, Text(20.0f, kCurtain));
    // Real time, so the countdown doesn't depend on game time. The stage's shown and closing times
    // must be on the same clock for the differences below to mean anything.
    const std::int64_t now = engine().time().realMicros();
    std::string countdown;
    if (advert.closesAtMicros) {
        // Rounded up, so 2.1 s left reads "3 s" and 0 appears only once the time is reached; past
        // that, the clamp keeps it from going negative.
        const auto left = static_cast<long long>(std::ceil(std::max<double>(0.0, static_cast<double>(*advert.closesAtMicros - now) / 1e6)));
        countdown = "Ends in " + std::to_string(left) + " s";
    } else {
        // With no closing time the whole seconds since showing are counted, rounded down: after
        // 1.9 s it reads "Watch 4 s more", and from 5 s on "Finished". The text is only a hint, as
        // the close button works throughout.
        const auto shown = static_cast<long long>((now - advert.shownAtMicros) / 1'000'000);
        constexpr long long kWatch = 5;
        countdown = shown < kWatch ? "Watch " + std::to_string(kWatch - shown) + " s more, or close it"
                                   : "Finished: close it to go on";
    }
    ui.Label({card.x, card.y + cardHeight - 80.0f, card.width, 40.0f}, countdown, Text(24.0f, Color::White(), true));
    const UiRect close = CloseRect(screen);
    ui.Box(close, kCloseFill);
    // `advert` refers to the stage's own data, which closing may clear, so nothing after this
    // press may read it.
    if (ui.Button(close, kCloseLabel, Text(22.0f, Color::White(), true), engine::ImmediateButtonLook::Invisible))
        stage_.CloseFullScreen();
    ui.Label(close, kCloseLabel, Text(22.0f, Color::White(), true));
}

void AdvertOverlay::DrawView(engine::ImmediateUi& ui, const std::string& key, const sdk::StagedView& view,
                             Vector2 screen) {
    const UiRect rect = ViewRect(view, screen);
    // A transparent background still shows where the advert is.
    Color fill{view.background.r, view.background.g, view.background.b, view.background.a};
    if (fill.a < 0.05f) fill = {0.18f, 0.18f, 0.22f, 0.9f};
    const bool light = fill.r + fill.g + fill.b > 1.5f;
    const Color ink = light ? Color{0.1f, 0.1f, 0.15f, 1.0f} : Color::White();
    // The key in the name keeps the windows of several views apart. Inside, coordinates count from
    // the window's own corner, hence the rectangle at (0, 0).
    ui.BeginWindow("advert " + key, rect);
    const UiRect inside{0.0f, 0.0f, rect.width, rect.height};
    ui.Box(inside, fill);
    ui.Box({4.0f, 4.0f, 36.0f, 18.0f}, {0.96f, 0.76f, 0.1f, 1.0f});
    ui.Label({4.0f, 4.0f, 36.0f, 18.0f}, "Ad", Text(13.0f, Color::Black(), true));
    ui.Label(inside, std::string(TitleOf(view.format)) + "  " + view.unit, Text(16.0f, ink, true));
    // The whole view is the button, and the key tells the stage which advert was clicked.
    if (ui.Button(inside, "advert " + key, Text(14.0f, ink), engine::ImmediateButtonLook::Invisible)) stage_.ClickView(key);
    ui.EndWindow();
}

void AddAdvertOverlay(engine::Engine& engine, sdk::AdStage& stage) {
    // The close_advert action reads this same flag, and with it set presses the close for a
    // script.
    stage.SetClosedByPerson(true);
    engine::GameObject& object = engine.CreateGameObject("AdvertOverlay");
    engine.DontDestroyOnLoad(object);
    // The component keeps a reference to the stage, and its object survives scene changes, so the
    // stage must outlive it.
    object.AddComponent<AdvertOverlay>(stage);
}

}  // namespace apps
