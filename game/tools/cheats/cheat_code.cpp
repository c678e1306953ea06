/*
 * Draws an in-game console of cheat buttons, inputs and dropdowns, and opens it after repeated
 * releases in chosen screen corners. Update passes releases to a counter, which changes state
 * through SetCheatCodeState; that in turn switches the UI's pointer events and runs the callbacks.
 * OnImmediateGui then draws whichever screen the state calls for. The rows come from one registry
 * of shared entries, filled by hand or, through AddCheatCodeFromObject, from an object's fields.
 * Drawing walks a copied list, so an entry's action may add, remove or rename entries meanwhile.
 */
#include "game/tools/cheats/cheat_code.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/input/input_module.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/ui/ui_module.h"

namespace QTZModules {

namespace {

constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.5f};
constexpr engine::Color kSelectedOption{0.0f, 1.0f, 1.0f, 1.0f};
// Buttons are as wide as their label and this much more.
constexpr float kButtonPadding = 50.0f;
// Rows are this many row heights apart.
constexpr float kRowPitch = 1.2f;
// The list shows this many rows below the last entry, so it can scroll the last one up.
constexpr float kSpareRows = 7.0f;
// A longer list scrolls: of 25 options ten show at a time. DrawDropdownRow tests the same limit to
// make such a list wider.
constexpr int kVisibleOptions = 10;
// Counted in row heights. Options are exactly this high as well, so they stack without gaps: 72
// each when a row is 80.
constexpr float kOptionPitch = 0.9f;

// Changes ASCII letters alone, whatever the locale. Other UTF-8 letters pass through untouched, so
// the search tells their upper and lower case apart.
std::string Lowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Narrows the view over the caller's characters without copying; text made of whitespace alone
// comes back empty.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The shortest text that reads back as the same number, never in the locale's form.
template <class Number>
std::string NumberText(Number value) {
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc()) return "0";
    return std::string(buffer.data(), end);
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

// A whole number or a finite floating-point number taking up the whole (trimmed) text.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trimmed(text);
    // std::from_chars takes a minus sign but no plus, so a leading plus is dropped here: "+5"
    // reads as 5, and a lone "+" becomes empty and gives no number.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the text: "12abc" is refused, and so is "1.5" for an integer type,
    // where reading stops at the point. A value too large for the type comes back as an error and
    // is refused too.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<Number>) {
        // std::from_chars also accepts "inf" and "nan", which must not reach a field.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

}  // namespace

std::string InputValueText(const InputValue& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using Held = std::decay_t<decltype(held)>;
            // Text passes through unchanged. A bool has to be caught before NumberText, because
            // the std::to_chars overload for bool is deleted.
            if constexpr (std::is_same_v<Held, std::string>) return held;
            else if constexpr (std::is_same_v<Held, bool>) return BoolText(held);
            else return NumberText(held);
        },
        value);
}

// An index outside the options gives an empty text instead of a bad read: with three options, both
// -1 and 3 do.
std::string DropdownParam::selected() const {
    if (value < 0 || static_cast<std::size_t>(value) >= options.size()) return {};
    return options[static_cast<std::size_t>(value)];
}

CheatCode::CheatCode(engine::GameObject& owner, std::optional<ConsoleCode> consoleCode)
    : Component(owner), consoleCode_(std::move(consoleCode)) {}

void CheatCode::OnDestroy() {
    // The HUD and the screens must take the pointer again, whatever state the console died in.
    if (state_ != ShowCheatCodeState::Hide)
        if (auto* ui = engine().GetModule<engine::UiModule>()) ui->SetPointerEventsEnabled(true);
}

// ---------------------------------------------------------------- the opening gesture

