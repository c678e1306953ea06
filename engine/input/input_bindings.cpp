/*
 * Turns a JSON document into axis and button bindings, and collects every problem as a line of
 * text instead of stopping at the first. LoadInputBindings fetches the document and logs those
 * lines; ParseInputBindings checks the outer shape and hands each entry to ReadAxis or ReadButton,
 * which read it through an EntryReader. Failure has two levels: a document of the wrong shape is
 * refused as a whole and the built-in bindings take its place, while a bad entry is dropped alone
 * and the rest of the file counts.
 */
#include "engine/input/input_bindings.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/json/checked_json.h"
#include "engine/kernel/log.h"
#include "engine/resources/resources.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// A control is either a key or a mouse button. The half that is not used is marked empty, here
// with nullopt and below with Key::None.
InputControl KeyControl(Key key) { return {key, std::nullopt}; }
InputControl MouseControl(MouseButton button) { return {Key::None, button}; }

AxisBinding KeyAxis(std::string name, std::vector<InputControl> negative, std::vector<InputControl> positive) {
    AxisBinding axis;
    axis.name = std::move(name);
    axis.negative = std::move(negative);
    axis.positive = std::move(positive);
    return axis;
}

AxisBinding MouseAxis(std::string name, AxisSource source, float sensitivity) {
    AxisBinding axis;
    axis.name = std::move(name);
    axis.source = source;
    axis.sensitivity = sensitivity;
    return axis;
}

// Reads the fields of one entry, noting every problem against the entry's name.
class EntryReader {
public:
    // Keeps pointers to the entry and to the error list, so both must outlive the reader.
    EntryReader(const Json& entry, std::string where, std::vector<std::string>& errors)
        : entry_(&entry), where_(std::move(where)), errors_(&errors) {}

    // A problem that drops the entry.
    void Fail(const std::string& problem) {
        Note(problem);
        // Nothing sets this back to true. Reading goes on after a failure, so one pass can report
        // several problems of the same entry.
        ok_ = false;
    }
    // A problem worth a line that leaves the entry usable.
    void Note(const std::string& problem) { errors_->push_back(where_ + ": " + problem); }
    bool ok() const { return ok_; }

    // Meant to be called before the other readers: it adds the name to where_, so later messages
    // start like: bindings.json: axis 2 "Lean".
    std::optional<std::string> Name() {
        const auto it = entry_->find("name");
        if (it == entry_->end() || !it->is_string() || it->get<std::string>().empty()) {
            Fail("needs a \"name\" that is a text, not empty");
            return std::nullopt;
        }
        where_ += " \"" + it->get<std::string>() + "\"";
        return it->get<std::string>();
    }

    void Number(const char* field, float& out) {
        const auto it = entry_->find(field);
        // A missing field leaves the caller's value alone, which is how defaults survive. Zero is
        // accepted; a negative number or another type drops the entry.
        if (it == entry_->end()) return;
        if (!it->is_number() || it->get<double>() < 0.0) {
            Fail(std::string("\"") + field + "\" must be a number of 0 or more");
            return;
        }
        out = it->get<float>();
    }

    void Flag(const char* field, bool& out) {
        const auto it = entry_->find(field);
        if (it == entry_->end()) return;
        if (!it->is_boolean()) {
            Fail(std::string("\"") + field + "\" must be true or false");
            return;
        }
        out = it->get<bool>();
    }

    // Bad items are reported one by one and skipped, so a list with two unknown names gives two
    // errors. The controls returned may then be incomplete, and the caller must check ok() before
    // using them.
    std::vector<InputControl> Controls(const char* field, bool required) {
        std::vector<InputControl> controls;
        const auto it = entry_->find(field);
        if (it == entry_->end()) {
            if (required) Fail(std::string("needs \"") + field + "\", a list of key names");
            return controls;
        }
        if (!it->is_array()) {
            Fail(std::string("\"") + field + "\" must be a list of key names");
            return controls;
        }
        for (const Json& item : *it) {
            if (!item.is_string()) {
                Fail(std::string("\"") + field + "\" holds " + json::Describe(item) + ", not a key name");
                continue;
            }
            const std::string name = item.get<std::string>();
            // Key names are tried first; a name is looked up as a mouse button just when no key
            // has it.
            if (const auto key = KeyFromName(name)) controls.push_back(KeyControl(*key));
            else if (const auto button = MouseButtonFromName(name)) controls.push_back(MouseControl(*button));
            else Fail("unknown key \"" + name + "\" in \"" + field + "\"");
        }
        // The check of ok_ avoids a second message: a list whose names were all unknown has been
        // reported above, while an empty list has not.
        if (required && controls.empty() && ok_) Fail(std::string("\"") + field + "\" names no key");
        return controls;
    }

