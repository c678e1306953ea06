// Each offer is a dark full-screen veil with a centred panel: a title, what is on offer, a claim
// button and a close button. The rebirth screen adds its three reward lines, the price and the
// progress bar.

#include "game/ui/offers/offer_templates.h"

#include <functional>
#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/math/color.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/buttons/master_button.h"
#include "game/ui/offers/offer_screens.h"
#include "game/ui/screen_parts.h"
#include "game/ui/screen_template.h"
#include "game/ui/ui_layout.h"

namespace Game01::Scripts::UI::Offer {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Parts::AddText;
using Parts::Child;

// Builds the parts of the offer screens and the rebirth screen in code and registers one template
// for each screen class. OfferScreen and BuildRebirth both start from Frame, which makes the veil,
// the panel, the title and the close button, then add their own lines and buttons to the panel it
// returns. While building, they store handles in the screen to the parts it changes later, such as
// iconFig and priceTxt. Button presses go through On, which holds a handle instead of a reference
// to the screen.
constexpr Color kIconBackdrop{0.85f, 0.88f, 0.95f, 1.0f};
constexpr Color kCaptionColor{0.7f, 0.74f, 0.85f, 1.0f};
constexpr Color kVeilColor{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kPanelColor{0.12f, 0.14f, 0.25f, 0.97f};
constexpr Color kClaimColor{0.2f, 0.7f, 0.35f, 1.0f};
constexpr Color kCloseColor{0.75f, 0.25f, 0.25f, 1.0f};
constexpr Color kBarBack{0.05f, 0.05f, 0.1f, 1.0f};
constexpr Color kBarFill{1.0f, 0.84f, 0.2f, 1.0f};
constexpr Vector2 kCentre{0.5f, 0.5f};
// Parts are placed by their offset from the panel's centre, so they have to stay within 320 units
// sideways and 260 up or down. The buttons at y -190 with a height of 84 reach down to -232.
constexpr Vector2 kPanelSize{640.0f, 520.0f};

engine::Text& Line(GameObject& panel, const char* name, float y, const std::string& text, float size = 32.0f) {
    GameObject& object = Child(panel, name);
    PlaceInParent(object, kCentre, {0.0f, y}, {580.0f, 56.0f});
    return AddText(object, text, size);
}

// One of the rebirth's gains, said what it is: the caption on the left, the value on the right.
engine::Text& GainLine(GameObject& panel, const char* name, float y, const std::string& caption, const std::string& text) {
    // The caption is a sibling of the value, named after it with "Caption" added; the tests find
    // it by that name. Centred at -110 and 300 wide it ends at x 40, and the value, centred at 150
    // and 200 wide, begins at 50, which leaves a gap of 10.
    GameObject& label = Child(panel, std::string(name) + "Caption");
    PlaceInParent(label, kCentre, {-110.0f, y}, {300.0f, 56.0f});
    engine::Text& captionText = AddText(label, caption, 28.0f);
    captionText.SetAlignment(engine::TextAlignment::MiddleRight);
    captionText.SetColor(kCaptionColor);
    GameObject& object = Child(panel, name);
    PlaceInParent(object, kCentre, {150.0f, y}, {200.0f, 56.0f});
    engine::Text& value = AddText(object, text, 32.0f);
    value.SetAlignment(engine::TextAlignment::MiddleLeft);
    return value;
}

// The two buttons of a panel sit at x -140 and 140; at 240 wide they leave 40 units between them.
void Button(GameObject& panel, const char* name, Vector2 offset, Color color, const std::string& label,
            std::function<void()> action) {
    Parts::Button(panel, name, kCentre, offset, {240.0f, 84.0f}, color, label, std::move(action), 30.0f);
}

// Calls `operation` on the screen while it lives.
template <class Screen>
std::function<void()> On(Screen& screen, void (Screen::*operation)()) {
    // The button may outlive the screen or be pressed late, so the handle is resolved at each
    // press and a dead screen makes the press do nothing.
    return [handle = engine::MakeHandle(screen), operation] {
        if (Screen* live = handle.get()) (live->*operation)();
    };
}

// The veil, the panel with its title, and the close button; returns the panel.
template <class Screen>
GameObject& Frame(Screen& screen, GameObject& root, const std::string& title) {
    root.AddComponent<engine::Image>().SetColor(kVeilColor);
    screen.bg = engine::MakeHandle(root.AddComponent<engine::CanvasGroup>());
    GameObject& panel = Child(root, "Panel");
    PlaceInParent(panel, kCentre, {0.0f, 0.0f}, kPanelSize);
    panel.AddComponent<engine::Image>().SetColor(kPanelColor);
    Line(panel, "Title", 200.0f, title, 44.0f);
    // ScreenUI is named explicitly because the derived screen and the base's member pointer would
    // deduce two different types. HideScreen is virtual, so LockOfferUI still gets its own
    // version.
    Button(panel, "CloseButton", {140.0f, -190.0f}, kCloseColor, "Close", On<ScreenUI>(screen, &ScreenUI::HideScreen));
    return panel;
}

// Screen must declare ClaimOffer itself; `extra` adds parts that only one screen has.
template <class Screen>
void OfferScreen(engine::Engine& engine, const std::string& title, const std::string& offer,
                 std::function<void(Screen&, GameObject&)> extra = {}) {
    // The texts and `extra` are captured by value because the builder runs after this call has
    // returned.
    RegisterScreenTemplate<Screen>(engine, [title, offer, extra](Screen& screen, GameObject& root) {
        GameObject& panel = Frame(screen, root, title);
        Line(panel, "Offer", 40.0f, offer);
        Button(panel, "ClaimButton", {-140.0f, -190.0f}, kClaimColor, "Watch Ad", On(screen, &Screen::ClaimOffer));
        // Calling an empty std::function throws, and the lock and money offers pass none.
        if (extra) extra(screen, panel);
    });
}

// The texts and the empty bar are placeholders until OnShow writes the values of the step on
// offer.
void BuildRebirth(RebirthOfferUI& screen, GameObject& root) {
    GameObject& panel = Frame(screen, root, "Rebirth");
    screen.incomeMultiplyTxt = engine::MakeHandle(GainLine(panel, "Multiplier", 120.0f, "Cash multi", "x1"));
    screen.moneyRewardTxt = engine::MakeHandle(GainLine(panel, "Reward", 60.0f, "Reward", "$0"));
    screen.timeLockTxt = engine::MakeHandle(GainLine(panel, "TimeLock", 0.0f, "Lock time", "+0 Sec"));
    GameObject& bar = Child(panel, "Progress");
    PlaceInParent(bar, kCentre, {0.0f, -70.0f}, {520.0f, 44.0f});
    bar.AddComponent<engine::Image>().SetColor(kBarBack);
    GameObject& fill = Child(bar, "Fill");
    StretchToParent(fill);
    engine::Image& fillImage = fill.AddComponent<engine::Image>();
    fillImage.SetColor(kBarFill);
    fillImage.SetFillAmount(0.0f);
    screen.progress = engine::MakeHandle(fillImage);
    // The price is stretched over the whole bar and created after the fill, so that it reads on
    // top of it.
    GameObject& price = Child(bar, "Price");
    StretchToParent(price);
    screen.priceTxt = engine::MakeHandle(AddText(price, "0 / $0", 28.0f));
    Button(panel, "RebirthButton", {-140.0f, -190.0f}, kClaimColor, "Rebirth", On(screen, &RebirthOfferUI::Rebirth));
}

}  // namespace

void RegisterOfferTemplates(engine::Engine& engine) {
    OfferScreen<FigureOfferUI>(engine, "Free Snorflet", "Watch an ad to take it home",
                               [](FigureOfferUI& screen, GameObject& panel) {
                                   // The figure's picture over a light backdrop, clear of the line below.
                                   GameObject& backdrop = Child(panel, "IconBackdrop");
                                   PlaceInParent(backdrop, kCentre, {0.0f, 115.0f}, {100.0f, 100.0f});
                                   backdrop.AddComponent<engine::Image>().SetColor(kIconBackdrop);
                                   // Same rectangle as the backdrop. SetupFig changes only the
                                   // part behind iconFig, so the backdrop stays as built.
                                   GameObject& icon = Child(panel, "Icon");
                                   PlaceInParent(icon, kCentre, {0.0f, 115.0f}, {100.0f, 100.0f});
                                   screen.iconFig = engine::MakeHandle(icon.AddComponent<engine::Image>());
                               });
    OfferScreen<LockOfferUI>(engine, "Lock Your Base", "Watch an ad to lock your base");
    OfferScreen<MoneyOfferUI>(engine, "Free Money", "Watch an ad for $1M");
    // OfferUI has no builder because it has no parts of its own to fill.
    RegisterScreenTemplate<OfferUI>(engine);
    RegisterScreenTemplate<RebirthOfferUI>(engine, [](RebirthOfferUI& screen, GameObject& root) { BuildRebirth(screen, root); });
}

}  // namespace Game01::Scripts::UI::Offer