void CheatCode::Update() {
    const auto* input = engine().GetModule<engine::InputModule>();
    const auto* ui = engine().GetModule<engine::UiModule>();
    if (input == nullptr || ui == nullptr) return;
    const engine::Vector2 screen = ui->settings().screenSize;
    // The mouse also acts as touch 0, so its release is taken once, as the mouse's.
    if (input->GetMouseButtonUp(engine::MouseButton::Left)) {
        OnPointerReleased(input->mousePosition(), screen);
        return;
    }
    // Just the first touch is looked at, so another finger lifting elsewhere does not disturb the
    // count.
    const auto& touches = input->touches();
    if (!touches.empty() && touches.front().phase == engine::TouchPhase::Ended)
        OnPointerReleased(touches.front().position, screen);
}

// The y axis points up here, so "top" means large values. On a 1000 by 1000 screen with topOffset
// 0.05, the top zone starts above 750, the bottom one ends below 200, and the sides are x below
// 200 or above 800. positionActivate is a bit mask saying which of the four corners count.
bool CheatCode::InCountedZone(engine::Vector2 position, engine::Vector2 screen) const {
    const bool right = position.x > 0.8f * screen.x;
    const bool left = position.x < 0.2f * screen.x;
    const bool top = position.y > (0.8f - topOffset) * screen.y;
    const bool bottom = position.y < 0.2f * screen.y;
    return ((positionActivate & TopLeft) != 0 && top && left) || ((positionActivate & TopRight) != 0 && top && right) ||
           ((positionActivate & BotLeft) != 0 && bottom && left) ||
           ((positionActivate & BotRight) != 0 && bottom && right);
}

// Counts releases in a row; one outside the enabled corners starts the count again. Since `before`
// is the count without this release, comparing it with the threshold minus one opens the console
// on exactly that release. Once a code has been accepted, the second threshold opens it as well.
void CheatCode::OnPointerReleased(engine::Vector2 position, engine::Vector2 screen) {
    if (!InCountedZone(position, screen)) {
        testIndex_ = 0;
        return;
    }
    const int before = testIndex_++;
    if (before == kTapsToOpen - 1 || (before == kTapsToOpenWithCode - 1 && haveInputPassword_)) {
        testIndex_ = 0;
        SetCheatCodeState(ShowCheatCodeState::ShowCheatCode);
    } else if (!haveInputPassword_) {
        SetCheatCodeState(ShowCheatCodeState::Hide);
    }
}

// Asking for a visible state without a console code is refused before anything changes: the state,
// the pointer events and the callbacks are left alone, and the warning is logged once per
// component. A Hide request runs the state-change and close callbacks even when the console is
// already hidden, so listeners may hear it repeatedly.
void CheatCode::SetCheatCodeState(ShowCheatCodeState state) {
    if (state != ShowCheatCodeState::Hide && !consoleCode_) {
        if (!reportedNoCode_) engine::log::Warning("CheatCode: this build has no console code; the console stays closed");
        reportedNoCode_ = true;
        return;
    }
    const ShowCheatCodeState old = state_;
    // Set before any callback runs, so a listener that reads the state sees the new one.
    state_ = state;
    onStateChange_.Invoke();
    auto* ui = engine().GetModule<engine::UiModule>();
    if (state == ShowCheatCodeState::Hide) {
        if (ui != nullptr) ui->SetPointerEventsEnabled(true);
        onClose_.Invoke();
    } else if (old == ShowCheatCodeState::Hide) {
        haveOpenedCheatCode_ = true;
        // While the console is up the normal UI gets no pointer events, so a press on a row does
        // not also reach the screen beneath. Moving between the two visible states skips this
        // branch and leaves them off.
        if (ui != nullptr) ui->SetPointerEventsEnabled(false);
        onOpen_.Invoke();
    }
}

// ---------------------------------------------------------------- the registry

CheatCodeParam& CheatCode::AddCheatCode(CheatCodeType type, std::string buttonText) {
    // The button text is the entry's key. Adding a text that is already registered replaces the
    // old entry, and the new one goes to the end of the list.
    RemoveCheatCodeButtonByName(buttonText);
    auto entry = std::make_shared<CheatCodeParam>();
    entry->type = type;
    entry->buttonText = std::move(buttonText);
    cheatCodeParamList_.push_back(entry);
    // The entry lives behind a shared pointer, so this reference survives growth of the list, but
    // not the removal of the entry once nothing else holds it.
    return *entry;
}

