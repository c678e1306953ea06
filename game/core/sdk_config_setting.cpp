/*
 * Load builds one setting in layers: the asset, then the local file, then the environment
 * variable, which supplies only the key. ApplyFields copies the fields of either JSON source over
 * what is already there, and TakeKey handles the key from any of the three. Once the layers are
 * in, a missing medium rectangle unit is filled from the collapsible banner and the identifiers
 * are checked against their expected forms. Problems found on the way become log lines, and
 * loading carries on with what remains.
 */
#include "game/core/sdk_config_setting.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "engine/json/checked_json.h"
#include "engine/kernel/log.h"
#include "engine/resources/resources.h"

namespace MainGame::Constants {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kAdmobPublisherPrefix = "ca-app-pub-";
constexpr std::string_view kLogPrefix = "SDKConfigSetting: ";

// ASCII only, whatever the process locale.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Plain range comparisons also cope with negative char values, which std::isalnum must not be
// given.
bool IsLetterOrDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// True for empty text, so the form checks test the length before relying on it.
bool AllOf(std::string_view text, bool (*test)(char)) { return std::all_of(text.begin(), text.end(), test); }

// Chooses the check WarnOnWrongForms applies to a field; Free accepts any text.
enum class Form { Free, Admob, Max };

// Ties a JSON name to the member it fills, so that reading and checking both loop over one table.
// A text field without an entry there would be reported as unknown and ignored.
struct TextField {
    std::string_view name;
    std::string SDKConfigSetting::*member;
    Form form;
};

// In the asset's field order; AppsflyerKey is read apart, being a credential.
constexpr std::string_view kKeyField = "AppsflyerKey";
constexpr std::string_view kUseAdmobMRecField = "UseAdmobMRec";
const TextField kTextFields[] = {
    {"IOSAppId", &SDKConfigSetting::IOSAppId, Form::Free},
    {"AdOpenAdmobAdUnitId", &SDKConfigSetting::AdOpenAdmobAdUnitId, Form::Admob},
    {"MaxBannerAdUnitId", &SDKConfigSetting::MaxBannerAdUnitId, Form::Max},
    {"MaxMRecAdUnitId", &SDKConfigSetting::MaxMRecAdUnitId, Form::Max},
    {"CollapsibleBannerAdUnitId", &SDKConfigSetting::CollapsibleBannerAdUnitId, Form::Admob},
    {"MRecBannerAdmobAdUnitId", &SDKConfigSetting::MRecBannerAdmobAdUnitId, Form::Admob},
};
// Must equal the name in the table, since ApplyFields compares against it to notice that this unit
// was supplied.
constexpr std::string_view kMRecField = "MRecBannerAdmobAdUnitId";

bool IsKnownField(std::string_view name) {
    return name == kKeyField || name == kUseAdmobMRecField ||
           std::any_of(std::begin(kTextFields), std::end(kTextFields),
                       [&](const TextField& field) { return field.name == name; });
}

// The key as supplied, if of the right form; otherwise reported (never shown) and empty.
void TakeKey(SDKConfigSetting& setting, std::string_view key, std::string_view source) {
    // Set before the check, so a rejected key leaves its source here as well; Describe shows the
    // source only when there is a key.
    setting.appsflyerKeySource = std::string(source);
    if (SDKConfigSetting::IsAttributionKeyForm(key)) {
        setting.AppsflyerKey = std::string(key);
        return;
    }
    // An earlier source may already have given a key. A malformed later one empties it rather than
    // letting the earlier key show through.
    setting.AppsflyerKey.clear();
    engine::log::Error(std::string(kLogPrefix) + "the AppsflyerKey from the " + std::string(source) + " (" +
                       std::to_string(key.size()) + " characters) is not 22 letters and digits; it is left empty");
}

// Applies the fields present in `document`; `origin` names it in the log lines.
void ApplyFields(SDKConfigSetting& setting, const Json& document, std::string_view origin, std::string_view keySource,
                 bool& sawMRec) {
    // Unknown names are only reported; the known fields of the same document are still applied
    // below.
    for (const auto& [name, value] : document.items())
        if (!IsKnownField(name))
            engine::log::Warning(std::string(kLogPrefix) + std::string(origin) + " has an unknown field '" + name +
                                 "'; it is ignored");

    if (const auto key = document.find(kKeyField); key != document.end()) {
        if (key->is_string())
            TakeKey(setting, key->get_ref<const std::string&>(), keySource);
        else
            engine::log::Error(std::string(kLogPrefix) + std::string(origin) + ": AppsflyerKey is not text; it is ignored");
    }
    for (const TextField& field : kTextFields) {
        const auto found = document.find(field.name);
        // An absent field leaves the member alone, which is how the asset's values show through a
        // local file that sets only some of them.
        if (found == document.end()) continue;
        if (!found->is_string()) {
            engine::log::Error(std::string(kLogPrefix) + std::string(origin) + ": " + std::string(field.name) +
                               " is not text; it keeps its default");
            continue;
        }
        setting.*field.member = found->get<std::string>();
        // Any text counts as supplied, even an empty string, and then Load does not fall back to
        // the collapsible banner. The flag is never reset here, so either source is enough to set
        // it.
        if (field.name == kMRecField) sawMRec = true;
    }
    if (const auto flag = document.find(kUseAdmobMRecField); flag != document.end()) {
        // Only a JSON boolean is taken; the number 1 or the text "true" is refused with an error
        // line.
        if (flag->is_boolean())
            setting.UseAdmobMRec = flag->get<bool>();
        else
            engine::log::Error(std::string(kLogPrefix) + std::string(origin) +
                               ": UseAdmobMRec is not true or false; it stays false");
    }
}

// The local overrides file, read by hand rather than as an asset: a parse error message of the
// JSON library quotes the text around the fault, which may be the key.
std::optional<Json> ReadLocalFile(const std::filesystem::path& path) {
    std::error_code code;
    // With the error code overload a failed lookup returns false instead of throwing, so it is
    // treated like an absent file, without a log line.
    if (!std::filesystem::exists(path, code)) return std::nullopt;
    engine::json::Document document = engine::json::ReadFile(path);
    if (!document.ok()) {
        engine::log::Error(std::string(kLogPrefix) + document.error + "; it is ignored");
        return std::nullopt;
    }
    // ApplyFields looks values up by field name, so an array or a bare value is turned away here.
    if (!document.value.is_object()) {
        engine::log::Error(std::string(kLogPrefix) + "'" + path.string() + "' is not a JSON object; it is ignored");
        return std::nullopt;
    }
    // The explicit move is needed because a member of a local variable is not moved implicitly on
    // return; without it the whole document would be copied.
    return std::move(document.value);
}

// Both "game/assets" and "game/assets/" lead to the folder "game/local". Without removing the
// trailing separator, the parent of the second would be "game/assets" itself and the file would be
// sought inside the assets.
std::filesystem::path LocalFilePath(const std::filesystem::path& assetsRoot) {
    std::filesystem::path root = assetsRoot;
    if (!root.has_filename()) root = root.parent_path();  // "assets/" -> "assets"
    return root.parent_path() / "local" / std::string(SDKConfigSetting::LocalFileName);
}

// Judges the merged result, so a value replaced by a later source is not reported. Empty
// identifiers pass, and nothing is altered. A malformed collapsible unit that was also copied to
// the medium rectangle gives two warnings, one for each field.
void WarnOnWrongForms(const SDKConfigSetting& setting) {
    for (const TextField& field : kTextFields) {
        const std::string& value = setting.*field.member;
        const bool fits = field.form == Form::Free || value.empty() ||
                          (field.form == Form::Admob ? SDKConfigSetting::IsAdmobAdUnitForm(value)
                                                     : SDKConfigSetting::IsMaxAdUnitForm(value));
        if (!fits)
            engine::log::Warning(std::string(kLogPrefix) + std::string(field.name) + " '" + value + "' is not " +
                                 (field.form == Form::Admob ? "an AdMob ad unit (ca-app-pub-<16 digits>/<10 digits>)"
                                                            : "a MAX ad unit (16 hexadecimal digits)"));
    }
}

}  // namespace

