/*
 * Builds the developer panel's objects in code and carries out its button presses.
 * RegisterCheatUITemplate hands over BuildPanel as the builder for CheatUI; BuildPanel creates the
 * objects, leaves a handle to the input field in the screen's moneyText and wires each button
 * through On. A press then reaches the live screen, where GrantMoney reads the field through that
 * handle and HideUI notifies observers.
 */
#include "game/tools/cheats/cheat_ui.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/observer.h"
#include "game/core/observer_key.h"
#include "game/data/save_data_manager.h"
#include "game/tools/cheats/gold_grant.h"
#include "game/ui/buttons/master_button.h"
#include "game/ui/screen_template.h"
#include "game/ui/ui_layout.h"

namespace Game01::Scripts::UI::Cheat {

// Field and profile are both looked up at the time of the press. An empty field handle ends it
// silently, while text that does not parse or a missing profile is logged; in each case no gold is
// added.
void CheatUI::GrantMoney() {
    const engine::InputField* field = moneyText.get();
    if (field == nullptr) return;
    // The limit passed here is the 32-bit maximum, 2147483647, whereas the console's money entry
    // passes the 64-bit one.
    const auto amount = QTZModules::ParseGoldGrant(field->text(), std::numeric_limits<std::int32_t>::max());
    if (!amount) {
        engine::log::Warning("CheatUI: '" + field->text() + "' is not a whole number of gold to add");
        return;
    }
    auto* profile = Manager::SaveDataManager::Global.get();
    if (profile == nullptr) {
        engine::log::Error("CheatUI: there is no profile to give gold to");
        return;
    }
    profile->AddGold(*amount);
}

// Only sends the notification; what disappears depends on who observes the key.
void CheatUI::HideUI() { Observer::Instance().Notify(Tool::ObserverKey::HideUI); }

namespace {

using engine::Color;
using engine::GameObject;

constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.45f};
constexpr Color kPanel{0.08f, 0.08f, 0.14f, 0.95f};
constexpr Color kField{1.0f, 1.0f, 1.0f, 0.92f};
constexpr Color kButton{0.2f, 0.6f, 0.35f, 0.95f};
constexpr Color kCloseColor{0.6f, 0.25f, 0.25f, 0.95f};
constexpr engine::Vector2 kCentre{0.5f, 0.5f};

GameObject& Child(GameObject& parent, const char* name) {
    return parent.engine().CreateGameObject(name, &parent.transform());
}

engine::Text& AddText(GameObject& object, const std::string& text, float size, Color color) {
    engine::Text& content = object.AddComponent<engine::Text>();
    content.SetText(text);
    content.SetFontSize(size);
    content.SetColor(color);
    content.SetAlignment(engine::TextAlignment::MiddleCenter);
    // Labels and field texts are stretched over their parents, so they must let the pointer
    // through to the image behind them.
    content.SetRaycastTarget(false);
    return content;
}

void AddButton(GameObject& panel, const char* name, engine::Vector2 offset, engine::Vector2 size, Color color,
               const std::string& label, std::function<void()> action) {
    GameObject& object = Child(panel, name);
    PlaceInParent(object, kCentre, offset, size);
    object.AddComponent<engine::Image>().SetColor(color);
    GameObject& text = Child(object, "Label");
    StretchToParent(text);
    AddText(text, label, 26.0f, Color::White());
    object.AddComponent<Tool::MasterButton>().OnClick().AddListener(std::move(action));
}

// Calls `operation` on the panel while it lives.
std::function<void()> On(CheatUI& panel, void (CheatUI::*operation)()) {
    // Captures a handle instead of the reference, because the button's listener may outlive the
    // screen; the handle is resolved again on each press.
    return [screen = engine::MakeHandle(panel), operation] {
        if (CheatUI* live = screen.get()) (live->*operation)();
    };
}

void BuildPanel(CheatUI& screen, GameObject& root) {
    // A dim backdrop that takes the presses meant for the HUD below.
    GameObject& shade = Child(root, "Shade");
    StretchToParent(shade);
    shade.AddComponent<engine::Image>().SetColor(kShade);

    GameObject& panel = Child(root, "Panel");
    // Children are placed from the panel's centre, which leaves 280 units to each side and 180
    // above and below. The title at 130 with height 60 reaches 160, and the close button at -140
    // with height 56 reaches -168, so both stay inside.
    PlaceInParent(panel, kCentre, {0.0f, 0.0f}, {560.0f, 360.0f});
    panel.AddComponent<engine::Image>().SetColor(kPanel);

    GameObject& title = Child(panel, "Title");
    PlaceInParent(title, kCentre, {0.0f, 130.0f}, {500.0f, 60.0f});
    AddText(title, "Developer", 34.0f, Color::White());

    GameObject& field = Child(panel, "MoneyField");
    PlaceInParent(field, kCentre, {0.0f, 40.0f}, {440.0f, 70.0f});
    engine::Image& fieldLook = field.AddComponent<engine::Image>();
    fieldLook.SetColor(kField);
    auto& input = field.AddComponent<engine::InputField>();
    GameObject& typed = Child(field, "Text");
    StretchToParent(typed);
    input.SetTextComponent(&AddText(typed, "", 30.0f, Color::Black()));
    GameObject& hint = Child(field, "Placeholder");
    StretchToParent(hint);
    input.SetPlaceholder(&AddText(hint, "Gold to add", 30.0f, Color{0.4f, 0.4f, 0.45f, 1.0f}));
    // This is the link GrantMoney depends on; without it the Grant button would do nothing.
    screen.moneyText = engine::MakeHandle(input);

    // At offsets of -110 and 110 with a width of 200, the two upper buttons leave a gap of 20
    // between them.
    AddButton(panel, "GrantButton", {-110.0f, -60.0f}, {200.0f, 70.0f}, kButton, "Grant", On(screen, &CheatUI::GrantMoney));
    AddButton(panel, "HideButton", {110.0f, -60.0f}, {200.0f, 70.0f}, kButton, "Hide UI", On(screen, &CheatUI::HideUI));
    AddButton(panel, "CloseButton", {0.0f, -140.0f}, {200.0f, 56.0f}, kCloseColor, "Close",
              On(screen, &CheatUI::HideScreen));
}

}  // namespace

void RegisterCheatUITemplate(engine::Engine& engine) {
    RegisterScreenTemplate<CheatUI>(engine, [](CheatUI& screen, GameObject& root) { BuildPanel(screen, root); });
}

}  // namespace Game01::Scripts::UI::Cheat