CheatCodeParam& CheatCode::AddCheatCodeButton(std::string buttonText, CheatAction onClick) {
    CheatCodeParam& entry = AddCheatCode(CheatCodeType::Button, std::move(buttonText));
    entry.action = std::move(onClick);
    return entry;
}

CheatCodeParam& CheatCode::AddCheatCodeButtonWithInput(std::string buttonText, CheatAction onClick,
                                                       std::vector<InputParam> inputParams) {
    CheatCodeParam& entry = AddCheatCode(CheatCodeType::ButtonWithInputText, std::move(buttonText));
    entry.action = std::move(onClick);
    entry.inputParams = std::move(inputParams);
    return entry;
}

CheatCodeParam& CheatCode::AddCheatCodeButtonWithDropdown(std::string buttonText, CheatAction onClick,
                                                          std::vector<std::string> options, int defaultValue) {
    CheatCodeParam& entry = AddCheatCode(CheatCodeType::ButtonWithDropdown, std::move(buttonText));
    entry.action = std::move(onClick);
    entry.dropdownParam.options = std::move(options);
    entry.dropdownParam.value = defaultValue;
    return entry;
}

// Matches the current text exactly. An entry that renamed itself is found under its new text, and
// one that ToggleClassParam has put away is not found at all.
CheatCodeParam* CheatCode::GetCheatCodeParam(std::string_view buttonText) const {
    for (const Entry& entry : cheatCodeParamList_)
        if (entry->buttonText == buttonText) return entry.get();
    return nullptr;
}

void CheatCode::RemoveCheatCodeButtonByName(std::string_view buttonText) {
    std::erase_if(cheatCodeParamList_, [buttonText](const Entry& entry) { return entry->buttonText == buttonText; });
}

void CheatCode::AddTestButton() {
    AddCheatCodeButton(std::string(kTestButtonText), [this](CheatCodeParam&) {
        // Runs while the console is drawing its rows. The new entry joins the registry at once and
        // shows from the next drawing, as this one walks its own copy.
        AddCheatCodeButton("Add Time: " + NumberText(engine().time().time()), [](CheatCodeParam&) {});
    });
}

std::vector<const CheatCodeParam*> CheatCode::entries() const {
    std::vector<const CheatCodeParam*> list;
    for (const Entry& entry : cheatCodeParamList_) list.push_back(entry.get());
    return list;
}

// ---------------------------------------------------------------- the field editor

