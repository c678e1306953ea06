#pragma once
// A screen template of the template shell: one JSON asset in its resources folder, keyed by file
// name, e.g. assets/template/Resources/Popups/SimplePopup.json:
//
//   { "class": "ScreenMgr.SimplePopup",        // the registered screen class that builds it
//     "isPopup": true,                          // the flags below are optional; unset ones keep
//     "hideCurrent": false,                     // what the class's template gives the screen
//     "showAfterBeforeScreensDone": true,
//     "getControlOfRaycastChatching": false,
//     "sortingOrder": 0 }

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/resources/resources.h"
#include "game/template/screens/object_path.h"
#include "game/template/screens/screen_classes.h"

namespace ScreenMgr {

class BaseScreen;

struct ScreenAsset {
    // The resource it was read from ("template/Resources/Popups/SimplePopup").
    std::string asset;
    // The full name of the screen class, a registered one with a template.
    std::string className;
    std::optional<bool> isPopup;
    std::optional<bool> hideCurrent;
    std::optional<bool> showAfterBeforeScreensDone;
    std::optional<bool> getControlOfRaycastChatching;
    std::optional<std::int32_t> sortingOrder;

    // Sets the flags the asset gives on a created screen.
    void ApplyTo(BaseScreen& screen) const;
};

// The asset of that JSON; nothing, with an error line naming the asset and the problem, when it
// fails its checks (the class must be known and have a template).
std::optional<ScreenAsset> ParseScreenAsset(const nlohmann::json& document, std::string_view asset, const ScreenClasses& classes);

}  // namespace ScreenMgr

template <>
struct ResourceOf<ScreenMgr::BaseScreen> {
    using Asset = ScreenMgr::ScreenAsset;
    static std::optional<Asset> Load(engine::Resources& resources, std::string_view name,
                                     const ScreenMgr::ScreenClasses& classes);
};
