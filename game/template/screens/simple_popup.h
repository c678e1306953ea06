#pragma once
// A message box with a title, a message and up to two buttons, shown through
// BaseScreen::ShowPopupMessage (or the manager's typed Show, then setting the fields before its
// show step runs). When its show runs:
// - the message text shows `content` when set;
// - the title shows `title` when set, else the title is hidden;
// - the positive button shows `positive`, or "OK" when not set; a click runs `positiveAction`
//   (when set) and hides the popup;
// - the negative button is hidden when `negative` is not set; otherwise it shows it, and a click
//   runs `negativeAction` (when set) and hides the popup.
// Once either button has been clicked, neither takes another click: an action runs at most once.
//
// Its template is registered by RegisterShellScreens; its asset is kAssetPath, and a manager that
// shows message popups lists that path among its screens.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/kernel/engine.h"
#include "engine/kernel/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/template/screens/popup.h"

namespace ScreenMgr {

class SimplePopup final : public ScreenOf<SimplePopup, "ScreenMgr.SimplePopup", Popup> {
public:
    // The screen asset of the message popup, as a manager's screen list names it.
    static constexpr std::string_view kAssetPath = "Assets/template/Resources/Popups/SimplePopup.json";
    static constexpr std::string_view kKey = "SimplePopup";

    using ScreenOf::ScreenOf;

    std::optional<std::string> content;
    std::optional<std::string> title;
    std::optional<std::string> negative;
    std::optional<std::string> positive;
    std::function<void()> negativeAction;
    std::function<void()> positiveAction;

    engine::Handle<engine::Text> contentMessage;
    engine::Handle<engine::Text> titleMessage;
    engine::Handle<engine::Button> negativeButton;
    engine::Handle<engine::Button> positiveButton;

    void OnShow() override;

    static void RegisterTemplate(engine::Engine& engine);

private:
    void Wire(engine::Button& button, const std::optional<std::string>& label, std::string_view fallback,
              const std::function<void()>& action);

    bool answered_ = false;
};

class ScreenManager;

// Shows a message popup through `manager` with these texts and actions; null, with the manager's
// error line, when it knows no SimplePopup screen. BaseScreen::ShowPopupMessage forwards here.
SimplePopup* ShowPopupMessage(ScreenManager& manager, std::string message, std::optional<std::string> title = std::nullopt,
                              std::optional<std::string> positiveText = std::nullopt,
                              std::optional<std::string> negativeText = std::nullopt, std::function<void()> positiveAction = {},
                              std::function<void()> negativeAction = {});

// Registers the templates of the shell's own screens (the message popup).
void RegisterShellScreens(engine::Engine& engine);

}  // namespace ScreenMgr
