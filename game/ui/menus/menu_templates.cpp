// The layouts of the collection, settings, rating and no-internet screens: a dark veil with a
// centred panel, its title, its content and a close button.

#include <functional>
#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/math/color.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ui/buttons/master_button.h"
#include "game/ui/menus/menu_screens.h"
#include "game/ui/screen_parts.h"
#include "game/ui/screen_template.h"
#include "game/ui/ui_layout.h"

namespace Game01::Scripts::UI {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Parts::Button;
using Parts::Child;

// One constant serves both as the name the card template is registered under and as the name the
// collection screen keeps in `item`, so the two cannot drift apart.
constexpr std::string_view kCollectionCard = "ItemCollectionUI";
constexpr Color kVeilColor{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kPanelColor{0.12f, 0.14f, 0.25f, 0.97f};
constexpr Color kCardColor{0.22f, 0.25f, 0.42f, 1.0f};
constexpr Color kIconBackdrop{0.85f, 0.88f, 0.95f, 1.0f};
constexpr Color kButtonColor{0.2f, 0.7f, 0.35f, 1.0f};
constexpr Color kCloseColor{0.75f, 0.25f, 0.25f, 1.0f};
constexpr Color kTabColor{0.3f, 0.3f, 0.5f, 1.0f};
constexpr Color kTrackColor{0.05f, 0.05f, 0.1f, 1.0f};
constexpr Color kGoldColor{1.0f, 0.84f, 0.2f, 1.0f};
constexpr Vector2 kCentre{0.5f, 0.5f};

// Offsets are measured from the parent's centre. The text takes no raycasts, so a press on a label
// reaches whatever lies under it, such as a button or the swipe area. The returned reference is
// meant to be turned into a handle by callers that fill the text in later.
engine::Text& Label(GameObject& parent, const char* name, Vector2 offset, Vector2 size, const std::string& text,
                    float fontSize, Color color = Color::White()) {
    GameObject& object = Child(parent, name);
    PlaceInParent(object, kCentre, offset, size);
    engine::Text& content = object.AddComponent<engine::Text>();
    content.SetText(text);
    content.SetFontSize(fontSize);
    content.SetColor(color);
    content.SetAlignment(engine::TextAlignment::MiddleCenter);
    content.SetRaycastTarget(false);
    return content;
}

// Turns a screen method into a listener. It captures a handle instead of the reference, because a
// button or advert can outlive the screen; once the handle is empty the press does nothing.
template <class Screen>
std::function<void()> On(Screen& screen, void (Screen::*operation)()) {
    return [handle = engine::MakeHandle(screen), operation] {
        if (Screen* live = handle.get()) (live->*operation)();
    };
}

// The veil and panel with a title; a close button unless `closable` is false.
template <class Screen>
GameObject& Frame(Screen& screen, GameObject& root, Vector2 size, const std::string& title, bool closable = true) {
    engine::Image& veil = root.AddComponent<engine::Image>();
    veil.SetColor(kVeilColor);
    screen.bg = engine::MakeHandle(root.AddComponent<engine::CanvasGroup>());
    GameObject& panel = Child(root, "Panel");
    PlaceInParent(panel, kCentre, {0.0f, 0.0f}, size);
    engine::Image& back = panel.AddComponent<engine::Image>();
    back.SetColor(kPanelColor);
    back.SetRaycastTarget(true);
    // The title sits 45 below the panel's top edge, whatever the panel's height: for 660 the
    // offset is 330 - 45 = 285. The close button uses the same 45, measured from the top right
    // corner, so both share one row.
    Label(panel, "Title", {0.0f, size.y / 2.0f - 45.0f}, {size.x - 160.0f, 60.0f}, title, 42.0f);
    if (closable)
        Button(panel, "CloseButton", {1.0f, 1.0f}, {-50.0f, -45.0f}, {70.0f, 60.0f}, kCloseColor, "X",
               On<ScreenUI>(screen, &ScreenUI::HideScreen));
    return panel;
}

// Builds one collection card and leaves its texts empty; only the handles stored in the card
// component let other code fill them.
void BuildCard(GameObject& root) {
    // The size comes from the collection screen, but the rows below have fixed offsets. The
    // lowest, the rarity text, is centred at -72 and 24 high, so it reaches 84 below the centre
    // and needs a card at least 168 high.
    PlaceInParent(root, {0.0f, 1.0f}, {0.0f, 0.0f}, Collection::CollectionUI::kCardSize);
    root.AddComponent<engine::Image>().SetColor(kCardColor);
    auto& card = root.AddComponent<Collection::ItemCollectionUI>();
    // The picture's backdrop; the icon over it is drawn in parts (Figure::DrawFigurePicture).
    GameObject& backdrop = Child(root, "IconBackdrop");
    PlaceInParent(backdrop, kCentre, {0.0f, 34.0f}, {84.0f, 84.0f});
    backdrop.AddComponent<engine::Image>().SetColor(kIconBackdrop);
    GameObject& icon = Child(root, "Icon");
    // The icon has exactly the backdrop's place and size and is created after it. Change the two
    // rectangles together, or the picture will no longer sit squarely on its backdrop.
    PlaceInParent(icon, kCentre, {0.0f, 34.0f}, {84.0f, 84.0f});
    card.iconFig = engine::MakeHandle(icon.AddComponent<engine::Image>());
    // A name that does not fit the card's width shrinks, and a very long one is cut.
    card.nameFigTxt = engine::MakeHandle(Label(root, "Name", {0.0f, -25.0f}, {148.0f, 28.0f}, "",
                                               Collection::ItemCollectionUI::kNameSize));
    card.incomeTxt = engine::MakeHandle(Label(root, "Income", {0.0f, -50.0f}, {148.0f, 24.0f}, "", 18.0f, kGoldColor));
    card.rarityTxt = engine::MakeHandle(Label(root, "Rarity", {0.0f, -72.0f}, {148.0f, 24.0f}, "", 18.0f));
}

// Builds one settings row: a label on the left and, on the right, a slider that shows the state of
// the switch. The caller keeps the returned slider, since the screen moves it and not the player.
// Rows are 60 high, and the callers space them 90 apart.
engine::Slider& Switch(Setting::SettingUI& screen, GameObject& panel, const char* name, float y, const std::string& text,
                       void (Setting::SettingUI::*change)()) {
    Label(panel, (std::string(name) + "Label").c_str(), {-120.0f, y}, {260.0f, 60.0f}, text, 32.0f);
    GameObject& object = Child(panel, name);
    PlaceInParent(object, kCentre, {150.0f, y}, {140.0f, 56.0f});
    engine::Image& track = object.AddComponent<engine::Image>();
    track.SetColor(kTrackColor);
    // The track takes the presses and the fill does not, so a press lands on the object that
    // carries the button whether the switch is on or off.
    track.SetRaycastTarget(true);
    GameObject& fill = Child(object, "Fill");
    StretchToParent(fill);
    engine::Image& fillImage = fill.AddComponent<engine::Image>();
    fillImage.SetColor(kButtonColor);
    fillImage.SetRaycastTarget(false);
    auto& slider = object.AddComponent<engine::Slider>();
    slider.SetFill(&fillImage);
    // The slider is a switch: any press flips it, and the screen slides it to its new end.
    object.AddComponent<Tool::MasterButton>().OnClick().AddListener(On(screen, change));
    // The button and the slider share one object. With the slider's own input off, a press runs
    // `change` alone and cannot also drag the value to where the pointer is.
    slider.SetInteractable(false);
    return slider;
}

}  // namespace

// Must run before any of these screens is instantiated, because they are looked up by template
// name. Each builder adds the child objects and stores their handles in the screen's fields, which
// the screen's own methods then use.
void RegisterMenuTemplates(engine::Engine& engine) {
    engine.RegisterTemplate(std::string(kCollectionCard), [](GameObject& root) { BuildCard(root); });
    RegisterScreenTemplate<Collection::CollectionUI>(engine, [](Collection::CollectionUI& screen, GameObject& root) {
        GameObject& panel = Frame(screen, root, {1100.0f, 660.0f}, "Collection");
        // The grid of one page, 6 x 3 cards, under the title; a swipe over it turns the page.
        GameObject& cards = Child(panel, "Cards");
        // The grid spans from 317.5 below the panel's centre to 247.5 above it. In a panel 660
        // high that leaves 12.5 at the bottom, and the title, whose lower edge is at 255, stays
        // clear of the cards.
        PlaceInParent(cards, kCentre, {0.0f, -35.0f}, {1030.0f, 565.0f});
        engine::Image& swipeArea = cards.AddComponent<engine::Image>();
        // Fully transparent, yet still a raycast target: the image is there so that a drag
        // starting between the cards is caught by PageSwipe on the same object.
        swipeArea.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
        swipeArea.SetRaycastTarget(true);
        // The swipe passes a signed number of pages. The handle guards against a screen that has
        // been destroyed, as in On.
        cards.AddComponent<PageSwipe>().turn = [handle = engine::MakeHandle(screen)](int pages) {
            if (auto* live = handle.get()) live->pages.Turn(pages);
        };
        screen.content = cards.handle();
        screen.item = std::string(kCollectionCard);
        // The page controls, left of the title.
        const Vector2 topLeft{0.0f, 1.0f};
        screen.pages.previousButton = Button(panel, "PreviousButton", topLeft, {75.0f, -45.0f}, {70.0f, 60.0f}, kTabColor, "<",
                                       On(screen, &Collection::CollectionUI::PreviousPage))
                                    .handle();
        // The label is placed from the centre and the arrows from the top left corner. In a panel
        // 1100 wide, -375 is 550 - 375 = 175 from the left edge, midway between the arrows at 75
        // and 275; 285 up is the same 45 below the top. A new panel size means working these out
        // again.
        screen.pages.pageTxt = engine::MakeHandle(Label(panel, "Page", {-375.0f, 285.0f}, {110.0f, 50.0f}, "1 / 1", 26.0f));
        screen.pages.nextButton = Button(panel, "NextButton", topLeft, {275.0f, -45.0f}, {70.0f, 60.0f}, kTabColor, ">",
                                   On(screen, &Collection::CollectionUI::NextPage))
                                .handle();
    });
    RegisterScreenTemplate<Setting::SettingUI>(engine, [](Setting::SettingUI& screen, GameObject& root) {
        GameObject& panel = Frame(screen, root, {560.0f, 460.0f}, "Settings");
        screen.musicSlider = engine::MakeHandle(Switch(screen, panel, "Music", 70.0f, "Music", &Setting::SettingUI::OnMusicChange));
        screen.sfxSlider = engine::MakeHandle(Switch(screen, panel, "Sound", -20.0f, "Sound", &Setting::SettingUI::OnSFXChange));
        screen.vibrationSlider = engine::MakeHandle(
            Switch(screen, panel, "Vibration", -110.0f, "Vibration", &Setting::SettingUI::OnVibrationChange));
    });
    RegisterScreenTemplate<Rating::RatingUI>(engine, [](Rating::RatingUI& screen, GameObject& root) {
        GameObject& panel = Frame(screen, root, {600.0f, 400.0f}, "Enjoying the game?");
        Label(panel, "Ask", {0.0f, 20.0f}, {540.0f, 60.0f}, "Rate us in the store!", 32.0f);
        Button(panel, "RateButton", kCentre, {0.0f, -110.0f}, {260.0f, 84.0f}, kButtonColor, "Rate Now",
               On(screen, &Rating::RatingUI::RateNow));
    });
    RegisterScreenTemplate<NoInternet::NoInternetUI>(engine, [](NoInternet::NoInternetUI& screen, GameObject& root) {
        // No close button here: Reload is the only button the panel offers.
        GameObject& panel = Frame(screen, root, {600.0f, 400.0f}, "No Internet", false);
        Label(panel, "Ask", {0.0f, 20.0f}, {540.0f, 60.0f}, "Check your connection and try again", 28.0f);
        Button(panel, "ReloadButton", kCentre, {0.0f, -110.0f}, {260.0f, 84.0f}, kButtonColor, "Reload",
               On(screen, &NoInternet::NoInternetUI::ReloadCurrentScene));
    });
}

}  // namespace Game01::Scripts::UI
