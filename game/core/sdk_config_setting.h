#pragma once
// The advertising and attribution identifiers of the build, from the asset "SDKConfigSetting".
//
// The committed asset holds placeholders of the right forms. The real values are per-build
// configuration and never enter the repository:
//  - the environment variable SNORF_APPSFLYER_KEY supplies the attribution key;
//  - the untracked file local/SDKConfigSetting.local.json (beside the assets folder, same shape
//    as the asset) may supply any of the fields; the environment wins for the key.
// The attribution key is a credential: nothing here ever writes it to the log. Use Describe()
// when a setting must be shown.

#include <string>
#include <string_view>

#include "engine/kernel/engine.h"

namespace MainGame::Constants {

struct SDKConfigSetting {
    static constexpr std::string_view AssetName = "SDKConfigSetting";
    static constexpr std::string_view KeyEnvironmentVariable = "SNORF_APPSFLYER_KEY";
    static constexpr std::string_view LocalFileName = "SDKConfigSetting.local.json";

    // Attribution developer key: 22 letters and digits. Empty when none of the right form was
    // supplied.
    std::string AppsflyerKey;
    // The store identifier on the other mobile platform; passed with the key.
    std::string IOSAppId;
    // AdMob ad units: "ca-app-pub-" 16 digits, "/", a 10-digit unit number.
    std::string AdOpenAdmobAdUnitId;
    // MAX ad units: 16 hexadecimal digits.
    std::string MaxBannerAdUnitId;
    std::string MaxMRecAdUnitId;
    std::string CollapsibleBannerAdUnitId;
    // Medium rectangles come from AdMob when true, from MAX when false.
    bool UseAdmobMRec = false;
    // Defaults to CollapsibleBannerAdUnitId when the asset leaves it out.
    std::string MRecBannerAdmobAdUnitId;

    // Where AppsflyerKey came from, for Describe: "asset", "local file", "environment" or "none".
    std::string appsflyerKeySource = "none";

    // Loads the asset through `engine`'s resources and applies the local overrides. A missing or
    // malformed asset gives an error line and the defaults (empty identifiers, UseAdmobMRec
    // false); a field of the wrong type gives an error line and that field's default; an
    // identifier of the wrong form gives a warning and is kept; a key of the wrong form is
    // reported without being shown and left empty.
    static SDKConfigSetting Load(engine::Engine& engine);
    // The same on the running engine; the defaults, with an error line, when none runs.
    static SDKConfigSetting Load();

    // Every field, the key replaced by its length and source: safe to log.
    std::string Describe() const;

    static bool IsAttributionKeyForm(std::string_view text);
    static bool IsAdmobAdUnitForm(std::string_view text);
    static bool IsMaxAdUnitForm(std::string_view text);
};

}  // namespace MainGame::Constants
