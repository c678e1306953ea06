#pragma once
// The mediation stand-in. Initialisation answers after its scripted delay (or never); loads fill
// or fail per unit as scripted, after their latency; a loaded advert is ready until it is shown.
// A shown advert goes on the stage, pauses the application while it is on screen, reports its
// display, revenue, scripted click and reward, and its close. Loads fail with NoNetwork while the
// network is unreachable and with Unspecified before initialisation. Every call is journalled;
// every callback goes to the engine's timeline as kind "advert".

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sdk/ads/ad_stage.h"
#include "sdk/ads/ads_script.h"
#include "sdk/ads/full_screen_runner.h"
#include "sdk/ads/mediation_sdk.h"
#include "sdk/common/call_recorder.h"
#include "sdk/common/result_delivery.h"

namespace engine {
class Engine;
}

namespace sdk {

class ScriptedMediationSdk final : public MediationSdk {
public:
    ScriptedMediationSdk(engine::Engine& engine, AdStage& stage, MediationScript script = {});
    ScriptedMediationSdk(const ScriptedMediationSdk&) = delete;
    ScriptedMediationSdk& operator=(const ScriptedMediationSdk&) = delete;

    void SetScript(MediationScript script) { script_ = std::move(script); }

    void SetHasUserConsent(bool consent) override;
    void SetDoNotSell(bool doNotSell) override;
    void InitializeSdk(std::function<void()> onInitialised) override;
    bool IsInitialized() const override { return initialised_; }

    void SetListener(FullScreenFormat format, FullScreenAdListener listener) override;
    bool IsReady(FullScreenFormat format, std::string_view unit) const override;
    void Load(FullScreenFormat format, std::string_view unit) override;
    std::uint64_t Show(FullScreenFormat format, std::string_view unit) override;

    void SetListener(AdViewFormat format, AdViewListener listener) override;
    void CreateAdView(AdViewFormat format, std::string_view unit, AdViewPosition position) override;
    void SetAdViewExtraParameter(AdViewFormat format, std::string_view unit, std::string_view key,
                                 std::string_view value) override;
    void SetAdViewBackgroundColor(AdViewFormat format, std::string_view unit, const AdColor& color) override;
    void LoadAdView(AdViewFormat format, std::string_view unit) override;
    void ShowAdView(AdViewFormat format, std::string_view unit) override;
    void HideAdView(AdViewFormat format, std::string_view unit) override;
    void UpdateAdViewPosition(AdViewFormat format, std::string_view unit, AdViewPosition position) override;

    // --- what tests (and the desktop overlay) do and read ---
    // A tap on the full-screen advert on screen; false when none is.
    bool ClickFullScreen() { return screen_.Click(); }
    // A tap on a view; false when it is not loaded and visible.
    bool ClickAdView(AdViewFormat format, std::string_view unit);
    const std::vector<RecordedCall>& calls() const { return recorder_.calls(); }
    const CallRecorder& recorder() const { return recorder_; }
    std::optional<bool> userConsent() const { return consent_; }
    std::optional<bool> doNotSell() const { return doNotSell_; }
    bool fullScreenOnScreen() const { return screen_.onScreen(); }
    // The key of a view on the stage: "banner:<unit>" or "mrec:<unit>".
    static std::string ViewKey(AdViewFormat format, std::string_view unit);
    const std::map<std::string, std::string>& viewExtras(AdViewFormat format, std::string_view unit) const;

private:
    struct View {
        StagedView staged;
        std::map<std::string, std::string> extras;
        bool loading = false;
        std::uint64_t generation = 0;
    };

    MediationUnitScript& UnitScript(std::string_view unit);
    void Announce(std::string_view format, std::string_view event, std::string_view unit,
                  nlohmann::json extra = nlohmann::json::object()) const;
    View* FindView(AdViewFormat format, std::string_view unit);
    void Restage(AdViewFormat format, std::string_view unit);

    ResultDelivery delivery_;
    AdStage& stage_;
    MediationScript script_;
    CallRecorder recorder_;
    FullScreenRunner screen_;
    bool initialised_ = false;
    bool initialising_ = false;
    std::optional<bool> consent_;
    std::optional<bool> doNotSell_;
    std::map<FullScreenFormat, FullScreenAdListener> fullScreenListeners_;
    std::map<AdViewFormat, AdViewListener> viewListeners_;
    std::set<std::pair<FullScreenFormat, std::string>, std::less<>> ready_;
    std::set<std::pair<FullScreenFormat, std::string>, std::less<>> loading_;
    std::map<std::string, View, std::less<>> views_;
    std::map<std::string, std::string, std::less<>> readyNetworks_;
    std::uint64_t showCount_ = 0;
};

}  // namespace sdk