void CheatCode::AddCheatCodeFromObject(const std::string& className, std::vector<CheatField> fields,
                                       std::function<void()> onChange, engine::Object* owner) {
    // Keeps the raw field pointers from being used after their owner is destroyed. Entries made
    // without an owner have no such check, so their targets must outlive them.
    const engine::Handle<engine::Object> guard = owner != nullptr ? engine::MakeHandle(*owner) : nullptr;
    // Kept apart from the handle, because a null handle alone could mean either that no owner was
    // given or that the owner has died.
    const bool guarded = owner != nullptr;
    auto alive = [guard, guarded] { return !guarded || guard.get() != nullptr; };
    auto changed = [onChange] {
        if (onChange) onChange();
    };

    // This text starts with "Toggle ", not with the class name and a slash, so the button does not
    // match the prefix it hides and stays in the list to bring the fields back.
    const std::string toggleText = "Toggle " + className + " Params";
    AddCheatCodeButton(toggleText, [this, className](CheatCodeParam& entry) {
        const bool shown = ToggleClassParam(className);
        entry.buttonText = "Toggle " + className + " Params: " + BoolText(shown);
    });

    for (const CheatField& field : fields) {
        const std::string label = className + "/" + field.name;
        if (bool* const* flag = std::get_if<bool*>(&field.target)) {
            bool* target = *flag;
            // The state is part of the button's text, so a click rewrites the text as well as the
            // field. The prefix before the colon stays the same, and ToggleClassParam still finds
            // the entry.
            AddCheatCodeButton(label + ": " + BoolText(*target), [=](CheatCodeParam& entry) {
                if (!alive()) return;
                *target = !*target;
                entry.buttonText = label + ": " + BoolText(*target);
                changed();
            });
            continue;
        }
        // Read once, at registration, as the input's first text. Later changes made to the field
        // by other code do not show in the input.
        const std::string current = std::visit(
            [](auto* target) -> std::string {
                using Held = std::remove_pointer_t<decltype(target)>;
                if constexpr (std::is_same_v<Held, std::string>) return *target;
                else if constexpr (std::is_same_v<Held, bool>) return BoolText(*target);
                else return NumberText(*target);
            },
            field.target);
        const auto target = field.target;
        AddCheatCodeButtonWithInput(label, [=](CheatCodeParam& entry) {
            if (!alive() || entry.inputParams.empty()) return;
            const std::string text = entry.inputParams.front().text();
            const bool stored = std::visit(
                [&text](auto* into) {
                    using Held = std::remove_pointer_t<decltype(into)>;
                    if constexpr (std::is_same_v<Held, std::string>) {
                        *into = text;
                        return true;
                    } else if constexpr (std::is_same_v<Held, bool>) {
                        // Not reached, since bool fields became buttons above; the branch is there
                        // because the visitor must compile for each type in the variant.
                        return false;
                    } else {
                        const std::optional<Held> parsed = ParseNumber<Held>(text);
                        // Text that does not parse leaves the field as it was, and onChange is not
                        // called.
                        if (parsed) *into = *parsed;
                        return parsed.has_value();
                    }
                },
                target);
            if (stored) changed();
        }, std::vector<InputParam>{InputParam{"", current}});
    }
}

bool CheatCode::ToggleClassParam(const std::string& className) {
    // An empty list means the class's entries are showing, which also holds on the first call,
    // when the lookup creates it. The return value tells whether they show afterwards: false after
    // hiding, true after restoring.
    std::vector<Entry>& hidden = dictionaryCheatCodeFromObject_[className];
    if (hidden.empty()) {
        // The slash keeps classes with similar names apart: hiding "Shop" takes "Shop/price" and
        // leaves "ShopItem/price".
        const std::string prefix = className + "/";
        for (auto it = cheatCodeParamList_.begin(); it != cheatCodeParamList_.end();) {
            if ((*it)->buttonText.starts_with(prefix)) {
                hidden.push_back(*it);
                it = cheatCodeParamList_.erase(it);
            } else {
                ++it;
            }
        }
        return false;
    }
    // Restored entries go to the end of the list in their old order among themselves, not back to
    // their former places.
    cheatCodeParamList_.insert(cheatCodeParamList_.end(), hidden.begin(), hidden.end());
    hidden.clear();
    return true;
}

// ---------------------------------------------------------------- drawing

float CheatCode::RowHeight(float screenWidth) {
    // Made once, from the screen at the first drawing, as the styles are.
    if (!rowHeight_) rowHeight_ = static_cast<float>(2 * (static_cast<int>(screenWidth) / 27));
    // A width of 1080 gives 2 * (1080 / 27) = 80, and 1100 gives 80 too, as the integer division
    // drops the remainder. The row functions read rowHeight_ without checking it, so this has to
    // be called before them.
    return *rowHeight_;
}

// A row height of 80 gives text of size 24; below about 47 the minimum of 14 takes over. It also
// gives 14 if the row height has not been set yet.
engine::ImmediateTextStyle CheatCode::ButtonStyle() const {
    engine::ImmediateTextStyle style = engine::ImmediateTextStyle::Centered();
    // Text in proportion to the rows, which grow with the screen.
    style.size = std::max(14.0f, rowHeight_.value_or(0.0f) * 0.3f);
    return style;
}

// Matches the search text anywhere in the button text, ignoring ASCII case: "gold" finds "Add
// Gold". The result shares the entries, so edits made through it reach the registry.
std::vector<CheatCode::Entry> CheatCode::ShownEntries() const {
    if (inputSearchString_.empty()) return cheatCodeParamList_;
    const std::string wanted = Lowered(inputSearchString_);
    std::vector<Entry> shown;
    for (const Entry& entry : cheatCodeParamList_)
        if (Lowered(entry->buttonText).find(wanted) != std::string::npos) shown.push_back(entry);
    return shown;
}

