#pragma once
// The stand-in of the second advert SDK: app-open adverts, banner views and the consent form.
// An app-open load completes after its latency with an advert, an error or (scripted) neither;
// an advert can be shown once, goes on the stage and pauses the application until it closes.
// Banner views load with their request's extras and show themselves when loaded. The consent
// update and form answer as scripted (or, when the stage waits for a person, the form goes on the
// stage until a person answers it), and the person's answer is what the game reads back.
// Every call is journalled; every callback goes to the engine's timeline as kind "advert".

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/ad_stage.h"
#include "sdk/ads/admob_sdk.h"
#include "sdk/ads/ads_script.h"
#include "sdk/ads/full_screen_runner.h"
#include "sdk/common/call_recorder.h"
#include "sdk/common/result_delivery.h"

namespace engine {
class Engine;
}

namespace sdk {

class ScriptedAdmobSdk final : public AdmobSdk {
public:
    ScriptedAdmobSdk(engine::Engine& engine, AdStage& stage, AdmobScript script = {});
    ~ScriptedAdmobSdk() override;
    ScriptedAdmobSdk(const ScriptedAdmobSdk&) = delete;
    ScriptedAdmobSdk& operator=(const ScriptedAdmobSdk&) = delete;

    void SetScript(AdmobScript script) { script_ = std::move(script); }

    void LoadAppOpenAd(std::string_view unit, const AdmobRequest& request, AppOpenCompletion done) override;
    std::shared_ptr<BannerView> CreateBannerView(std::string_view unit, BannerViewSize size,
                                                 AdViewPosition position) override;
    void RequestConsentInfoUpdate(ConsentCallback done) override;
    ConsentStatus GetConsentStatus() const override { return consentStatus_; }
    void LoadAndShowConsentFormIfRequired(ConsentCallback done) override;
    bool CanRequestAds() const override;
    ConsentAnswer GetConsentAnswer() const override { return answer_; }

    // --- what tests read ---
    const std::vector<RecordedCall>& calls() const { return recorder_.calls(); }
    const CallRecorder& recorder() const { return recorder_; }
    bool fullScreenOnScreen() const { return screen_.onScreen(); }
    // A tap on a banner view on the stage; false when it is not loaded and visible.
    bool ClickBannerView(std::string_view unit);
    // Views created and not destroyed.
    int liveBannerViews() const;

private:
    class ScriptedAppOpenAd;
    class ScriptedBannerView;
    friend class ScriptedAppOpenAd;
    friend class ScriptedBannerView;

    void Announce(std::string_view format, std::string_view event, std::string_view unit,
                  nlohmann::json extra = nlohmann::json::object()) const;

    ResultDelivery delivery_;
    AdStage& stage_;
    AdmobScript script_;
    CallRecorder recorder_;
    FullScreenRunner screen_;
    ConsentStatus consentStatus_ = ConsentStatus::Unknown;
    ConsentAnswer answer_;
    std::vector<std::weak_ptr<ScriptedBannerView>> views_;
    // Expires with this object, so adverts and views the game still holds do nothing after.
    std::shared_ptr<ScriptedAdmobSdk*> self_ = std::make_shared<ScriptedAdmobSdk*>(this);
};

}  // namespace sdk
