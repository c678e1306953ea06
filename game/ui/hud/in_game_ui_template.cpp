// The HUD's layout in canvas units: the move stick at the bottom left, the attack, jump and
// interact buttons at the bottom right with the smaller roll, crouch and crawl buttons around them, the gold at the top left, the menu buttons down the right
// edge, the interaction tag (placed over the world every frame) and the first-run hint. The
// controls come first so that everything else draws over them.

#include "game/ui/hud/in_game_ui_template.h"

#include <functional>
#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/math/color.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/character/controls/mobile_button.h"
#include "game/character/controls/mobile_joystick.h"
#include "game/ui/buttons/master_button.h"
#include "game/ui/hud/hud_press_button.h"
#include "game/ui/hud/in_game_ui.h"
#include "game/ui/hud/tag_interact_ui.h"
#include "game/ui/hud/tutorial_ui.h"
#include "game/ui/screen_template.h"
#include "game/ui/ui_layout.h"

namespace Game01::Scripts::UI::InGame {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Color kPanelColor{0.05f, 0.05f, 0.1f, 0.65f};
constexpr Color kGoldColor{1.0f, 0.84f, 0.2f, 1.0f};
constexpr Color kStickBaseColor{1.0f, 1.0f, 1.0f, 0.25f};
constexpr Color kStickKnobColor{1.0f, 1.0f, 1.0f, 0.6f};
constexpr Color kInteractColor{1.0f, 0.78f, 0.2f, 0.9f};
constexpr Color kInteractPressed{0.75f, 0.55f, 0.1f, 0.9f};
constexpr Color kJumpColor{0.3f, 0.65f, 1.0f, 0.9f};
constexpr Color kAttackColor{0.95f, 0.3f, 0.25f, 0.9f};
constexpr Color kMoveButtonColor{0.55f, 0.5f, 0.95f, 0.9f};
constexpr Color kMoveButtonPressed{0.35f, 0.3f, 0.7f, 0.9f};
constexpr Color kMenuColor{0.2f, 0.6f, 0.35f, 0.95f};
constexpr Color kBuyTint{0.35f, 0.85f, 0.35f, 1.0f};
constexpr Color kSellTint{1.0f, 0.84f, 0.2f, 1.0f};
constexpr Color kStealTint{0.85f, 0.3f, 0.9f, 1.0f};

constexpr Vector2 kBottomLeft{0.0f, 0.0f};
constexpr Vector2 kBottomRight{1.0f, 0.0f};
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr Vector2 kCentre{0.5f, 0.5f};

constexpr float kMenuButtonStep = 92.0f;

GameObject& Child(GameObject& parent, const char* name) {
    return parent.engine().CreateGameObject(name, &parent.transform());
}

// What takes the pointer is a control over the game: no name tag or sign is drawn under it.
engine::Image& AddImage(GameObject& object, Color color, bool takesPointer) {
    engine::Image& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(takesPointer);
    image.SetKeepsWorldLabelsOut(takesPointer);
    return image;
}

// A label filling its parent; it never takes the pointer, so presses reach the element below.
engine::Text& AddLabel(GameObject& parent, const std::string& text, float fontSize, Color color,
                       engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter) {
    GameObject& label = Child(parent, "Label");
    StretchToParent(label);
    engine::Text& content = label.AddComponent<engine::Text>();
    content.SetText(text);
    content.SetFontSize(fontSize);
    content.SetColor(color);
    content.SetAlignment(alignment);
    content.SetRaycastTarget(false);
    return content;
}

void BuildMoveStick(GameObject& layout) {
    GameObject& stick = Child(layout, "MoveStick");
    engine::RectTransform& base = PlaceInParent(stick, kBottomLeft, {190.0f, 190.0f}, {240.0f, 240.0f});
    AddImage(stick, kStickBaseColor, true).SetSpriteId("hud_stick_base");
    GameObject& knob = Child(stick, "Knob");
    engine::RectTransform& knobRect = PlaceInParent(knob, kCentre, {0.0f, 0.0f}, {100.0f, 100.0f});
    AddImage(knob, kStickKnobColor, false).SetSpriteId("hud_stick_knob");
    auto& joystick = stick.AddComponent<Vellotrix::Mobile::MobileJoystick>();
    joystick.m_BackgroundRect = engine::MakeHandle(base);
    joystick.m_HandleStickRect = engine::MakeHandle(knobRect);
    // The knob reaches the rim of the base at full input.
    joystick.m_MoveRange = 1.0f;
}

engine::Image& BuildActionButton(GameObject& layout, const char* name, Vector2 offset, float size, Color color,
                                 const std::string& label, std::function<void()> action) {
    GameObject& object = Child(layout, name);
    PlaceInParent(object, kBottomRight, offset, {size, size});
    engine::Image& image = AddImage(object, color, true);
    AddLabel(object, label, 26.0f, Color::White());
    object.AddComponent<HudPressButton>().onPress().AddListener(std::move(action));
    return image;
}

struct MoveButtonLook {
    float size = 100.0f;
    float fontSize = 22.0f;
    Color normal = kMoveButtonColor;
    Color pressed = kMoveButtonPressed;
};

// A button that sends its input message straight to the player character.
GameObject& BuildMoveButton(GameObject& layout, const char* name, Vector2 offset, const std::string& label,
                            Vellotrix::Mobile::MobileButton::InputButton kind, const MoveButtonLook& look = {}) {
    GameObject& object = Child(layout, name);
    PlaceInParent(object, kBottomRight, offset, {look.size, look.size});
    engine::Image& image = AddImage(object, look.normal, true);
    AddLabel(object, label, look.fontSize, Color::White());
    auto& button = object.AddComponent<Vellotrix::Mobile::MobileButton>(kind);
    button.m_TargetGraphic = engine::MakeHandle(static_cast<engine::Graphic&>(image));
    button.NormalColor = look.normal;
    button.PressedColor = look.pressed;
    return object;
}

GameObject& BuildMenuButton(GameObject& menu, const char* name, int row, const std::string& label,
                            std::function<void()> action) {
    GameObject& object = Child(menu, name);
    PlaceInParent(object, kTopRight, {-90.0f, -60.0f - static_cast<float>(row) * kMenuButtonStep}, {150.0f, 76.0f});
    AddImage(object, kMenuColor, true);
    AddLabel(object, label, 24.0f, Color::White());
    object.AddComponent<Tool::MasterButton>().OnClick().AddListener(std::move(action));
    return object;
}

// Calls `operation` on the HUD while it lives; the buttons are built with it, but a handle keeps
// a late click harmless all the same.
std::function<void()> On(InGameUI& hud, void (InGameUI::*operation)()) {
    return [screen = engine::MakeHandle(hud), operation] {
        if (InGameUI* live = screen.get()) (live->*operation)();
    };
}

void BuildHud(InGameUI& hud, GameObject& root) {
    // --- the on-screen controls ---
    GameObject& layout = Child(root, "MobileLayout");
    StretchToParent(layout);
    hud.mobileGroup = engine::MakeHandle(layout.AddComponent<engine::CanvasGroup>());
    hud.mobileLayout = layout.handle();
    BuildMoveStick(layout);
    engine::Image& attack = BuildActionButton(layout, "AttackButton", {-120.0f, 130.0f}, 160.0f, kAttackColor,
                                              "Attack", On(hud, &InGameUI::Attack));
    BuildActionButton(layout, "JumpButton", {-300.0f, 90.0f}, 130.0f, kJumpColor, "Jump", On(hud, &InGameUI::Jump));
    engine::Image& interact = BuildActionButton(layout, "InteractButton", {-250.0f, 290.0f}, 130.0f, kInteractColor,
                                                "Use", On(hud, &InGameUI::Interact));
    hud.buttonInteract = engine::MakeHandle(interact);
    interact.gameObject().SetActive(false);
    using Kind = Vellotrix::Mobile::MobileButton::InputButton;
    // For scenes without the economy, in the place of the attack button, which they leave out.
    GameObject& grab = BuildMoveButton(layout, "GrabButton", {-120.0f, 130.0f}, "Grab", Kind::Interact,
                                       {130.0f, 26.0f, kInteractColor, kInteractPressed});
    hud.grabButton = grab.handle();
    grab.SetActive(false);
    // A row left of the jump button, below the first-run hint and clear of the menu column.
    BuildMoveButton(layout, "CrouchButton", {-450.0f, 70.0f}, "Crouch", Kind::Crouch);
    BuildMoveButton(layout, "RollButton", {-570.0f, 70.0f}, "Roll", Kind::Roll);
    BuildMoveButton(layout, "CrawlButton", {-690.0f, 70.0f}, "Crawl", Kind::Crawl);
    // Held: the character aims and strafes while it moves.
    BuildMoveButton(layout, "AimButton", {-810.0f, 70.0f}, "Aim", Kind::Zoom);

    // --- the interaction tag, anchored at the bottom left so it can be put on any screen point ---
    GameObject& tagObject = Child(root, "TagInteract");
    PlaceInParent(tagObject, kBottomLeft, {0.0f, 0.0f}, {440.0f, 64.0f});
    AddImage(tagObject, kPanelColor, false);
    GameObject& icon = Child(tagObject, "Icon");
    PlaceInParent(icon, {0.0f, 0.5f}, {36.0f, 0.0f}, {48.0f, 48.0f});
    engine::Image& iconImage = AddImage(icon, Color::White(), false);
    GameObject& prompt = Child(tagObject, "Prompt");
    PlaceInParent(prompt, kCentre, {30.0f, 0.0f}, {360.0f, 56.0f});
    engine::Text& promptText = prompt.AddComponent<engine::Text>();
    promptText.SetFontSize(24.0f);
    promptText.SetAlignment(engine::TextAlignment::MiddleLeft);
    promptText.SetRaycastTarget(false);
    auto& tag = tagObject.AddComponent<TagInteractUI>();
    tag.showTxt = engine::MakeHandle(promptText);
    tag.interactImg = engine::MakeHandle(iconImage);
    tag.listSpr = {{std::string(kBuyIcon), kBuyTint}, {std::string(kSellIcon), kSellTint},
                   {std::string(kStealIcon), kStealTint}};
    hud.tagInteractUI = engine::MakeHandle(tag);
    tagObject.SetActive(false);

    // --- gold ---
    GameObject& goldPanel = Child(root, "GoldPanel");
    PlaceInParent(goldPanel, kTopLeft, {180.0f, -50.0f}, {320.0f, 66.0f});
    AddImage(goldPanel, kPanelColor, false).SetKeepsWorldLabelsOut(true);
    GameObject& goldObject = Child(goldPanel, "GoldText");
    StretchToParent(goldObject);
    engine::Text& gold = goldObject.AddComponent<engine::Text>();
    gold.SetFontSize(38.0f);
    gold.SetColor(kGoldColor);
    gold.SetAlignment(engine::TextAlignment::MiddleCenter);
    gold.SetRaycastTarget(false);
    gold.SetText("$0");
    hud.goldTxt = engine::MakeHandle(gold);

    // --- menu buttons ---
    GameObject& menu = Child(root, "MenuButtons");
    StretchToParent(menu);
    GameObject& shop = BuildMenuButton(menu, "ShopButton", 0, "Shop", On(hud, &InGameUI::OpenShop));
    GameObject& collection =
        BuildMenuButton(menu, "CollectionButton", 1, "Collection", On(hud, &InGameUI::OpenCollection));
    GameObject& settings = BuildMenuButton(menu, "SettingButton", 2, "Settings", On(hud, &InGameUI::OpenSetting));
    GameObject& offer = BuildMenuButton(menu, "OfferButton", 3, "Lock", On(hud, &InGameUI::OpenOffer));
    GameObject& rebirth = BuildMenuButton(menu, "RebirthButton", 4, "Rebirth", On(hud, &InGameUI::OpenRebirthOffer));
    hud.menuColumn = {shop.handle(), collection.handle(), settings.handle(), offer.handle(), rebirth.handle()};
    GameObject& cheat = BuildMenuButton(menu, "CheatButton", 5, "Cheat", On(hud, &InGameUI::OpenCheat));
    // Under the gold rather than down the right edge, where a sixth row meets the Attack button.
    PlaceInParent(cheat, kTopLeft, {95.0f, -130.0f}, {150.0f, 76.0f});
    hud.cheatBtn = cheat.handle();
    cheat.SetActive(false);

    hud.listHideUI = {goldPanel.handle(), menu.handle()};
    // The settings (sound, music, vibration) serve every scene; the rest is the economy's.
    hud.economyParts = {goldPanel.handle(), shop.handle(),    collection.handle(),
                        offer.handle(),     rebirth.handle(), attack.gameObject().handle()};

    // --- the first-run hint, in the top strip between the gold and the menu, level with the
    // gold: clear of the player and above the names and signs over the world (the own base's
    // sign stands just below it at the start); it lets every touch through ---
    GameObject& hint = Child(root, "Tutorial");
    PlaceInParent(hint, {0.5f, 1.0f}, {0.0f, -50.0f}, {560.0f, 66.0f});
    AddImage(hint, kPanelColor, false);
    AddLabel(hint, "Tap anywhere to start", 32.0f, Color::White());
    hint.AddComponent<TutorialUI>();
    hud.tutorial = hint.handle();
    hint.SetActive(false);
}

}  // namespace

void RegisterInGameUITemplate(engine::Engine& engine) {
    RegisterScreenTemplate<InGameUI>(engine, [](InGameUI& hud, GameObject& root) { BuildHud(hud, root); });
}

}  // namespace Game01::Scripts::UI::InGame
