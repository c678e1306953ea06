/*
 * Turns a screen's JSON document into a checked ScreenAsset and later lays its flags over a
 * created screen. Parsing stops at the first bad member with an error line, while unknown members
 * cost only a warning. A flag the JSON leaves out stays an empty optional all the way to ApplyTo,
 * which then keeps the screen's own value.
 */
#include "game/template/screens/screen_asset.h"

#include <limits>
#include <utility>

#include "engine/json/checked_json.h"
#include "engine/kernel/log.h"
#include "game/template/screens/base_screen.h"

namespace ScreenMgr {

namespace {

void Report(std::string_view asset, const std::string& problem) {
    engine::log::Error(std::string(asset) + ".json: " + problem + "; the screen cannot be shown");
}

// Returns whether parsing may go on, not the flag itself. An absent member is fine and leaves
// `into` empty; only a member that is present but fails to read as a bool gives false.
bool ReadFlag(const engine::json::Object& object, const char* member, std::optional<bool>& into, std::string_view asset) {
    if (!object.Has(member)) return true;
    const engine::json::Read<bool> flag = object.Bool(member);
    if (!flag.ok()) {
        Report(asset, flag.error);
        return false;
    }
    into = flag.value;
    return true;
}

}  // namespace

void ScreenAsset::ApplyTo(BaseScreen& screen) const {
    // Each test asks whether the asset gave the flag, not what it says, so an explicit false still
    // overrides a true set by the template.
    if (isPopup) screen.isPopup = *isPopup;
    if (hideCurrent) screen.hideCurrent = *hideCurrent;
    if (showAfterBeforeScreensDone) screen.showAfterBeforeScreensDone = *showAfterBeforeScreensDone;
    if (getControlOfRaycastChatching) screen.getControlOfRaycastChatching = *getControlOfRaycastChatching;
    // Before the screen has a manager: nothing to re-sort yet.
    if (sortingOrder) screen.SetSortingOrder(*sortingOrder);
}

std::optional<ScreenAsset> ParseScreenAsset(const nlohmann::json& document, std::string_view asset,
                                            const ScreenClasses& classes) {
    const engine::json::Object object({}, document);
    if (!object.ok()) {
        Report(asset, "must be an object naming its screen 'class'");
        return std::nullopt;
    }
    for (const std::string& member : object.UnknownMembers({"class", "isPopup", "hideCurrent", "showAfterBeforeScreensDone",
                                                            "getControlOfRaycastChatching", "sortingOrder", "_comment"}))
        engine::log::Warning(std::string(asset) + ".json: unknown member '" + member + "' is ignored");
    ScreenAsset screen;
    screen.asset = std::string(asset);
    engine::json::Read<std::string> className = object.String("class");
    if (!className.ok() || className.value.empty()) {
        Report(asset, "'class' must name a screen class");
        return std::nullopt;
    }
    // Being known by name is not enough: the base classes of a registered screen are known too,
    // but have no template to instantiate.
    if (!classes.HasTemplate(className.value)) {
        Report(asset, "no template builds the screen class " + engine::log::Quoted(className.value));
        return std::nullopt;
    }
    screen.className = std::move(className.value);
    // The chain stops at the first flag that fails, so one document reports one bad flag at a
    // time.
    if (!ReadFlag(object, "isPopup", screen.isPopup, asset) || !ReadFlag(object, "hideCurrent", screen.hideCurrent, asset) ||
        !ReadFlag(object, "showAfterBeforeScreensDone", screen.showAfterBeforeScreensDone, asset) ||
        !ReadFlag(object, "getControlOfRaycastChatching", screen.getControlOfRaycastChatching, asset))
        return std::nullopt;
    if (object.Has("sortingOrder")) {
        // These bounds are what keeps the narrowing cast below lossless: 2147483648 is refused
        // here instead of wrapping to a negative order.
        const auto order =
            object.Integer("sortingOrder", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
        if (!order.ok()) {
            Report(asset, order.error);
            return std::nullopt;
        }
        screen.sortingOrder = static_cast<std::int32_t>(order.value);
    }
    return screen;
}

}  // namespace ScreenMgr

std::optional<ScreenMgr::ScreenAsset> ResourceOf<ScreenMgr::BaseScreen>::Load(engine::Resources& resources, std::string_view name,
                                                                              const ScreenMgr::ScreenClasses& classes) {
    // A missing asset is passed back without a message here, since ObjectResourcesLoader logs an
    // error whenever it gets nothing.
    if (!resources.Exists(name)) return std::nullopt;
    const nlohmann::json* document = resources.LoadJson(name);
    if (document == nullptr) return std::nullopt;  // the reader has said why
    return ScreenMgr::ParseScreenAsset(*document, name, classes);
}
