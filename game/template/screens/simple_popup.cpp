/*
 * Builds the message popup, fills it in when it is shown and answers its buttons. The registered
 * template creates the widgets and leaves their handles on the popup; ShowPopupMessage then writes
 * the texts and actions into the new instance, and OnShow later copies them onto the widgets. Both
 * buttons share one answered flag, so the first click decides the outcome, runs its action and
 * hides the popup.
 */
#include "game/template/screens/simple_popup.h"

#include <utility>

#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/ui/image.h"
#include "game/template/screens/screen_classes.h"
#include "game/template/screens/screen_manager.h"
#include "game/ui/ui_layout.h"

namespace ScreenMgr {

namespace {

// An empty string counts as not set: a title of "" hides the heading, and a positive text of ""
// gives "OK".
bool IsSet(const std::optional<std::string>& text) { return text.has_value() && !text->empty(); }

engine::Text& AddText(engine::GameObject& parent, std::string name, engine::Vector2 anchor, engine::Vector2 offset,
                      engine::Vector2 size, float fontSize) {
    engine::GameObject& object = parent.engine().CreateGameObject(std::move(name), &parent.transform());
    Game01::Scripts::UI::PlaceInParent(object, anchor, offset, size);
    engine::Text& text = object.AddComponent<engine::Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(engine::TextAlignment::MiddleCenter);
    // A button's label is as large as the button, 220 by 72, so the text must not take the clicks
    // meant for it.
    text.SetRaycastTarget(false);
    return text;
}

// Both buttons hang from the bottom centre of the window. Their offsets of -130 and 130 put them
// 260 apart, which at a width of 220 leaves a gap of 40.
engine::Button& AddButton(engine::GameObject& parent, std::string name, engine::Vector2 offset, engine::Color color) {
    engine::GameObject& object = parent.engine().CreateGameObject(std::move(name), &parent.transform());
    Game01::Scripts::UI::PlaceInParent(object, {0.5f, 0.0f}, offset, {220.0f, 72.0f});
    object.AddComponent<engine::Image>().SetColor(color);
    engine::Button& button = object.AddComponent<engine::Button>();
    AddText(object, "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 72.0f}, 30.0f);
    return button;
}

}  // namespace

void SimplePopup::OnShow() {
    Popup::OnShow();
    // Without content the text object keeps whatever it already shows; unlike the title, it is not
    // hidden.
    if (engine::Text* message = contentMessage.get(); message != nullptr && IsSet(content)) message->SetText(*content);
    if (engine::Text* heading = titleMessage.get()) {
        if (IsSet(title))
            heading->SetText(*title);
        else
            heading->gameObject().SetActive(false);
    }
    if (engine::Button* button = positiveButton.get()) Wire(*button, positive, "OK", positiveAction);
    if (engine::Button* button = negativeButton.get()) {
        // Wired only when it has a label, so the empty fallback is never shown.
        if (IsSet(negative))
            Wire(*button, negative, {}, negativeAction);
        else
            button->gameObject().SetActive(false);
    }
}

void SimplePopup::Wire(engine::Button& button, const std::optional<std::string>& label, std::string_view fallback,
                       const std::function<void()>& action) {
    if (engine::Text* text = button.gameObject().GetComponentInChildren<engine::Text>(true))
        text->SetText(IsSet(label) ? *label : std::string(fallback));
    // The listener keeps a handle instead of a bare pointer, and its own copy of the action, so
    // changing positiveAction or negativeAction after this point does not affect a wired button.
    button.onClick().AddListener([self = engine::MakeHandle(*this), action] {
        SimplePopup* popup = self.get();
        if (popup == nullptr || popup->answered_) return;
        // Set before the action runs, so that a click raised from within the action is already
        // ignored.
        popup->answered_ = true;
        for (const engine::Handle<engine::Button>& each : {popup->positiveButton, popup->negativeButton})
            if (engine::Button* other = each.get()) other->SetInteractable(false);
        if (action) action();
        // The handle is read again because the action can run any code, including code that
        // destroys the popup.
        if ((popup = self.get()) != nullptr) popup->HideScreen();
    });
}

void SimplePopup::RegisterTemplate(engine::Engine& engine) {
    ScreenClasses::Of(engine).Register<SimplePopup>([](SimplePopup& popup, engine::GameObject& root) {
        engine::GameObject& window = BuildPopupFrame(root, {640.0f, 360.0f});
        // Offsets count upward from the anchor: the title sits 50 below the top edge, the buttons
        // 60 above the bottom one.
        popup.titleMessage = engine::MakeHandle(AddText(window, "Title", {0.5f, 1.0f}, {0.0f, -50.0f}, {600.0f, 60.0f}, 40.0f));
        popup.contentMessage =
            engine::MakeHandle(AddText(window, "Content", {0.5f, 0.5f}, {0.0f, 20.0f}, {600.0f, 160.0f}, 30.0f));
        popup.negativeButton = engine::MakeHandle(AddButton(window, "Negative", {-130.0f, 60.0f}, {0.55f, 0.22f, 0.22f, 1.0f}));
        popup.positiveButton = engine::MakeHandle(AddButton(window, "Positive", {130.0f, 60.0f}, {0.20f, 0.55f, 0.30f, 1.0f}));
    });
}

void RegisterShellScreens(engine::Engine& engine) { SimplePopup::RegisterTemplate(engine); }

SimplePopup* ShowPopupMessage(ScreenManager& manager, std::string message, std::optional<std::string> title,
                              std::optional<std::string> positiveText, std::optional<std::string> negativeText,
                              std::function<void()> positiveAction, std::function<void()> negativeAction) {
    // Show returns the instance before its queued show step runs, so the fields set below are in
    // place when OnShow reads them. Setting them after that step would leave the widgets
    // unchanged.
    SimplePopup* popup = manager.Show<SimplePopup>();
    if (popup == nullptr) return nullptr;  // the manager has said why
    popup->content = std::move(message);
    popup->title = std::move(title);
    popup->positive = std::move(positiveText);
    popup->negative = std::move(negativeText);
    popup->positiveAction = std::move(positiveAction);
    popup->negativeAction = std::move(negativeAction);
    return popup;
}

void BaseScreen::ShowPopupMessage(std::string message, std::optional<std::string> title, std::optional<std::string> positiveText,
                                  std::optional<std::string> negativeText, std::function<void()> positiveAction,
                                  std::function<void()> negativeAction) {
    // The call is qualified because the plain name would find this member function itself. Without
    // a manager the texts and actions are dropped.
    if (ScreenManager* manager = ManagerFor("ShowPopupMessage"))
        ScreenMgr::ShowPopupMessage(*manager, std::move(message), std::move(title), std::move(positiveText),
                                    std::move(negativeText), std::move(positiveAction), std::move(negativeAction));
}

}  // namespace ScreenMgr
