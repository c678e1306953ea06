/*
 * Turns the JSON assets of the screen folder into checked ScreenTemplate records.
 * LoadScreenTemplates lists the folder, sorts the file stems and passes each loaded document to
 * ParseScreenTemplate, which yields a record or an empty optional. A rejected document is logged
 * through Report and skipped, so one bad asset does not keep the others from loading. No state is
 * kept between calls.
 */
#include "game/ui/screen_template.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/json/checked_json.h"
#include "engine/kernel/log.h"
#include "engine/resources/resources.h"

namespace Game01::Scripts::UI {

namespace {

using nlohmann::json;

void Report(std::string_view asset, const std::string& problem) {
    engine::log::Error(std::string(asset) + ".json: " + problem + "; the screen is left out");
}

// A failed read and an empty string end in the same message and nullopt, so callers just test the
// result and log nothing more.
std::optional<std::string> NonEmptyText(const engine::json::Object& document, const char* member, std::string_view asset) {
    engine::json::Read<std::string> text = document.String(member);
    if (!text.ok() || text.value.empty()) {
        Report(asset, std::string("'") + member + "' must be a non-empty text");
        return std::nullopt;
    }
    return std::move(text.value);
}

}  // namespace

std::optional<ScreenTemplate> ParseScreenTemplate(const json& document, std::string_view asset) {
    const engine::json::Object object({}, document);
    if (!object.ok()) {
        Report(asset, "must be an object with 'name', 'class', 'modal' and 'priority'");
        return std::nullopt;
    }
    for (const std::string& member : object.UnknownMembers({"name", "class", "modal", "priority", "_comment"}))
        engine::log::Warning(std::string(asset) + ".json: unknown member '" + member + "' is ignored");
    // Both texts are read before either is tested, so a document with neither gets both error
    // lines in one run.
    std::optional<std::string> name = NonEmptyText(object, "name", asset);
    std::optional<std::string> className = NonEmptyText(object, "class", asset);
    if (!name || !className) return std::nullopt;
    if (name->find('/') != std::string::npos) {
        Report(asset, "'name' may not hold '/', which separates the parts of an object path");
        return std::nullopt;
    }
    const engine::json::Read<bool> modal = object.Bool("modal");
    if (!modal.ok()) {
        Report(asset, "'modal' must be true or false");
        return std::nullopt;
    }
    const auto priority =
        object.Integer("priority", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    if (!priority.ok()) {
        // A whole number past 32 bits is reported as such, never wrapped round.
        const json* value = object.Find("priority");
        // Picks the message: 3000000000 is a JSON integer that does not fit 32 bits, so its value
        // is printed as out of range, while the text "high" gets the whole-number message.
        const bool whole = value != nullptr && (value->is_number_integer() || object.Integer("priority").ok());
        Report(asset, whole ? "'priority' " + value->dump() + " is outside the 32-bit range" : "'priority' must be a whole number");
        return std::nullopt;
    }
    ScreenTemplate screen;
    screen.asset = std::string(asset);
    screen.name = *std::move(name);
    screen.className = *std::move(className);
    screen.isModal = modal.value;
    // The range check above makes this narrowing lossless.
    screen.priority = static_cast<std::int32_t>(priority.value);
    return screen;
}

std::vector<ScreenTemplate> LoadScreenTemplates(engine::Resources& resources) {
    std::vector<ScreenTemplate> templates;
    const std::filesystem::path folder = resources.root() / kScreenFolder;
    // With an error code passed, a missing folder does not throw; it gives the empty list without
    // a log line.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return templates;

    std::vector<std::string> stems;
    // A listing error ends the loop, is logged after it, and leaves the stems found so far to be
    // loaded.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".json") stems.push_back(it->path().stem().string());
    }
    if (error) engine::log::Error("Screen templates: cannot list '" + folder.string() + "': " + error.message());
    // Directory order differs between file systems; the name order does not.
    std::sort(stems.begin(), stems.end());

    for (const std::string& stem : stems) {
        // Holds no extension: ShopUI.json becomes "UI/ShopUI", the form LoadJson is given and to
        // which Report adds ".json".
        const std::string asset = std::string(kScreenFolder) + "/" + stem;
        const json* document = resources.LoadJson(asset);
        if (document == nullptr) continue;  // the loader has said why
        if (std::optional<ScreenTemplate> screen = ParseScreenTemplate(*document, asset)) templates.push_back(*std::move(screen));
    }
    return templates;
}

}  // namespace Game01::Scripts::UI
