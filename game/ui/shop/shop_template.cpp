// The shop: a wide panel with the three tabs along the top, the cards in a grid on the left, the
// preview on the right with its price and the buy and equip buttons under it. The preview's model
// stands in a rig of its own, far below the world, seen only by the preview camera.

#include "game/ui/shop/shop_template.h"

#include <functional>
#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/math/color.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/preview_camera.h"
#include "engine/ui/text.h"
#include "game/ui/buttons/master_button.h"
#include "game/ui/screen_parts.h"
#include "game/ui/screen_template.h"
#include "game/ui/shop/shop_ui.h"
#include "game/ui/ui_layout.h"

namespace Game01::Scripts::UI::Shop {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Parts::AddText;
using Parts::Button;
using Parts::Child;

constexpr Color kVeilColor{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kPanelColor{0.12f, 0.14f, 0.25f, 0.97f};
constexpr Color kCardColor{0.22f, 0.25f, 0.42f, 1.0f};
constexpr Color kSelectedCardColor{0.95f, 0.75f, 0.2f, 1.0f};
constexpr Color kLockColor{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color kPreviewColor{0.3f, 0.45f, 0.7f, 1.0f};
constexpr Color kCashColor{0.2f, 0.7f, 0.35f, 1.0f};
constexpr Color kAdColor{0.85f, 0.55f, 0.15f, 1.0f};
constexpr Color kEquipColor{0.25f, 0.5f, 0.9f, 1.0f};
constexpr Color kCloseColor{0.75f, 0.25f, 0.25f, 1.0f};
constexpr Color kTabColor{0.3f, 0.3f, 0.5f, 1.0f};
constexpr Color kGoldColor{1.0f, 0.84f, 0.2f, 1.0f};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTopLeft{0.0f, 1.0f};
// Where the preview's model stands: out of sight of the main camera however it is placed.
constexpr engine::Vector3 kRigPosition{0.0f, -500.0f, 0.0f};

engine::Image& AddImage(GameObject& object, Color color, bool takesPointer) {
    engine::Image& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(takesPointer);
    return image;
}

// Wraps a shop operation as a button action. The action holds a handle rather than a reference,
// because the button keeps it for as long as it exists; once the shop is gone, the handle gives
// null and the click does nothing.
std::function<void()> On(ShopUI& shop, std::function<void(ShopUI&)> operation) {
    return [handle = engine::MakeHandle(shop), operation = std::move(operation)] {
        if (ShopUI* live = handle.get()) operation(*live);
    };
}

// Builds one card with sample texts; ShopItemUI::Init later fills in the item through the handles
// stored here. The children are created from back to front: icon, price and tag, the lock, then
// the selection frame.
void BuildCard(GameObject& root) {
    PlaceInParent(root, kTopLeft, {0.0f, 0.0f}, {150.0f, 150.0f});
    // The card's one image that takes the pointer, so a press anywhere on it reaches the button
    // added to the root below.
    AddImage(root, kCardColor, true);
    auto& card = root.AddComponent<ShopItemUI>();
    GameObject& icon = Child(root, "Icon");
    PlaceInParent(icon, kCentre, {0.0f, 15.0f}, {96.0f, 96.0f});
    card.iconImage = engine::MakeHandle(AddImage(icon, Color::White(), false));
    GameObject& price = Child(root, "Price");
    PlaceInParent(price, kCentre, {0.0f, -55.0f}, {150.0f, 36.0f});
    card.priceText = engine::MakeHandle(AddText(price, "0", 24.0f, kGoldColor));
    // Shares the price's place exactly. Init shows one of the two, the tag when it has text and
    // the price otherwise, so the tag starts hidden.
    GameObject& tag = Child(root, "Tag");
    PlaceInParent(tag, kCentre, {0.0f, -55.0f}, {150.0f, 36.0f});
    card.tagText = engine::MakeHandle(AddText(tag, "", 22.0f, Color::White()));
    tag.SetActive(false);
    GameObject& locked = Child(root, "Locked");
    StretchToParent(locked);
    AddImage(locked, kLockColor, false);
    card.lockedOverlay = locked.handle();
    // Four bars round the edge, over the lock.
    GameObject& selected = Child(root, "Selected");
    StretchToParent(selected);
    constexpr float kBar = 5.0f;
    const struct {
        const char* name;
        Vector2 anchor;
        Vector2 size;
    } bars[] = {{"Top", {0.5f, 1.0f}, {150.0f, kBar}},
                {"Bottom", {0.5f, 0.0f}, {150.0f, kBar}},
                {"Left", {0.0f, 0.5f}, {kBar, 150.0f}},
                {"Right", {1.0f, 0.5f}, {kBar, 150.0f}}};
    for (const auto& bar : bars) {
        GameObject& edge = Child(selected, bar.name);
        // Moves a bar's centre from the card's edge half a bar inward. Top: (0.5 - 1.0) * 5 = -2.5
        // in y, so its 5 units lie inside the card; Left: (0.5 - 0.0) * 5 = 2.5 in x.
        const Vector2 inward{(0.5f - bar.anchor.x) * kBar, (0.5f - bar.anchor.y) * kBar};
        PlaceInParent(edge, bar.anchor, inward, bar.size);
        AddImage(edge, kSelectedCardColor, false);
    }
    selected.SetActive(false);
    card.selectedFrame = selected.handle();
    root.AddComponent<Tool::MasterButton>().OnClick().AddListener([handle = engine::MakeHandle(card)] {
        if (ShopItemUI* live = handle.get()) live->OnSelect();
    });
}

// Builds the whole screen under `root` and stores in `shop` the handles its methods work through.
// RegisterScreenTemplate has already stretched the root and added the ShopUI when this runs.
void BuildShop(ShopUI& shop, GameObject& root) {
    AddImage(root, kVeilColor, false);
    // On the root, so ScreenUI::OnShow fades the veil and the panel in together.
    shop.bg = engine::MakeHandle(root.AddComponent<engine::CanvasGroup>());
    GameObject& panel = Child(root, "Panel");
    PlaceInParent(panel, kCentre, {0.0f, 0.0f}, {1160.0f, 660.0f});
    AddImage(panel, kPanelColor, true);

    GameObject& tabs = Child(panel, "Tabs");
    PlaceInParent(tabs, kTopLeft, {330.0f, -45.0f}, {600.0f, 70.0f});
    const char* tabNames[] = {"SkinTab", "PetTab", "WingTab"};
    const char* tabLabels[] = {"Skins", "Pets", "Wings"};
    // The loop index is the number SelectTab branches on, so the two arrays must keep the order
    // skins, pets, wings. The centres fall at 100, 300 and 500 in the 600-wide strip, leaving 20
    // units between the 180-wide buttons.
    for (int tab = 0; tab < 3; ++tab)
        Button(tabs, tabNames[tab], {0.0f, 0.5f}, {100.0f + 200.0f * static_cast<float>(tab), 0.0f}, {180.0f, 60.0f},
               kTabColor, tabLabels[tab], On(shop, [tab](ShopUI& live) { live.SelectTab(tab); }));

    // The player's gold, above the preview: the panel covers the HUD's.
    GameObject& gold = Child(panel, "GoldText");
    PlaceInParent(gold, kTopLeft, {880.0f, -32.0f}, {320.0f, 56.0f});
    // Left without text here: ShowGold writes the amount when the shop opens.
    engine::Text& goldText = gold.AddComponent<engine::Text>();
    goldText.SetFontSize(34.0f);
    goldText.SetColor(kGoldColor);
    goldText.SetAlignment(engine::TextAlignment::MiddleCenter);
    goldText.SetRaycastTarget(false);
    shop.goldTxt = engine::MakeHandle(goldText);

    GameObject& cards = Child(panel, "Cards");
    PlaceInParent(cards, kTopLeft, {340.0f, -365.0f}, {640.0f, 520.0f});
    shop.contentParent = cards.handle();
    shop.cardTemplate = std::string(kCardTemplate);
    // More cards than a page of 4 x 3 go on further pages: a swipe over the cards turns them, as
    // do the arrows under the grid.
    engine::Image& swipeArea = cards.AddComponent<engine::Image>();
    // Fully transparent, yet an image is needed here: it takes the pointer in the gaps between
    // cards, where a swipe would otherwise fall through to the panel.
    swipeArea.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    swipeArea.SetRaycastTarget(true);
    cards.AddComponent<PageSwipe>().turn = [handle = engine::MakeHandle(shop)](int pages) {
        if (ShopUI* live = handle.get()) live->pages.Turn(pages);
    };
    shop.pages.previousButton = Button(panel, "PreviousButton", kTopLeft, {240.0f, -628.0f}, {70.0f, 50.0f}, kTabColor, "<",
                                       On(shop, [](ShopUI& live) { live.pages.Turn(-1); }))
                                    .handle();
    GameObject& page = Child(panel, "Page");
    PlaceInParent(page, kTopLeft, {340.0f, -628.0f}, {110.0f, 50.0f});
    shop.pages.pageTxt = engine::MakeHandle(AddText(page, "1 / 1", 26.0f));
    shop.pages.nextButton = Button(panel, "NextButton", kTopLeft, {440.0f, -628.0f}, {70.0f, 50.0f}, kTabColor, ">",
                                   On(shop, [](ShopUI& live) { live.pages.Turn(1); }))
                                .handle();

    GameObject& preview = Child(panel, "Preview");
    engine::RectTransform& area = PlaceInParent(preview, {1.0f, 1.0f}, {-240.0f, -250.0f}, {420.0f, 380.0f});
    // Takes the pointer so that the SwipeRotate added at the end receives the drags.
    AddImage(preview, kPreviewColor, true);
    GameObject& money = Child(panel, "Money");
    PlaceInParent(money, {1.0f, 0.0f}, {-240.0f, 150.0f}, {420.0f, 50.0f});
    shop.moneyTxt = engine::MakeHandle(AddText(money, "$0", 36.0f, kGoldColor));
    const Vector2 right{1.0f, 0.0f};
    // The three buttons share one place. SetButtons shows at most one of them: buying needs an
    // item not yet owned, by cash or by advert, and equipping an owned one.
    shop.btnCash = Button(panel, "CashButton", right, {-240.0f, 80.0f}, {240.0f, 76.0f}, kCashColor, "Buy",
                          On(shop, [](ShopUI& live) { live.PurchaseCash(); })).handle();
    shop.btnAd = Button(panel, "AdButton", right, {-240.0f, 80.0f}, {240.0f, 76.0f}, kAdColor, "Watch Ad",
                        On(shop, [](ShopUI& live) { live.PurchaseAds(); })).handle();
    shop.btnEquip = Button(panel, "EquipButton", right, {-240.0f, 80.0f}, {240.0f, 76.0f}, kEquipColor, "Equip",
                           On(shop, [](ShopUI& live) { live.Equip(); })).handle();
    Button(panel, "CloseButton", {1.0f, 1.0f}, {-50.0f, -45.0f}, {70.0f, 60.0f}, kCloseColor, "X",
           On(shop, [](ShopUI& live) { live.HideScreen(); }));

    // The preview rig: the model's parent turned by drags over the preview area, and the camera
    // in front of it.
    GameObject& rig = Child(root, "PreviewRig");
    // A world position, so the rig's place does not depend on where the screen's root lies; as a
    // child of the root it still belongs to the screen.
    rig.transform().SetPosition(kRigPosition);
    GameObject& model = Child(rig, "Model");
    // Half a turn, so a model that faces +z looks back at the camera on the -z side. SwipeRotate
    // takes this as its rest pose.
    model.transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    shop.previewRoot = model.handle();
    GameObject& eye = Child(rig, "Camera");
    eye.transform().SetLocalPosition({0.0f, 1.0f, -4.5f});
    auto& camera = eye.AddComponent<engine::PreviewCamera>();
    // A plain pointer, so the preview area must exist as long as the camera does; both hang under
    // the screen's root.
    camera.SetViewport(&area);
    camera.SetFieldOfView(30.0f);
    // The component sits on the flat preview area, which gets the drags, and turns the model in
    // the rig.
    preview.AddComponent<SwipeRotate>().target = model.handle();
}

}  // namespace

// The shop creates its cards by the first name, so both templates must be known before it is first
// shown.
void RegisterShopTemplates(engine::Engine& engine) {
    engine.RegisterTemplate(std::string(kCardTemplate), [](GameObject& root) { BuildCard(root); });
    RegisterScreenTemplate<ShopUI>(engine, [](ShopUI& shop, GameObject& root) { BuildShop(shop, root); });
}

}  // namespace Game01::Scripts::UI::Shop
