/*
 * Builds an avatar from a JSON document and keeps whatever can be read. Just a document that is
 * not an object gives null; a missing or malformed bone map still gives an avatar, with its roles
 * left empty, and a bad entry costs that entry alone.
 */
#include "engine/animation/avatar.h"

#include <nlohmann/json.hpp>

#include "engine/kernel/log.h"

namespace engine {

std::shared_ptr<const Avatar> ParseAvatar(const nlohmann::json& document, std::string_view source) {
    const std::string where = "Avatar '" + std::string(source) + ".json'";
    if (!document.is_object()) {
        log::Error(where + ": the document must be an object");
        return nullptr;
    }
    auto avatar = std::make_shared<Avatar>();
    avatar->name = std::string(source);
    for (const auto& [key, value] : document.items()) {
        if (key != "bones") log::Warning(where + ": unknown key '" + key + "' ignored");
    }
    const auto bones = document.find("bones");
    if (bones == document.end()) return avatar;
    if (!bones->is_object()) {
        log::Error(where + ": 'bones' must be an object of role -> object name; the avatar has no bones");
        return avatar;
    }
    for (const auto& [role, objectName] : bones->items()) {
        const std::optional<HumanBodyBones> bone = HumanBodyBoneFromName(role);
        if (!bone) {
            log::Error(where + ": bones: unknown bone role '" + role + "' skipped");
            continue;
        }
        // The type test has to come first, since get_ref throws for a value that is not a string.
        if (!objectName.is_string() || objectName.get_ref<const std::string&>().empty()) {
            log::Error(where + ": bones." + role + ": must be a non-empty object name; skipped");
            continue;
        }
        avatar->SetBone(*bone, objectName.get<std::string>());
    }
    return avatar;
}

}  // namespace engine
