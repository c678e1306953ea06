/*
 * Adds up frame time for two purposes: opening screens for the player, and sending numbered
 * milestones to tracking. Each Update looks up the screen registry or the profile anew and does
 * without it while it is null. The next milestone's number lives in the profile, while the time
 * waited for it lives in the component and starts from zero with each new one.
 */
#include "game/app/pacing/pacing.h"

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "game/app/tracking/game_tracking.h"
#include "game/core/preference_service.h"
#include "game/data/save_data_manager.h"
#include "game/services/ads/ad_service.h"
#include "game/services/analytics/remote_config_values.h"
#include "game/ui/master_ui.h"

namespace Game01::Scripts::Manager {

void InterCheck::Start() {
    interval = static_cast<float>(MainGame::Services::FirebaseService::RemoteConfigValues::GetLong(kIntervalKey));
    time = interval;
}

void InterCheck::Update() {
    const float dt = engine().time().deltaTime();
    timeRate += dt;
    time -= dt;
    UI::MasterUI* registry = UI::MasterUI::Global.get();
    // The countdown runs on below zero while the offer is held back, so it opens on the first
    // frame that allows it.
    if (time <= 0.0f && registry != nullptr && !registry->IsShowDialog()) {
        auto* ads = MainGame::Services::AdsService::AdService::instance.get();
        if (ads != nullptr && ads->IsAvailableInter()) {
            registry->Show(kMoneyOfferScreen);
            time = interval;
        }
    }
    if (timeRate >= kRatingDelay && !isShowRate && !MainGame::Services::PreferenceService::Instance().IsNeverShowRate()) {
        isShowRate = true;
        if (registry != nullptr) registry->Show(kRatingScreen);
    }
}

void TrackingLevel::Awake() {
    if (TrackingLevel* serving = Instance.get(); serving != nullptr && serving != this) {
        engine().Destroy(gameObject());
        return;
    }
    Instance = engine::MakeHandle(*this);
    engine().DontDestroyOnLoad(gameObject());
}

void TrackingLevel::Start() {
    SaveDataManager* profile = SaveDataManager::Global.get();
    if (profile != nullptr && profile->saveData.level == 1) {
        GameTracking::Global().StartLevel(1);
        // Start has just reported 1, so the first timed milestone of this run is 2.
        profile->saveData.level = 2;
    }
}

void TrackingLevel::Update() {
    if (Instance.get() != this) return;
    waited_ += engine().time().deltaTime();
    const float wait = NextWait();
    if (waited_ < wait) return;
    // Keeps the overshoot: 60.02 s waited leaves 0.02 s towards the next milestone.
    waited_ -= wait;
    timer += wait;
    SaveDataManager* profile = SaveDataManager::Global.get();
    if (profile == nullptr) return;
    GameTracking::Global().StartLevel(profile->saveData.level);
    ++profile->saveData.level;
}

}  // namespace Game01::Scripts::Manager