    void OnlyFields(std::initializer_list<std::string_view> known) {
        // An unknown field is noted but doesn't drop the entry, so a misspelt "gravity" costs that
        // setting and not the whole axis.
        for (const auto& [field, value] : entry_->items())
            if (std::find(known.begin(), known.end(), field) == known.end()) Note("unknown field \"" + field + "\"");
    }

    const Json& entry() const { return *entry_; }

private:
    const Json* entry_;
    std::string where_;
    std::vector<std::string>* errors_;
    bool ok_ = true;
};

// Gives the axis, or nullopt when anything in the entry failed, with the reasons added to errors.
// An axis takes its input from the mouse or from keys, never from both.
std::optional<AxisBinding> ReadAxis(const Json& entry, const std::string& where, std::vector<std::string>& errors) {
    if (!entry.is_object()) {
        errors.push_back(where + ": must be an object");
        return std::nullopt;
    }
    EntryReader reader(entry, where, errors);
    AxisBinding axis;
    const auto name = reader.Name();
    if (!name) return std::nullopt;
    axis.name = *name;
    reader.OnlyFields({"name", "negative", "positive", "mouse", "sensitivity", "gravity", "snap", "invert"});
    if (const auto mouse = entry.find("mouse"); mouse != entry.end()) {
        // A value that is not a text becomes an empty one, which matches none of the three names
        // and so ends in the same error as a wrong name.
        const std::string which = mouse->is_string() ? mouse->get<std::string>() : std::string();
        if (which == "x") axis.source = AxisSource::MouseX;
        else if (which == "y") axis.source = AxisSource::MouseY;
        else if (which == "wheel") axis.source = AxisSource::MouseWheel;
        else reader.Fail("\"mouse\" must be \"x\", \"y\" or \"wheel\"");
        // The mere presence of a key field is refused, even with an empty list.
        if (entry.contains("negative") || entry.contains("positive")) reader.Fail("a mouse axis takes no keys");
        // Set before "sensitivity" is read below, so a value in the file replaces it. It equals
        // the sensitivity of the built-in mouse axes.
        axis.sensitivity = 0.1f;
    } else {
        axis.negative = reader.Controls("negative", false);
        axis.positive = reader.Controls("positive", false);
        // One side is enough, so an axis may have just positive keys. When a key name was already
        // refused, ok() is false and this message would add nothing.
        if (reader.ok() && axis.negative.empty() && axis.positive.empty())
            reader.Fail("needs \"negative\" or \"positive\" keys, or \"mouse\"");
    }
    reader.Number("sensitivity", axis.sensitivity);
    reader.Number("gravity", axis.gravity);
    reader.Flag("snap", axis.snap);
    reader.Flag("invert", axis.invert);
    // Checked last, after the remaining fields were read, so their problems are reported too.
    if (!reader.ok()) return std::nullopt;
    return axis;
}

std::optional<ButtonBinding> ReadButton(const Json& entry, const std::string& where, std::vector<std::string>& errors) {
    if (!entry.is_object()) {
        errors.push_back(where + ": must be an object");
        return std::nullopt;
    }
    EntryReader reader(entry, where, errors);
    ButtonBinding button;
    const auto name = reader.Name();
    if (!name) return std::nullopt;
    button.name = *name;
    reader.OnlyFields({"name", "keys"});
    // The list is required here, unlike the two lists of an axis: a button without a control is
    // dropped.
    button.controls = reader.Controls("keys", true);
    if (!reader.ok()) return std::nullopt;
    return button;
}

// Pairs the built-in bindings with the one error that ruled the document out. usedFile is false so
// that the caller can tell them from bindings that were read.
BindingsParse Refused(std::string error) {
    BindingsParse result;
    result.bindings = DefaultInputBindings();
    result.errors.push_back(std::move(error));
    result.usedFile = false;
    return result;
}

}  // namespace

// Names must match exactly, including case. The pointer leads into the axes vector, so it holds
// until that vector is changed; nullptr means there is no such axis.
const AxisBinding* InputBindings::FindAxis(std::string_view name) const {
    auto it = std::find_if(axes.begin(), axes.end(), [&](const AxisBinding& a) { return a.name == name; });
    return it == axes.end() ? nullptr : &*it;
}

const ButtonBinding* InputBindings::FindButton(std::string_view name) const {
    auto it = std::find_if(buttons.begin(), buttons.end(), [&](const ButtonBinding& b) { return b.name == name; });
    return it == buttons.end() ? nullptr : &*it;
}

