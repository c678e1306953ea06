#pragma once
// The hidden developer console: a searchable, scrolling list of entries that other code registers
// (plain buttons, buttons with text inputs, buttons with a drop-down list), drawn over the whole
// game in the immediate-mode pass. Entries are known by their text; registering a text again
// replaces the old entry.
//
// Opening it: releases of the primary pointer (mouse button or touch) in the enabled screen
// corners count; a release anywhere else starts the count again. The eighth corner release in a
// row opens the console; once the console code has been typed (in the code screen) the third
// does, until the application ends. Until then every other counted release closes it. Without a
// console code in the developer configuration the console never opens.
//
//   auto& console = object.AddComponent<CheatCode>(setting.consoleCode);
//   console.AddCheatCodeButton("Reset Tutorial", [](CheatCodeParam&) { ... });
//   console.AddCheatCodeButtonWithInput("Cheat Money", onGrant, InputParam{"Money", std::int64_t{10000}});
//
// While the console is open the retained UI takes no pointer input, so the HUD under it stays
// still.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "engine/math/vector.h"
#include "engine/ui/immediate_ui.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_rect.h"
#include "game/tools/cheats/developer_setting.h"

namespace QTZModules {

enum class CheatCodeType : std::uint8_t { Button = 0, ButtonWithInputText = 1, ButtonWithDropdown = 2 };

enum class ShowCheatCodeState : std::uint8_t { Hide = 0, ShowPasswordInput = 1, ShowCheatCode = 2 };

// Screen corners whose releases count, as flags.
enum PositionActivate : std::uint8_t { TopLeft = 1, TopRight = 2, BotLeft = 4, BotRight = 8 };

// An input's value: whatever it was given, and text once the console has drawn it.
using InputValue = std::variant<std::string, std::int64_t, double, bool>;
std::string InputValueText(const InputValue& value);

struct InputParam {
    std::string label;
    InputValue value = std::string();

    // The value as text, whatever it holds.
    std::string text() const { return InputValueText(value); }
};

struct DropdownParam {
    int value = 0;
    std::vector<std::string> options;
    bool isShowOption = false;
    engine::Vector2 scrollViewVector;
    // The row button's place on the screen, where the open list hangs from.
    engine::UiRect dropdownRect;

    // The selected option; empty when `value` is outside the options.
    std::string selected() const;
};

struct CheatCodeParam;
using CheatAction = std::function<void(CheatCodeParam&)>;

struct CheatCodeParam {
    CheatCodeType type = CheatCodeType::Button;
    CheatAction action;
    std::string buttonText;
    std::vector<InputParam> inputParams;
    DropdownParam dropdownParam;
    // Free for callers; the console never reads it.
    std::vector<std::any> extraParameters;
};

// One editable field of an object, for the field editor.
struct CheatField {
    std::string name;
    std::variant<bool*, std::int32_t*, std::int64_t*, float*, double*, std::string*> target;
};

class CheatCode final : public engine::Component, public engine::IImmediateGuiHandler {
public:
    static constexpr std::uint8_t kDefaultCorners = TopRight | BotLeft;
    static constexpr int kTapsToOpen = 8;
    static constexpr int kTapsToOpenWithCode = 3;
    static constexpr std::string_view kTestButtonText = "Test Add Button";

    // Without a code the console stays closed for good.
    CheatCode(engine::GameObject& owner, std::optional<ConsoleCode> consoleCode);

    void Update() override;
    void OnImmediateGui(engine::ImmediateUi& ui) override;
    void OnDestroy() override;

    // --- the registry ---
    CheatCodeParam& AddCheatCode(CheatCodeType type, std::string buttonText);
    CheatCodeParam& AddCheatCodeButton(std::string buttonText, CheatAction onClick);
    CheatCodeParam& AddCheatCodeButtonWithInput(std::string buttonText, CheatAction onClick,
                                                std::vector<InputParam> inputParams);
    template <class... Inputs>
    CheatCodeParam& AddCheatCodeButtonWithInput(std::string buttonText, CheatAction onClick, InputParam first,
                                                Inputs... more) {
        return AddCheatCodeButtonWithInput(std::move(buttonText), std::move(onClick),
                                           std::vector<InputParam>{std::move(first), std::move(more)...});
    }
    CheatCodeParam& AddCheatCodeButtonWithDropdown(std::string buttonText, CheatAction onClick,
                                                   std::vector<std::string> options, int defaultValue);
    // The first entry with exactly that text, or nullptr.
    CheatCodeParam* GetCheatCodeParam(std::string_view buttonText) const;
    void RemoveCheatCodeButtonByName(std::string_view buttonText);
    // "Test Add Button": each press adds a button "Add Time: <game seconds>" that does nothing.
    void AddTestButton();
    // The entries in registration order.
    std::vector<const CheatCodeParam*> entries() const;

