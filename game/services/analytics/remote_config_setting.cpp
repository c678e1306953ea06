/*
 * Reads the shipped remote-configuration values from a JSON asset, starting from a record of
 * defaults and overwriting only what passes its check. A table ties each JSON name to a member of
 * the record, and the member's type selects the reader for it. GameConfig goes through its own
 * reader, which also guards the uniqueness of keys that the defaults map relies on. Problems are
 * logged and loading goes on, so callers get a complete record in each case.
 */
#include "game/services/analytics/remote_config_setting.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <type_traits>
#include <variant>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/resources/resources.h"
#include "game/services/analytics/config_constants.h"

namespace MainGame::Constants {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kLogPrefix = "RemoteConfigSetting: ";

void Report(const std::string& problem) { engine::log::Error(std::string(kLogPrefix) + problem); }

using Member = std::variant<bool RemoteConfigSetting::*, std::int64_t RemoteConfigSetting::*,
                            std::int32_t RemoteConfigSetting::*, std::vector<std::string> RemoteConfigSetting::*>;

// The alternative held by `member` decides which reader FromJson calls, so the row needs no
// separate type tag. A new setting of one of these four types needs a row in the table below;
// without it the name is reported as unknown and its value is not read.
struct AssetField {
    std::string_view name;
    Member member;
};

// Every field but GameConfig, which is read apart.
const AssetField kFields[] = {
    {"BannerEnabled", &RemoteConfigSetting::BannerEnabled},
    {"CollapsibleBannerEnabled", &RemoteConfigSetting::CollapsibleBannerEnabled},
    {"MRecEnabled", &RemoteConfigSetting::MRecEnabled},
    {"IntersEnabled", &RemoteConfigSetting::IntersEnabled},
    {"RewardedEnabled", &RemoteConfigSetting::RewardedEnabled},
    {"ResumeAdsEnabled", &RemoteConfigSetting::ResumeAdsEnabled},
    {"AdsInterval", &RemoteConfigSetting::AdsInterval},
    {"CollapsibleBannerReloadTime", &RemoteConfigSetting::CollapsibleBannerReloadTime},
    {"MinFPSInters", &RemoteConfigSetting::MinFPSInters},
    {"RatingPopup", &RemoteConfigSetting::RatingPopup},
    {"ShowOpenAdsAdmob", &RemoteConfigSetting::ShowOpenAdsAdmob},
    {"ShowOpenAdsAdmobFirstOpen", &RemoteConfigSetting::ShowOpenAdsAdmobFirstOpen},
    {"EnableRemindNotification", &RemoteConfigSetting::EnableRemindNotification},
    {"LevelShowAds", &RemoteConfigSetting::LevelShowAds},
    {"ShowOpenAdsResume", &RemoteConfigSetting::ShowOpenAdsResume},
    {"InterstitialAdIds", &RemoteConfigSetting::InterstitialAdIds},
    {"RewardedAdIds", &RemoteConfigSetting::RewardedAdIds},
};
constexpr std::string_view kGameConfigField = "GameConfig";

// Used only for the warning about unknown names; GameConfig is added by hand because it has no row
// in the table.
bool IsKnownField(std::string_view name) {
    return name == kGameConfigField || std::any_of(std::begin(kFields), std::end(kFields),
                                                   [&](const AssetField& field) { return field.name == name; });
}

// Nothing is converted: 1 and "true" are both refused.
void ReadBool(RemoteConfigSetting& setting, bool RemoteConfigSetting::*member, std::string_view name, const Json& value) {
    if (!value.is_boolean()) {
        Report(std::string(name) + " is not true or false; it keeps its default");
        return;
    }
    setting.*member = value.get<bool>();
}

template <class Integer>
void ReadInteger(RemoteConfigSetting& setting, Integer RemoteConfigSetting::*member, std::string_view name,
                 const Json& value) {
    // The parser stores non-negative whole numbers as unsigned, so those are compared as unsigned
    // first; read as signed, a value above the 64-bit signed maximum could wrap and seem to fit.
    // For 32 bits, 2147483647 passes and 2147483648 does not, while -5 takes the signed branch. A
    // number written 30.0 is a floating one and fails both.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<Integer>::max())
                          : value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<Integer>::min() &&
                                value.get<std::int64_t>() <= std::numeric_limits<Integer>::max();
    if (!fits) {
        Report(std::string(name) + " is not a whole number that fits " +
               (sizeof(Integer) == 4 ? "32 bits" : "64 bits") + "; it keeps its default");
        return;
    }
    // The range is already proven, so neither the signed read nor the narrowing changes the value.
    setting.*member = static_cast<Integer>(value.get<std::int64_t>());
}

// Empty texts and repeats are kept. A value that is no list leaves the member untouched, which
// means empty because FromJson starts from a fresh record.
void ReadTextList(RemoteConfigSetting& setting, std::vector<std::string> RemoteConfigSetting::*member,
                  std::string_view name, const Json& value) {
    if (!value.is_array()) {
        Report(std::string(name) + " is not a list; it stays empty");
        return;
    }
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_string()) {
            Report(std::string(name) + " entry " + std::to_string(i) + " is not text; it is left out");
            continue;
        }
        texts.push_back(value[i].get<std::string>());
    }
    setting.*member = std::move(texts);
}