bool SDKConfigSetting::IsAttributionKeyForm(std::string_view text) {
    return text.size() == 22 && AllOf(text, IsLetterOrDigit);
}

bool SDKConfigSetting::IsAdmobAdUnitForm(std::string_view text) {
    // substr shortens its count to the text available, so text shorter than the prefix simply
    // compares unequal.
    if (text.substr(0, kAdmobPublisherPrefix.size()) != kAdmobPublisherPrefix) return false;
    const std::string_view rest = text.substr(kAdmobPublisherPrefix.size());
    // The length test comes first and keeps the later positions in range: of the 27 characters, 0
    // to 15 are digits, 16 is the slash and 17 to 26 are digits.
    return rest.size() == 16 + 1 + 10 && rest[16] == '/' && AllOf(rest.substr(0, 16), IsDigit) &&
           AllOf(rest.substr(17), IsDigit);
}

bool SDKConfigSetting::IsMaxAdUnitForm(std::string_view text) { return text.size() == 16 && AllOf(text, IsHexDigit); }

SDKConfigSetting SDKConfigSetting::Load() {
    engine::Engine* running = engine::Engine::Current();
    // Returning here skips the local file and the environment too, so even a key set in the
    // environment is not read.
    if (running == nullptr) {
        engine::log::Error(std::string(kLogPrefix) + "no engine is running; the defaults are used");
        return {};
    }
    return Load(*running);
}