    // --- the field editor ---
    // A "Toggle <class> Params" button, a toggle per boolean field ("<class>/<field>: True") and
    // an input per number or text field ("<class>/<field>"). `owner`, when given, guards the
    // fields: once it is destroyed the entries change nothing.
    void AddCheatCodeFromObject(const std::string& className, std::vector<CheatField> fields,
                                std::function<void()> onChange, engine::Object* owner = nullptr);
    // Hides the class's entries (false) or puts them back at the end of the list (true).
    bool ToggleClassParam(const std::string& className);

    // --- state ---
    void SetCheatCodeState(ShowCheatCodeState state);
    ShowCheatCodeState showCheatCodeState() const { return state_; }
    bool haveOpenedCheatCode() const { return haveOpenedCheatCode_; }
    bool haveInputPassword() const { return haveInputPassword_; }
    bool hasConsoleCode() const { return consoleCode_.has_value(); }
    int tapCount() const { return testIndex_; }
    // Feeds one release of the primary pointer, in screen pixels from the bottom-left.
    void OnPointerReleased(engine::Vector2 position, engine::Vector2 screen);

    engine::UiEvent<>& onCheatCodeOpen() { return onOpen_; }
    engine::UiEvent<>& onCheatCodeClose() { return onClose_; }
    engine::UiEvent<>& onCheatCodeStateChange() { return onStateChange_; }

    std::uint8_t positionActivate = kDefaultCorners;
    // A fraction of the screen height that moves the top zone and the console's top edge down.
    float topOffset = 0.0f;

    // The texts the console draws.
    static constexpr std::string_view kCloseText = "Close";
    static constexpr std::string_view kSearchText = "Search";
    static constexpr std::string_view kSendText = "Send";
    static constexpr std::string_view kSearchFieldId = "cheat_search";
    static constexpr std::string_view kCodeFieldId = "cheat_code";
    static constexpr std::string_view kEntriesViewId = "cheat_entries";

private:
    using Entry = std::shared_ptr<CheatCodeParam>;

    bool InCountedZone(engine::Vector2 position, engine::Vector2 screen) const;
    float RowHeight(float screenWidth);
    engine::ImmediateTextStyle ButtonStyle() const;
    void DrawConsole(engine::ImmediateUi& ui, engine::Vector2 screen);
    void DrawCodeScreen(engine::ImmediateUi& ui, engine::Vector2 screen);
    void DrawButtonRow(engine::ImmediateUi& ui, const Entry& entry, float y, float width);
    void DrawInputRow(engine::ImmediateUi& ui, const Entry& entry, float y, float width);
    void DrawDropdownRow(engine::ImmediateUi& ui, const Entry& entry, float y, engine::Vector2 screen, float viewTop);
    void DrawOpenList(engine::ImmediateUi& ui, const Entry& entry);
    std::vector<Entry> ShownEntries() const;

    std::optional<ConsoleCode> consoleCode_;
    ShowCheatCodeState state_ = ShowCheatCodeState::Hide;
    bool haveOpenedCheatCode_ = false;
    bool haveInputPassword_ = false;
    bool reportedNoCode_ = false;
    int testIndex_ = 0;
    std::vector<Entry> cheatCodeParamList_;
    std::map<std::string, std::vector<Entry>, std::less<>> dictionaryCheatCodeFromObject_;
    engine::Vector2 scrollviewVector2_;
    std::string passwordInputEditString_;
    std::string inputSearchString_;
    std::optional<float> rowHeight_;
    engine::UiEvent<> onOpen_;
    engine::UiEvent<> onClose_;
    engine::UiEvent<> onStateChange_;
};

}  // namespace QTZModules