InputBindings DefaultInputBindings() {
    InputBindings bindings;
    // A control may serve several bindings: Escape is listed under both "Pause" and "Cancel"
    // below.
    bindings.axes = {
        KeyAxis("Horizontal", {KeyControl(Key::A), KeyControl(Key::LeftArrow)}, {KeyControl(Key::D), KeyControl(Key::RightArrow)}),
        KeyAxis("Vertical", {KeyControl(Key::S), KeyControl(Key::DownArrow)}, {KeyControl(Key::W), KeyControl(Key::UpArrow)}),
        MouseAxis("Mouse X", AxisSource::MouseX, 0.1f),
        MouseAxis("Mouse Y", AxisSource::MouseY, 0.1f),
        MouseAxis("Mouse ScrollWheel", AxisSource::MouseWheel, 0.1f),
    };
    auto button = [](std::string name, std::vector<InputControl> controls) { return ButtonBinding{std::move(name), std::move(controls)}; };
    bindings.buttons = {
        button("Jump", {KeyControl(Key::Space)}),
        button("Walk", {KeyControl(Key::LeftShift)}),
        button("Crouch", {KeyControl(Key::C), KeyControl(Key::LeftControl)}),
        button("Roll", {KeyControl(Key::Q)}),
        button("Crawl", {KeyControl(Key::X)}),
        button("Zoom", {MouseControl(MouseButton::Right), KeyControl(Key::Z)}),
        button("Interact", {KeyControl(Key::E), KeyControl(Key::F)}),
        button("Attack", {KeyControl(Key::R)}),
        button("Pause", {KeyControl(Key::Escape), KeyControl(Key::P)}),
        button("Quit", {KeyControl(Key::F10)}),
        button("Fire1", {MouseControl(MouseButton::Left)}),
        button("Submit", {KeyControl(Key::Return), KeyControl(Key::KeypadEnter)}),
        button("Cancel", {KeyControl(Key::Escape)}),
    };
    return bindings;
}

// The built-in bindings are not merged with what is read: a document that lists just axes doesn't
// get the built-in buttons added.
BindingsParse ParseInputBindings(const Json& document, std::string_view source) {
    const std::string file(source);
    if (!document.is_object()) return Refused(file + ": must be an object with \"axes\" and \"buttons\"");
    const auto axes = document.find("axes");
    const auto buttons = document.find("buttons");
    // A missing list passes here; the condition below refuses the document when both are missing
    // or when either is not a list.
    const bool axesOk = axes == document.end() || axes->is_array();
    const bool buttonsOk = buttons == document.end() || buttons->is_array();
    if ((axes == document.end() && buttons == document.end()) || !axesOk || !buttonsOk)
        return Refused(file + ": \"axes\" and \"buttons\" must be lists, and at least one must be there");

    BindingsParse result;
    for (const auto& [field, value] : document.items())
        if (field != "axes" && field != "buttons") result.errors.push_back(file + ": unknown field \"" + field + "\"");
    // Holds axes and buttons together. The prefix keeps them apart, so an axis and a button may
    // share a name while two axes may not.
    std::set<std::string, std::less<>> seen;
    if (axes != document.end()) {
        for (std::size_t i = 0; i < axes->size(); ++i) {
            // Entries are counted from 1 in messages, so the first one reads as "axis 1".
            auto axis = ReadAxis((*axes)[i], file + ": axis " + std::to_string(i + 1), result.errors);
            // A dropped entry never reaches the set of names, so a later valid entry with the same
            // name is kept without a complaint.
            if (!axis) continue;
            if (!seen.insert("axis:" + axis->name).second) {
                result.errors.push_back(file + ": axis \"" + axis->name + "\" is named twice; the first one is kept");
                continue;
            }
            result.bindings.axes.push_back(std::move(*axis));
        }
    }
    if (buttons != document.end()) {
        for (std::size_t i = 0; i < buttons->size(); ++i) {
            auto button = ReadButton((*buttons)[i], file + ": button " + std::to_string(i + 1), result.errors);
            if (!button) continue;
            if (!seen.insert("button:" + button->name).second) {
                result.errors.push_back(file + ": button \"" + button->name + "\" is named twice; the first one is kept");
                continue;
            }
            result.bindings.buttons.push_back(std::move(*button));
        }
    }
    return result;
}

// A text that is not JSON ends like a document of the wrong shape: built-in bindings and one error
// that names the source.
BindingsParse ParseInputBindingsText(std::string_view text, std::string_view source) {
    const json::Document document = json::Parse(text);
    if (!document.ok()) return Refused(std::string(source) + ": not JSON (" + document.error + ")");
    return ParseInputBindings(document.value, source);
}

InputBindings LoadInputBindings(Resources& resources) {
    const std::string file = std::string(kInputBindingsAsset) + ".json";
    const Json* document = resources.LoadJson(kInputBindingsAsset);
    if (document == nullptr) {
        // Resources has logged why.
        log::Error("Input: " + file + " not loaded; using the built-in bindings");
        return DefaultInputBindings();
    }
    BindingsParse parsed = ParseInputBindings(*document, file);
    // Logged even when the file is used, since dropped entries and unknown fields leave the other
    // bindings in force.
    for (const std::string& error : parsed.errors) log::Error("Input: " + error);
    if (!parsed.usedFile) log::Error("Input: using the built-in bindings");
    // The explicit move is needed because a member of a local variable, unlike the variable
    // itself, would be copied on return.
    return std::move(parsed.bindings);
}

}  // namespace engine
