/*
 * Loads the developer configuration from its JSON asset and compares typed codes with the
 * configured one. Load starts from a default setting and fills it field by field, so one bad field
 * leaves the other in force. The configured text goes through ConsoleCode::From and typed text
 * through Matches; both use NormalisedCode, so the two sides meet in the same form.
 */
#include "game/tools/cheats/developer_setting.h"

#include <nlohmann/json.hpp>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/resources/resources.h"

namespace QTZModules {

namespace {

constexpr std::string_view kLogPrefix = "DeveloperSetting: ";
constexpr const char* kCodeField = "ConsoleCode";
constexpr const char* kFrameRateField = "ShowFrameRate";

// A fixed ASCII set, so trimming does not depend on the locale as std::isspace would.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::string NormalisedCode(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    std::string lowered(text);
    // Only A to Z change; other bytes, such as those of UTF-8 letters, are compared as they are.
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

std::optional<ConsoleCode> ConsoleCode::From(std::string_view text) {
    std::string code = NormalisedCode(text);
    if (code.empty()) return std::nullopt;
    return ConsoleCode(std::move(code));
}

// From has normalised code_ already, so only the typed side needs it: a stored "ab12" matches "
// AB12 ".
bool ConsoleCode::Matches(std::string_view typed) const { return NormalisedCode(typed) == code_; }

DeveloperSetting DeveloperSetting::Load(engine::Engine& engine) {
    DeveloperSetting setting;
    const nlohmann::json* asset = engine.resources().LoadJson(AssetName);
    if (asset == nullptr || !asset->is_object()) {
        engine::log::Warning(std::string(kLogPrefix) + "no developer configuration; the developer console stays closed");
        return setting;
    }
    if (const auto code = asset->find(kCodeField); code == asset->end()) {
        engine::log::Warning(std::string(kLogPrefix) + "no ConsoleCode; the developer console stays closed");
    } else if (!code->is_string() || !(setting.consoleCode = ConsoleCode::From(code->get_ref<const std::string&>()))) {
        engine::log::Error(std::string(kLogPrefix) + "ConsoleCode is not a text with characters in it; the developer "
                           "console stays closed");
    }
    if (const auto frameRate = asset->find(kFrameRateField); frameRate != asset->end()) {
        if (frameRate->is_boolean())
            setting.showFrameRate = frameRate->get<bool>();
        else
            engine::log::Error(std::string(kLogPrefix) + "ShowFrameRate is not true or false; the meter stays hidden");
    }
    return setting;
}

}  // namespace QTZModules