void CheatCode::OnImmediateGui(engine::ImmediateUi& ui) {
    const engine::Vector2 screen = ui.screenSize();
    switch (state_) {
        case ShowCheatCodeState::Hide:
            return;
        case ShowCheatCodeState::ShowCheatCode:
            DrawConsole(ui, screen);
            return;
        case ShowCheatCodeState::ShowPasswordInput:
            DrawCodeScreen(ui, screen);
            return;
    }
}

void CheatCode::DrawConsole(engine::ImmediateUi& ui, engine::Vector2 screen) {
    const float W = screen.x;
    const float H = screen.y;
    const float r = RowHeight(W);
    const float y0 = topOffset * H;
    const engine::ImmediateTextStyle style = ButtonStyle();
    engine::ImmediateTextStyle label = engine::ImmediateTextStyle::Label();
    label.size = style.size;

    ui.Box({0.0f, 0.0f, W, H}, kShade);
    const float closeWidth = ui.CalcLabelSize(kCloseText, style).x + kButtonPadding;
    if (ui.Button({20.0f, y0 + 20.0f, closeWidth, r}, kCloseText, style)) {
        SetCheatCodeState(ShowCheatCodeState::Hide);
        return;
    }
    ui.Label({W - 470.0f, y0 + 20.0f, 150.0f, r}, kSearchText, label);
    // Drawn before the snapshot is taken, so whatever it writes into the search text already
    // filters this frame's rows.
    ui.TextField(kSearchFieldId, {W - 320.0f, y0 + 20.0f, 300.0f, r}, inputSearchString_, label);

    // A snapshot: an entry's action may change the registry.
    const std::vector<Entry> shown = ShownEntries();
    const float viewTop = y0 + 0.1f * H;
    // With rows of 80 and 20 entries this is 1.2 * 80 * 27 = 2592. A short list is raised to the
    // view's own height.
    const float content = std::max(0.9f * H, kRowPitch * r * (static_cast<float>(shown.size()) + kSpareRows));
    ui.BeginScrollView(kEntriesViewId, {0.0f, viewTop, W, 0.9f * H}, scrollviewVector2_, content, 0.05f * W);
    // A shared pointer, not a reference, so the entry stays alive until its list is drawn, even if
    // an action removes it from the registry.
    Entry openList;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Entry& entry = shown[i];
        const float y = kRowPitch * r * static_cast<float>(i);
        switch (entry->type) {
            case CheatCodeType::Button:
                DrawButtonRow(ui, entry, y, W);
                break;
            case CheatCodeType::ButtonWithInputText:
                DrawInputRow(ui, entry, y, W);
                break;
            case CheatCodeType::ButtonWithDropdown:
                DrawDropdownRow(ui, entry, y, screen, viewTop);
                // When several lists are open, the first in row order is the one drawn.
                if (entry->dropdownParam.isShowOption && !openList) openList = entry;
                break;
        }
        if (state_ == ShowCheatCodeState::Hide) break;  // an action closed the console
    }
    // The break above leads here too, so the scroll view is closed whichever way the loop ends.
    ui.EndScrollView();
    // The open list floats over everything, the rows below it included.
    if (openList && state_ == ShowCheatCodeState::ShowCheatCode) DrawOpenList(ui, openList);
}

void CheatCode::DrawButtonRow(engine::ImmediateUi& ui, const Entry& entry, float y, float width) {
    const engine::ImmediateTextStyle style = ButtonStyle();
    const float buttonWidth = ui.CalcLabelSize(entry->buttonText, style).x + kButtonPadding;
    // The entry is held by the caller's snapshot, so its action may remove it from the registry
    // while running.
    if (ui.Button({(width - buttonWidth) / 2.0f, y, buttonWidth, *rowHeight_}, entry->buttonText, style) && entry->action)
        entry->action(*entry);
}

