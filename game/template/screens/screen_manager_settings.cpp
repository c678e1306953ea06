/*
 * Reads a JSON asset into ScreenManager::Settings, one member at a time, through the checked JSON
 * reader. The first value that fails its check ends the read with an error line, so a caller gets
 * either complete settings or nothing. Unknown top-level members only earn a warning and do not
 * stop the read.
 */
#include <string>
#include <utility>

#include "engine/json/checked_json.h"
#include "engine/kernel/log.h"
#include "game/template/screens/screen_manager.h"

namespace ScreenMgr {

namespace {

// Writes the error line; the settings are then not read.
std::nullopt_t Refuse(std::string_view asset, const std::string& problem) {
    // Returning nullopt lets a caller write the line and give up in a single return statement.
    engine::log::Error(std::string(asset) + ".json: " + problem + "; the screen manager's settings are not read");
    return std::nullopt;
}

}  // namespace

std::optional<ScreenManager::Settings> LoadScreenManagerSettings(engine::Engine& engine, std::string_view assetName) {
    const nlohmann::json* document = engine.resources().LoadJson(assetName);
    if (document == nullptr) return std::nullopt;  // the reader has said why
    const engine::json::Object object({}, *document);
    if (!object.ok()) return Refuse(assetName, object.error());
    for (const std::string& member : object.UnknownMembers({"defaultScreen", "keepAcrossLoads", "allScreens", "_comment"}))
        engine::log::Warning(std::string(assetName) + ".json: unknown member '" + member + "' is ignored");
    ScreenManager::Settings settings;
    // An absent member keeps its default from Settings: an empty name here, false for
    // keepAcrossLoads.
    if (object.Has("defaultScreen")) {
        engine::json::Read<std::string> screen = object.String("defaultScreen");
        if (!screen.ok()) return Refuse(assetName, screen.error);
        settings.defaultScreen = std::move(screen.value);
    }
    if (object.Has("keepAcrossLoads")) {
        const engine::json::Read<bool> keep = object.Bool("keepAcrossLoads");
        if (!keep.ok()) return Refuse(assetName, keep.error);
        settings.keepAcrossLoads = keep.value;
    }
    const engine::json::Read<const nlohmann::json*> screens = object.Array("allScreens");
    if (!screens.ok()) return Refuse(assetName, screens.error);
    for (std::size_t i = 0; i < screens.value->size(); ++i) {
        // The index goes into the entry's label, so the third entry is allScreens[2].
        const engine::json::Object entry("allScreens[" + std::to_string(i) + "]", (*screens.value)[i]);
        engine::json::Read<std::string> path = entry.String("objectPath");
        // When the entry itself is malformed, its own error is reported rather than the one for
        // its path.
        if (!entry.ok() || !path.ok()) return Refuse(assetName, entry.ok() ? path.error : entry.error());
        ObjectResourcesLoader<BaseScreen> loader(std::move(path.value));
        // Pairs a member name with the loader field it fills; the writes must be done before the
        // loader is moved into the list.
        for (auto [member, into] : {std::pair{"objectType", &loader.objectType}, std::pair{"objectGuid", &loader.objectGuid}}) {
            if (!entry.Has(member)) continue;
            engine::json::Read<std::string> text = entry.String(member);
            if (!text.ok()) return Refuse(assetName, text.error);
            *into = std::move(text.value);
        }
        settings.allScreens.push_back(std::move(loader));
    }
    return settings;
}

}  // namespace ScreenMgr