SDKConfigSetting SDKConfigSetting::Load(engine::Engine& engine) {
    SDKConfigSetting setting;
    bool sawMRec = false;

    const Json* asset = engine.resources().LoadJson(AssetName);
    // A failed asset does not end the load: the local file and the environment can still fill the
    // empty setting.
    if (asset == nullptr) {
        engine::log::Error(std::string(kLogPrefix) + "the asset could not be loaded; the defaults are used");
    } else if (!asset->is_object()) {
        engine::log::Error(std::string(kLogPrefix) + "the asset is not a JSON object; the defaults are used");
    } else {
        ApplyFields(setting, *asset, "the asset", "asset", sawMRec);
    }

    if (const std::optional<Json> local = ReadLocalFile(LocalFilePath(engine.resources().root())))
        ApplyFields(setting, *local, "the local file", "local file", sawMRec);

    // An empty variable counts as unset, so it does not clear a key from an earlier source. The
    // name is copied into a std::string because getenv needs terminated text.
    if (const char* fromEnvironment = std::getenv(std::string(KeyEnvironmentVariable).c_str());
        fromEnvironment != nullptr && *fromEnvironment != '\0')
        TakeKey(setting, fromEnvironment, "environment");

    // Has to wait until both JSON sources are applied: if only the local file sets the collapsible
    // banner, the medium rectangle then receives that value and not the asset's.
    if (!sawMRec) setting.MRecBannerAdmobAdUnitId = setting.CollapsibleBannerAdUnitId;
    WarnOnWrongForms(setting);
    return setting;
}

// Identifiers are printed in full, but of the key only its presence and its source.
std::string SDKConfigSetting::Describe() const {
    const std::string key = AppsflyerKey.empty() ? "<none>" : "<redacted, from the " + appsflyerKeySource + ">";
    return "SDKConfigSetting{AppsflyerKey=" + key + ", IOSAppId='" + IOSAppId + "', AdOpenAdmobAdUnitId='" +
           AdOpenAdmobAdUnitId + "', MaxBannerAdUnitId='" + MaxBannerAdUnitId + "', MaxMRecAdUnitId='" +
           MaxMRecAdUnitId + "', CollapsibleBannerAdUnitId='" + CollapsibleBannerAdUnitId +
           "', UseAdmobMRec=" + (UseAdmobMRec ? "true" : "false") + ", MRecBannerAdmobAdUnitId='" +
           MRecBannerAdmobAdUnitId + "'}";
}

}  // namespace MainGame::Constants