// Keeps the first of every key, so that building the defaults map never meets a repeat.
std::vector<Field> ReadGameConfig(const Json& value) {
    std::vector<Field> fields;
    if (!value.is_array()) {
        Report("GameConfig is not a list; it stays empty");
        return fields;
    }
    // Holds the accepted values by key, for finding repeats and quoting the first value in the
    // error; `fields` alone keeps the asset's order.
    std::map<std::string, std::string, std::less<>> firstValues;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const Json& entry = value[i];
        const std::string where = "GameConfig entry " + std::to_string(i);
        // The order of the tests matters: `entry` is const, and indexing a const JSON object by an
        // absent key is undefined, so `contains` has to come before each lookup.
        if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string() || !entry.contains("value") ||
            !entry["value"].is_string()) {
            Report(where + " is not {\"key\": text, \"value\": text}; it is left out");
            continue;
        }
        Field field{entry["key"].get<std::string>(), entry["value"].get<std::string>()};
        if (field.key.empty()) {
            Report(where + " has an empty key; it is left out");
            continue;
        }
        // The fixed keys enter the defaults map ahead of the free ones, so letting one through
        // here would put the same key in twice.
        const auto& fixed = ConfigConstants::FixedKeys;
        if (std::find(fixed.begin(), fixed.end(), field.key) != fixed.end()) {
            Report(where + ": the key '" + field.key + "' is a fixed key; the fixed value is kept and '" +
                   field.value + "' is left out");
            continue;
        }
        // With "speed" given as "1", "2" and "3", the first is kept and both later ones are
        // reported against "1".
        if (const auto first = firstValues.find(field.key); first != firstValues.end()) {
            Report(where + ": the key '" + field.key + "' is repeated; the first value '" + first->second +
                   "' is kept and '" + field.value + "' is left out");
            continue;
        }
        // The copy into the map has to precede the move on the next line, which leaves `field`
        // without dependable contents.
        firstValues.emplace(field.key, field.value);
        fields.push_back(std::move(field));
    }
    return fields;
}

}  // namespace

// Static and free of the engine's resources, so a parsed asset can be checked without loading one.
RemoteConfigSetting RemoteConfigSetting::FromJson(const Json& asset) {
    RemoteConfigSetting setting;
    if (!asset.is_object()) {
        Report("the asset is not a JSON object; the defaults are used");
        return setting;
    }
    for (const auto& [name, value] : asset.items())
        if (!IsKnownField(name)) engine::log::Warning(std::string(kLogPrefix) + "unknown field '" + name + "' is ignored");

    // Walks the table rather than the asset, so the order of fields in the JSON has no effect. An
    // absent field is skipped silently and keeps its default.
    for (const AssetField& field : kFields) {
        const auto found = asset.find(field.name);
        if (found == asset.end()) continue;
        // `setting.*member` is an lvalue, so its decltype is a reference that must be stripped
        // before the comparisons. The branches are resolved at compile time because each reader
        // accepts only its own kind of member pointer; the last one serves both integer widths.
        std::visit(
            [&](auto member) {
                using MemberType = std::remove_reference_t<decltype(setting.*member)>;
                if constexpr (std::is_same_v<MemberType, bool>)
                    ReadBool(setting, member, field.name, *found);
                else if constexpr (std::is_same_v<MemberType, std::vector<std::string>>)
                    ReadTextList(setting, member, field.name, *found);
                else
                    ReadInteger(setting, member, field.name, *found);
            },
            field.member);
    }
    // A GameConfig that is present but not a list also ends up empty, with an error line.
    if (const auto found = asset.find(kGameConfigField); found != asset.end()) setting.GameConfig = ReadGameConfig(*found);
    return setting;
}

// The record holds copies of the values and keeps no pointer into the loaded asset.
RemoteConfigSetting RemoteConfigSetting::Load(engine::Engine& engine) {
    const Json* asset = engine.resources().LoadJson(AssetName);
    if (asset == nullptr) {
        Report("the asset could not be loaded; the defaults are used");
        return RemoteConfigSetting{};
    }
    return FromJson(*asset);
}

}  // namespace MainGame::Constants
