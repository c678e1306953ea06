#pragma once
// The first scene's loading screen and the conductor of start-up. When it is created it asks the
// second advert SDK for the consent information (and its form, when one is required); whatever
// the answer, it then starts the advert SDK and runs the start-up sequence:
//  1. show the screen; t0 = the unix second now;
//  2. wait for analytics, at most 10 waits of 200 ms;
//  3. ask for the cold-start app-open advert;
//  4. load the game scene with its activation held back;
//  5. every 200 ms: the bar's target = the load's progress; go on once it has reached 0.9 and
//     either more than 10 whole unix seconds have passed since t0 or the app-open advert has
//     stopped loading;
//  6. the bar's target = 1, late app-open adverts are cancelled, the game scene activates;
//  7. wait 1000 ms with the screen over the new scene;
//  8. hide the screen, load the banner (bottom centre, opaque white), the interstitial and the
//     rewarded advert, and send "loading_end".
// "loading_start" goes out on its first frame. Every wait is game time. The object survives the
// scene change and stays, hidden, for the rest of the run (IsHidden() is what the resume adverts
// and the in-play pacing read).
//
// The consent step runs once per run: asked for again while it is going, it is ignored. A consent
// service that does not answer within kConsentTimeoutSeconds of real time (each answer: the
// information update, then the form) counts as having answered with an error, so start-up goes
// on; a late answer is then ignored.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/kernel/handle.h"
#include "engine/kernel/routine.h"
#include "engine/kernel/scene_load_operation.h"
#include "engine/ui/slider.h"
#include "game/core/singleton.h"
#include "sdk/ads/admob_sdk.h"

namespace MainGame::UI {

class LoadingScreen : public Services::Utils::Singleton<LoadingScreen> {
public:
    static constexpr int kAnalyticsWaits = 10;
    static constexpr std::int64_t kWaitMillis = 200;
    static constexpr std::int64_t kAdvertLimitSeconds = 10;
    static constexpr std::int64_t kAfterActivationMillis = 1000;
    static constexpr float kActivationProgress = 0.9f;
    static constexpr float kBarSpeed = 5.0f;
    // How long the consent service has to answer, in real time: the information update comes
    // back in well under a second; the form waits for a person, who gets two minutes.
    static constexpr double kConsentTimeoutSeconds = 10.0;
    static constexpr double kConsentFormTimeoutSeconds = 120.0;

    // `screen` is the child object that is shown and hidden (this object stays active, so its
    // sequence goes on while the screen is hidden); `loadingSlider` the progress bar.
    LoadingScreen(engine::GameObject& owner, std::string menuScene, engine::Handle<engine::GameObject> screen,
                  engine::Handle<engine::Slider> loadingSlider);

    void Initial() override;
    void Start() override;
    void Update() override;

    // Asks for consent again; ignored while a consent step is still going.
    void CheckInitUmp();

    bool IsHidden() const;
    // The target the bar eases toward, and where it is.
    float value() const { return _value; }
    float sliderValue() const;
    bool sequenceStarted() const { return sequenceStarted_; }
    bool consentGoing() const { return consentRound_ != 0; }
    const std::string& menuScene() const { return menuScene_; }

private:
    void InitUmp();
    void OnConsentInfoUpdated(std::uint64_t round, const std::optional<sdk::AdmobError>& error);
    void OnConsentFormDismissed(std::uint64_t round);
    // Starts the time-out of the answer the round now waits for.
    void AwaitConsentAnswer(std::uint64_t round, double seconds);
    void UmpSuccess();
    engine::Routine LoadSync();
    void LoadAds();
    void ShowScreen(bool shown);
    // A "startup" line on the timeline for each step, so a run shows the whole sequence.
    void Note(std::string_view step) const;
    static bool AnalyticsAvailable();
    sdk::AdmobSdk* consentService() const;

    std::string menuScene_;
    engine::Handle<engine::GameObject> screen_;
    engine::Handle<engine::Slider> loadingSlider_;
    float _value = 0.0f;
    // Non-zero while a consent step waits for an answer; answers of another round are stale.
    std::uint64_t consentRound_ = 0;
    std::uint64_t roundsStarted_ = 0;
    engine::RoutineHandle consentTimeout_;
    bool sequenceStarted_ = false;
    std::shared_ptr<engine::SceneLoadOperation> load_;
    // Expires with the screen, so consent answers still due reach nothing after.
    std::shared_ptr<LoadingScreen*> self_ = std::make_shared<LoadingScreen*>(this);
};

}  // namespace MainGame::UI