void CheatCode::DrawInputRow(engine::ImmediateUi& ui, const Entry& entry, float y, float width) {
    const engine::ImmediateTextStyle style = ButtonStyle();
    engine::ImmediateTextStyle label = engine::ImmediateTextStyle::Label();
    label.size = style.size;
    const float r = *rowHeight_;
    std::vector<InputParam>& inputs = entry->inputParams;
    // The inputs end at this line and the button starts 10 to its right. At a width of 1080 it is
    // 540 for one input and 720 for several, which leaves more room for the fields.
    const float edge = inputs.size() > 1 ? 2.0f * width / 3.0f : width / 2.0f;

    float labelWidths = 0.0f;
    std::vector<float> widths;
    for (const InputParam& input : inputs) {
        widths.push_back(input.label.empty() ? 0.0f : ui.CalcLabelSize(input.label + ": ", label).x);
        labelWidths += widths.back();
    }
    // Fields share what the labels leave, up to a quarter of the screen. With a width of 1080, two
    // inputs and labels taking 100, that is (720 - 100) / 2 = 310, cut to 270. A row without
    // inputs skips the division by zero.
    const float fieldWidth =
        inputs.empty() ? 0.0f : std::min((edge - labelWidths) / static_cast<float>(inputs.size()), width / 4.0f);
    // Laid out leftward from the edge, the last input nearest the button.
    float x = edge;
    // Testing before the decrement lets an unsigned index run down to 0 and stop, and handles an
    // empty row.
    for (std::size_t i = inputs.size(); i-- > 0;) {
        InputParam& input = inputs[i];
        x -= fieldWidth;
        // The field edits a copy, which is stored back on each drawing, so the action called below
        // reads what was typed. The field's id ends in the input's index to keep the inputs of a
        // row apart.
        std::string text = input.text();
        ui.TextField(entry->buttonText + "#" + std::to_string(i), {x, y, fieldWidth, r}, text, label);
        input.value = std::move(text);
        if (!input.label.empty()) {
            x -= widths[i];
            ui.Label({x, y, widths[i], r}, input.label + ": ", label);
        }
    }
    const float buttonWidth = ui.CalcLabelSize(entry->buttonText, style).x + kButtonPadding;
    if (ui.Button({edge + 10.0f, y, buttonWidth, r}, entry->buttonText, style) && entry->action) entry->action(*entry);
}

// `y` is a position inside the scrolled content, while dropdownRect is kept in screen coordinates
// for DrawOpenList, which draws outside the scroll view. With viewTop 192, y 960 and a scroll of
// 300, the rectangle starts at 852.
void CheatCode::DrawDropdownRow(engine::ImmediateUi& ui, const Entry& entry, float y, engine::Vector2 screen,
                                float viewTop) {
    const engine::ImmediateTextStyle style = ButtonStyle();
    engine::ImmediateTextStyle label = engine::ImmediateTextStyle::Label();
    label.size = style.size;
    const float r = *rowHeight_;
    DropdownParam& list = entry->dropdownParam;

    float widest = 0.0f;
    const bool many = list.options.size() > static_cast<std::size_t>(kVisibleOptions);
    for (const std::string& option : list.options)
        widest = std::max(widest, ui.CalcLabelSize(many ? option + "000" : option, style).x);
    // The upper bound is raised to at least three row heights, because std::clamp needs its low
    // bound not to exceed its high one. At a width of 1080 with rows of 80 the range is 240 to
    // 486.
    const float width = std::clamp(widest, 3.0f * r, std::max(3.0f * r, 0.45f * screen.x));
    const float left = screen.x / 2.0f;

    const std::string caption = entry->buttonText + ": ";
    const float captionWidth = ui.CalcLabelSize(caption, label).x;
    ui.Label({left - captionWidth, y, captionWidth, r}, caption, label);
    const std::string shown = list.isShowOption ? std::string(kCloseText) : list.selected();
    // The list hangs from the button's place on the screen, below the scrolled row.
    list.dropdownRect = {left, viewTop + y - scrollviewVector2_.y, width, r};
    // DrawConsole checks isShowOption right after this row, so a click that opens the list shows
    // it in the same frame.
    if (ui.Button({left, y, width, r}, shown, style)) list.isShowOption = !list.isShowOption;
}

