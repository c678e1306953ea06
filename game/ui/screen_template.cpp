/*
 * Turns the JSON files of the screen folder into templates for the registry. LoadScreenTemplates
 * lists the files, sorts their names and hands each loaded document to ParseScreenTemplate, which
 * returns either a complete template or nothing after logging the reason. A bad file therefore
 * loses only its own screen.
 */
#include "game/ui/screen_template.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/kernel/log.h"
#include "engine/resources/resources.h"

namespace Game01::Scripts::UI {

namespace {

using nlohmann::json;

// The ending promises that the screen is dropped, so a caller must give up on the template after
// reporting.
void Report(std::string_view asset, const std::string& problem) {
    engine::log::Error(std::string(asset) + ".json: " + problem + "; the screen is left out");
}

// The result points into the document and is valid only while that lives unchanged. Missing,
// non-text and empty members are all reported alike.
const json* StringMember(const json& document, const char* member, std::string_view asset) {
    const auto it = document.find(member);
    if (it == document.end() || !it->is_string() || it->get<std::string>().empty()) {
        Report(asset, std::string("'") + member + "' must be a non-empty text");
        return nullptr;
    }
    return &*it;
}

}  // namespace

// No member has a default: all four must be present with the right type. Unknown members only draw
// a warning, and "_comment" is accepted silently.
std::optional<ScreenTemplate> ParseScreenTemplate(const json& document, std::string_view asset) {
    if (!document.is_object()) {
        Report(asset, "must be an object with 'name', 'class', 'modal' and 'priority'");
        return std::nullopt;
    }
    for (const auto& [member, value] : document.items()) {
        if (member != "name" && member != "class" && member != "modal" && member != "priority" && member != "_comment")
            engine::log::Warning(std::string(asset) + ".json: unknown member '" + member + "' is ignored");
    }
    const json* name = StringMember(document, "name", asset);
    const json* className = StringMember(document, "class", asset);
    // Tested after both lookups, so a file lacking both members gets both error lines in one run.
    if (name == nullptr || className == nullptr) return std::nullopt;
    if (name->get<std::string>().find('/') != std::string::npos) {
        Report(asset, "'name' may not hold '/', which separates the parts of an object path");
        return std::nullopt;
    }
    const auto modal = document.find("modal");
    if (modal == document.end() || !modal->is_boolean()) {
        Report(asset, "'modal' must be true or false");
        return std::nullopt;
    }
    const auto priority = document.find("priority");
    // The JSON library stores 5.0 as a floating-point number, so it is refused although its value
    // is whole. An integer too large for 64 bits is stored that way too and also ends here.
    if (priority == document.end() || !priority->is_number_integer()) {
        Report(asset, "'priority' must be a whole number");
        return std::nullopt;
    }
    // Read as a signed 64-bit value first so that a huge number is reported, not wrapped.
    const bool fits = priority->is_number_unsigned()
                          ? priority->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                          : priority->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                priority->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    // The library keeps parsed non-negative integers as unsigned, hence the two comparisons above:
    // 2147483647 and -2147483648 pass, 2147483648 is reported.
    if (!fits) {
        Report(asset, "'priority' " + priority->dump() + " is outside the 32-bit range");
        return std::nullopt;
    }
    ScreenTemplate screen;
    screen.asset = std::string(asset);
    screen.name = name->get<std::string>();
    screen.className = className->get<std::string>();
    screen.isModal = modal->get<bool>();
    // The range check above guarantees that this narrowing keeps the value.
    screen.priority = static_cast<std::int32_t>(priority->get<std::int64_t>());
    return screen;
}

// The result is in file name order, which the registry's stable sort keeps for screens of equal
// priority.
std::vector<ScreenTemplate> LoadScreenTemplates(engine::Resources& resources) {
    std::vector<ScreenTemplate> templates;
    const std::filesystem::path folder = resources.root() / kScreenFolder;
    std::error_code error;
    // A missing folder means no screens and is not an error; the error_code overload keeps the
    // check from throwing.
    if (!std::filesystem::is_directory(folder, error)) return templates;

    std::vector<std::string> stems;
    // Looks at the folder itself, not at subfolders. Advancing with increment(error) instead of ++
    // ends the loop on a failure rather than throwing.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // The extension must match exactly, so "Shop.JSON" is passed over.
        if (it->is_regular_file(error) && it->path().extension() == ".json") stems.push_back(it->path().stem().string());
    }
    // Names collected before the failure are still loaded below.
    if (error) engine::log::Error("Screen templates: cannot list '" + folder.string() + "': " + error.message());
    // Directory order differs between file systems; the name order does not.
    std::sort(stems.begin(), stems.end());

    for (const std::string& stem : stems) {
        // The path carries no extension. It is also what the registry compares to spot a template
        // it was already given.
        const std::string asset = std::string(kScreenFolder) + "/" + stem;
        const json* document = resources.LoadJson(asset);
        if (document == nullptr) continue;  // the loader has said why
        if (std::optional<ScreenTemplate> screen = ParseScreenTemplate(*document, asset)) templates.push_back(*std::move(screen));
    }
    return templates;
}

}  // namespace Game01::Scripts::UI