void CheatCode::DrawOpenList(engine::ImmediateUi& ui, const Entry& entry) {
    DropdownParam& list = entry->dropdownParam;
    const float r = *rowHeight_;
    const float pitch = kOptionPitch * r;
    const auto count = static_cast<float>(list.options.size());
    const float visible = std::min(count, static_cast<float>(kVisibleOptions));
    // With rows of 80 and a button starting at 852, three options fill 932 to 1148. A list of 25
    // stops at ten options, 720 high, and scrolls over 1800.
    const engine::UiRect below{list.dropdownRect.x, list.dropdownRect.yMax(), list.dropdownRect.width, visible * pitch};

    engine::ImmediateTextStyle option = ButtonStyle();
    option.alignment = engine::TextAlignment::MiddleLeft;
    engine::ImmediateTextStyle chosen = option;
    chosen.color = kSelectedOption;

    ui.BeginWindow(entry->buttonText + "#options", below);
    const bool scrolls = count > static_cast<float>(kVisibleOptions);
    if (scrolls)
        ui.BeginScrollView(entry->buttonText + "#scroll", {0.0f, 0.0f, below.width, below.height}, list.scrollViewVector,
                           count * pitch);
    // The choice is noted here and acted on after the window has ended, so the action does not run
    // between a begin and its end.
    std::optional<int> picked;
    for (std::size_t i = 0; i < list.options.size(); ++i) {
        const bool selected = static_cast<int>(i) == list.value;
        if (ui.Button({0.0f, pitch * static_cast<float>(i), below.width, pitch}, list.options[i], selected ? chosen : option))
            picked = static_cast<int>(i);
    }
    if (scrolls) ui.EndScrollView();
    ui.EndWindow();
    if (picked) {
        // The value is stored and the list closed before the action runs, so the action can read
        // the new choice through selected().
        list.value = *picked;
        list.isShowOption = false;
        if (entry->action) entry->action(*entry);
    }
}

void CheatCode::DrawCodeScreen(engine::ImmediateUi& ui, engine::Vector2 screen) {
    const float W = screen.x;
    const float H = screen.y;
    const float r = RowHeight(W);
    const float y0 = topOffset * H;
    const engine::ImmediateTextStyle style = ButtonStyle();
    engine::ImmediateTextStyle field = engine::ImmediateTextStyle::Label();
    field.size = style.size;
    field.masked = true;

    // Takes the lower three quarters of the screen, so a press below the input area leaves the
    // code screen.
    if (ui.Button({0.0f, y0 + 0.25f * H, W, 0.75f * H}, "", style, engine::ImmediateButtonLook::Invisible)) {
        SetCheatCodeState(ShowCheatCodeState::Hide);
        return;
    }
    ui.TextField(kCodeFieldId, {(W - W / 2.0f) / 2.0f, y0 + 50.0f, W / 2.0f, 300.0f}, passwordInputEditString_, field);
    // Compared on each drawing, so a matching code is accepted as soon as it is typed, without the
    // button below. haveInputPassword_ then turns on the second tap threshold in
    // OnPointerReleased.
    if (consoleCode_ && consoleCode_->Matches(passwordInputEditString_)) {
        // The typed code is not kept, so it shows nowhere once accepted.
        passwordInputEditString_.clear();
        haveInputPassword_ = true;
        SetCheatCodeState(ShowCheatCodeState::ShowCheatCode);
        return;
    }
    // Sending just closes the screen, because a matching code has already returned above.
    const float sendWidth = ui.CalcLabelSize(kSendText, style).x + kButtonPadding;
    if (ui.Button({(W - sendWidth) / 2.0f, y0 + 350.0f + r / 2.0f, sendWidth, r}, kSendText, style))
        SetCheatCodeState(ShowCheatCodeState::Hide);
}

}  // namespace QTZModules
